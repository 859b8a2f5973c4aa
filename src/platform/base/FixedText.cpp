#include "platform/base/FixedText.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::string_view CSpaces = " \t\n\v\f\r";

// The offsets of the first and one past the last byte that is not in `targets`.
std::size_t KeptStart(std::string_view text, std::string_view targets)
{
    const std::size_t start = text.find_first_not_of(targets);
    return start == std::string_view::npos ? text.size() : start;
}

std::size_t KeptEnd(std::string_view text, std::string_view targets)
{
    const std::size_t last = text.find_last_not_of(targets);
    return last == std::string_view::npos ? 0 : last + 1;
}

std::string_view TrimmedLeft(std::string_view text, std::string_view targets)
{
    return text.substr(KeptStart(text, targets));
}

std::string_view TrimmedRight(std::string_view text, std::string_view targets)
{
    return text.substr(0, KeptEnd(text, targets));
}

std::string_view Trimmed(std::string_view text, std::string_view targets)
{
    return TrimmedRight(TrimmedLeft(text, targets), targets);
}

std::string& Replace(std::string& text, std::string_view kept)
{
    // `kept` points into `text`; assign handles the overlap.
    text.assign(kept.data(), kept.size());
    return text;
}

unsigned char LowerAscii(char character)
{
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

std::size_t CopyToField(char* field, std::size_t capacity, std::string_view text)
{
    if (field == nullptr || capacity == 0) {
        return 0;
    }
    const std::size_t copied = std::min(text.size(), capacity - 1);
    if (copied > 0) {
        std::memcpy(field, text.data(), copied);
    }
    std::memset(field + copied, 0, capacity - copied);
    return copied;
}

std::string_view FieldText(const char* field, std::size_t capacity)
{
    if (field == nullptr) {
        return {};
    }
    const void* terminator = std::memchr(field, '\0', capacity);
    const std::size_t length = terminator == nullptr ? capacity : static_cast<const char*>(terminator) - field;
    return std::string_view(field, length);
}

std::string& TrimLeft(std::string& text) { return Replace(text, TrimmedLeft(text, CSpaces)); }
std::string& TrimLeft(std::string& text, char target) { return Replace(text, TrimmedLeft(text, {&target, 1})); }
std::string& TrimLeft(std::string& text, std::string_view targets) { return Replace(text, TrimmedLeft(text, targets)); }
std::string& TrimRight(std::string& text) { return Replace(text, TrimmedRight(text, CSpaces)); }
std::string& TrimRight(std::string& text, char target) { return Replace(text, TrimmedRight(text, {&target, 1})); }
std::string& TrimRight(std::string& text, std::string_view targets) { return Replace(text, TrimmedRight(text, targets)); }
std::string& Trim(std::string& text) { return Replace(text, Trimmed(text, CSpaces)); }
std::string& Trim(std::string& text, char target) { return Replace(text, Trimmed(text, {&target, 1})); }
std::string& Trim(std::string& text, std::string_view targets) { return Replace(text, Trimmed(text, targets)); }

std::string TrimLeftCopy(std::string_view text) { return std::string(TrimmedLeft(text, CSpaces)); }
std::string TrimLeftCopy(std::string_view text, char target) { return std::string(TrimmedLeft(text, {&target, 1})); }
std::string TrimLeftCopy(std::string_view text, std::string_view targets) { return std::string(TrimmedLeft(text, targets)); }
std::string TrimRightCopy(std::string_view text) { return std::string(TrimmedRight(text, CSpaces)); }
std::string TrimRightCopy(std::string_view text, char target) { return std::string(TrimmedRight(text, {&target, 1})); }
std::string TrimRightCopy(std::string_view text, std::string_view targets) { return std::string(TrimmedRight(text, targets)); }
std::string TrimCopy(std::string_view text) { return std::string(Trimmed(text, CSpaces)); }
std::string TrimCopy(std::string_view text, char target) { return std::string(Trimmed(text, {&target, 1})); }
std::string TrimCopy(std::string_view text, std::string_view targets) { return std::string(Trimmed(text, targets)); }

std::string& MakeUpper(std::string& text)
{
    for (char& character : text) {
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return text;
}

std::string& MakeLower(std::string& text)
{
    for (char& character : text) {
        character = static_cast<char>(LowerAscii(character));
    }
    return text;
}

int CompareNoCase(std::string_view first, std::string_view second)
{
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t index = 0; index < common; ++index) {
        const unsigned char left = LowerAscii(first[index]);
        const unsigned char right = LowerAscii(second[index]);
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    if (first.size() == second.size()) {
        return 0;
    }
    return first.size() < second.size() ? -1 : 1;
}

std::string SpanIncluding(std::string_view text, std::string_view set)
{
    return std::string(text.substr(0, KeptStart(text, set)));
}

std::string SpanExcluding(std::string_view text, std::string_view set)
{
    const std::size_t stop = text.find_first_of(set);
    return std::string(text.substr(0, stop));
}

} // namespace platform
