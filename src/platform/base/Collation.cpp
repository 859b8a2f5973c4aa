#include "platform/base/Collation.h"

#include <algorithm>

#include <unicode/ucol.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <limits>

#include "platform/base/FixedText.h"

namespace platform {

namespace {

// A collator is not safe to share between threads while it compares, so each thread opens its
// own pair; ICU shares the root rules between them.
class ThreadCollators {
public:
    ThreadCollators()
    {
        caseSensitive_ = Open(UCOL_TERTIARY);
        caseInsensitive_ = Open(UCOL_SECONDARY);
    }

    ~ThreadCollators()
    {
        if (caseSensitive_ != nullptr) {
            ucol_close(caseSensitive_);
        }
        if (caseInsensitive_ != nullptr) {
            ucol_close(caseInsensitive_);
        }
    }

    ThreadCollators(const ThreadCollators&) = delete;
    ThreadCollators& operator=(const ThreadCollators&) = delete;

    UCollator* CaseSensitive() const { return caseSensitive_; }
    UCollator* CaseInsensitive() const { return caseInsensitive_; }

private:
    static UCollator* Open(UColAttributeValue strength)
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open("", &status);
        if (U_FAILURE(status)) {
            if (collator != nullptr) {
                ucol_close(collator);
            }
            return nullptr;
        }
        ucol_setStrength(collator, strength);
        return collator;
    }

    UCollator* caseSensitive_ = nullptr;
    UCollator* caseInsensitive_ = nullptr;
};

ThreadCollators& Collators()
{
    thread_local ThreadCollators collators;
    return collators;
}

int Sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Byte order stands in when ICU cannot answer (no collation data, or a text beyond ICU's
// 32-bit lengths), so a comparison always has a stable result.
int ByteCompare(std::string_view first, std::string_view second)
{
    return Sign(first.compare(second));
}

int Collate(UCollator* collator, std::string_view first, std::string_view second, bool ignoreCase)
{
    constexpr std::size_t maxLength = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (collator != nullptr && first.size() <= maxLength && second.size() <= maxLength) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            ucol_strcollUTF8(collator, first.data(), static_cast<std::int32_t>(first.size()), second.data(),
                             static_cast<std::int32_t>(second.size()), &status);
        if (U_SUCCESS(status)) {
            return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
        }
    }
    return ignoreCase ? CompareNoCase(first, second) : ByteCompare(first, second);
}

} // namespace

int CollateCompare(std::string_view first, std::string_view second)
{
    return Collate(Collators().CaseSensitive(), first, second, false);
}

int CollateCompareNoCase(std::string_view first, std::string_view second)
{
    return Collate(Collators().CaseInsensitive(), first, second, true);
}

std::string FoldCase(std::string_view name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string folded;
    if (ascii) {
        folded.reserve(name.size());
        for (char c : name) {
            folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return folded;
    }
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .foldCase()
        .toUTF8String(folded);
    return folded;
}

} // namespace platform
