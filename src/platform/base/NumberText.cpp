#include "platform/base/NumberText.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {

namespace {

bool IsCSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The value of a digit or letter in bases up to 36; 36 for anything else.
int DigitValue(char character)
{
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'z') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'Z') {
        return character - 'A' + 10;
    }
    return 36;
}

struct ParsedInteger {
    bool converted = false;
    bool negative = false;
    bool overflow = false; // the magnitude does not fit 64 bits
    std::uint64_t magnitude = 0;
    std::size_t end = 0;
};

// The part of strtol and strtoul that both share: blanks, sign, prefix and digits.
ParsedInteger ParseInteger(std::string_view text, int base)
{
    ParsedInteger parsed;
    if (base != 0 && (base < 2 || base > 36)) {
        return parsed;
    }
    std::size_t position = 0;
    while (position < text.size() && IsCSpace(text[position])) {
        ++position;
    }
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        parsed.negative = text[position] == '-';
        ++position;
    }
    const bool hasHexPrefix = position + 1 < text.size() && text[position] == '0' &&
                              (text[position + 1] == 'x' || text[position + 1] == 'X');
    if ((base == 0 || base == 16) && hasHexPrefix) {
        // "0x" followed by no hexadecimal digit converts just the "0".
        if (position + 2 < text.size() && DigitValue(text[position + 2]) < 16) {
            position += 2;
        }
        base = 16;
    } else if (base == 0) {
        base = position < text.size() && text[position] == '0' ? 8 : 10;
    }
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
    while (position < text.size() && DigitValue(text[position]) < base) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(text[position]));
        const auto wideBase = static_cast<std::uint64_t>(base);
        if (parsed.magnitude > (limit - digit) / wideBase) {
            parsed.overflow = true;
        } else {
            parsed.magnitude = parsed.magnitude * wideBase + digit;
        }
        parsed.converted = true;
        ++position;
    }
    if (parsed.converted) {
        parsed.end = position;
    }
    return parsed;
}

LONG ToSignedLong(const ParsedInteger& parsed)
{
    constexpr std::uint64_t maxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<LONG>::max());
    if (parsed.negative) {
        if (parsed.overflow || parsed.magnitude > maxMagnitude + 1) {
            return std::numeric_limits<LONG>::min();
        }
        return static_cast<LONG>(-static_cast<std::int64_t>(parsed.magnitude));
    }
    if (parsed.overflow || parsed.magnitude > maxMagnitude) {
        return std::numeric_limits<LONG>::max();
    }
    return static_cast<LONG>(parsed.magnitude);
}

// One C locale for the whole process; strtod_l never looks at the process or thread locale.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsNumberCharacter(char character)
{
    return DigitValue(character) < 36 || character == '.' || character == '+' || character == '-' ||
           character == '(' || character == ')' || character == '_';
}

} // namespace

LONG AtoI(std::string_view text)
{
    return ToSignedLong(ParseInteger(text, 10));
}

LONG AtoL(std::string_view text)
{
    return AtoI(text);
}

LONG StrToL(std::string_view text, std::size_t* end, int base)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (end != nullptr) {
        *end = parsed.end;
    }
    return ToSignedLong(parsed);
}

ULONG StrToUL(std::string_view text, std::size_t* end, int base)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (end != nullptr) {
        *end = parsed.end;
    }
    if (parsed.overflow || parsed.magnitude > std::numeric_limits<ULONG>::max()) {
        return std::numeric_limits<ULONG>::max();
    }
    const auto value = static_cast<ULONG>(parsed.magnitude);
    return parsed.negative ? static_cast<ULONG>(0u - value) : value;
}

double StrToD(std::string_view text, std::size_t* end)
{
    // strtod needs a terminated text; copying only the characters a number can hold keeps the
    // copy small when the text is the rest of a large buffer.
    std::size_t length = 0;
    while (length < text.size() && IsCSpace(text[length])) {
        ++length;
    }
    while (length < text.size() && IsNumberCharacter(text[length])) {
        ++length;
    }
    const std::string copy(text.substr(0, length));
    char* stop = nullptr;
    const locale_t locale = CLocale();
    double value = 0.0;
    if (locale != static_cast<locale_t>(nullptr)) {
        value = strtod_l(copy.c_str(), &stop, locale);
    } else {
        stop = const_cast<char*>(copy.c_str());
    }
    if (end != nullptr) {
        *end = static_cast<std::size_t>(stop - copy.c_str());
    }
    return value;
}

double AtoF(std::string_view text)
{
    return StrToD(text, nullptr);
}

bool ScanDouble(std::string_view text, double& value)
{
    std::size_t end = 0;
    const double parsed = StrToD(text, &end);
    if (end == 0) {
        return false;
    }
    value = parsed;
    return true;
}

void UseCNumbersInProcessLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace platform
