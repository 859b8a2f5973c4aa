#include "platform/base/Utf.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace platform {

namespace {
constexpr UChar32 ReplacementCharacter = 0xFFFD;
} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        if (codePoint < 0) {
            codePoint = ReplacementCharacter;
        }
        if (codePoint <= 0xFFFF) {
            result.push_back(static_cast<char16_t>(codePoint));
        } else {
            result.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
            result.push_back(static_cast<char16_t>(U16_TRAIL(codePoint)));
        }
    }
    return result;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    const auto* units = reinterpret_cast<const UChar*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint = 0;
        U16_NEXT(units, offset, length, codePoint);
        if (U_IS_SURROGATE(codePoint)) {
            codePoint = ReplacementCharacter;
        }
        // A valid scalar value always fits the four bytes, so the append cannot fail.
        char buffer[U8_MAX_LENGTH];
        int32_t written = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), written, codePoint);
        result.append(buffer, static_cast<size_t>(written));
    }
    return result;
}

bool IsValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        if (codePoint < 0) {
            return false;
        }
    }
    return true;
}

} // namespace platform
