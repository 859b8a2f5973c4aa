#include "platform/base/Format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

#include "platform/base/Utf.h"

namespace platform {

namespace {

constexpr int MaxWidth = 65536;

enum class Length { Default, Char, Short, Long, LongLong, LongDouble, Wide };

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    Length length = Length::Default;
    char type = 0;
    bool badWidth = false;
};

// Switches the calling thread to the C locale while it lives.
class ScopedCLocale {
public:
    ScopedCLocale()
    {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (cLocale != static_cast<locale_t>(nullptr)) {
            previous_ = uselocale(cLocale);
        }
    }
    ~ScopedCLocale()
    {
        if (previous_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
        }
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

bool HasFlag(const Conversion& conversion, char flag)
{
    return conversion.flags.find(flag) != std::string::npos;
}

const char* KindName(const FormatArg::Value& value)
{
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "unsigned";
    case 2:
        return "double";
    case 3:
        return "text";
    default:
        return "pointer";
    }
}

std::string ValueText(const FormatArg::Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<std::uint64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return fmt::sprintf("%g", *number);
    }
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        return text->data() == nullptr ? std::string("(null)") : std::string(*text);
    }
    return fmt::sprintf("%016llX", reinterpret_cast<std::uintptr_t>(std::get<const void*>(value)));
}

std::string Marker(char type, std::string_view reason)
{
    return fmt::format("%!{}({})", type, reason);
}

std::string WrongKind(char type, const FormatArg::Value& value)
{
    return fmt::format("%!{}({}={})", type, KindName(value), ValueText(value));
}

// The raw bits of an integer argument; nothing for other kinds.
std::optional<std::uint64_t> IntegerBits(const FormatArg::Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return static_cast<std::uint64_t>(*number);
    }
    if (const auto* number = std::get_if<std::uint64_t>(&value)) {
        return *number;
    }
    return std::nullopt;
}

// Reads "-+ #0" flags, width, precision and the length modifier; `position` is just behind the
// '%' and ends on the conversion character (or the end of the format).
Conversion ParseConversion(std::string_view format, std::size_t& position, std::span<const FormatArg> args,
                           std::size_t& nextArg, std::string& error)
{
    Conversion conversion;
    while (position < format.size() && std::string_view("-+ #0").find(format[position]) != std::string_view::npos) {
        conversion.flags.push_back(format[position++]);
    }
    auto readNumber = [&](int& number) {
        if (position < format.size() && format[position] == '*') {
            ++position;
            if (nextArg >= args.size()) {
                error = "missing";
                return;
            }
            const FormatArg::Value& value = args[nextArg++].GetValue();
            const std::optional<std::uint64_t> bits = IntegerBits(value);
            if (!bits) {
                error = std::string(KindName(value)) + "=" + ValueText(value) + " for *";
                return;
            }
            number = static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
            return;
        }
        number = 0;
        while (position < format.size() && format[position] >= '0' && format[position] <= '9') {
            if (number <= MaxWidth) {
                number = number * 10 + (format[position] - '0');
            }
            ++position;
        }
    };
    if (position < format.size() && (format[position] == '*' || (format[position] >= '1' && format[position] <= '9'))) {
        readNumber(conversion.width);
        if (conversion.width < 0) {
            // A negative width taken from an argument means left alignment.
            conversion.flags.push_back('-');
            conversion.width = conversion.width == std::numeric_limits<int>::min() ? MaxWidth + 1 : -conversion.width;
        }
    }
    if (position < format.size() && format[position] == '.') {
        ++position;
        readNumber(conversion.precision);
        // A negative precision taken from an argument counts as none, as in C.
    }
    conversion.badWidth = conversion.width > MaxWidth || conversion.precision > MaxWidth;

    auto startsWith = [&](std::string_view text) { return format.substr(position, text.size()) == text; };
    if (startsWith("hh")) {
        conversion.length = Length::Char;
        position += 2;
    } else if (startsWith("ll") || startsWith("I64")) {
        conversion.length = Length::LongLong;
        position += startsWith("ll") ? 2 : 3;
    } else if (startsWith("I32")) {
        conversion.length = Length::Long;
        position += 3;
    } else if (position < format.size()) {
        switch (format[position]) {
        case 'h':
            conversion.length = Length::Short;
            ++position;
            break;
        case 'l':
            conversion.length = Length::Long;
            ++position;
            break;
        case 'w':
            conversion.length = Length::Wide;
            ++position;
            break;
        case 'L':
            conversion.length = Length::LongDouble;
            ++position;
            break;
        case 'I': // pointer-sized, like j, z and t
        case 'j':
        case 'z':
        case 't':
            conversion.length = Length::LongLong;
            ++position;
            break;
        default:
            break;
        }
    }
    if (position < format.size()) {
        conversion.type = format[position];
    }
    return conversion;
}

// The fmt printf directive of a conversion without its length modifier.
std::string FmtSpec(const Conversion& conversion, char type)
{
    std::string directive = "%" + conversion.flags;
    if (conversion.width >= 0) {
        directive += std::to_string(conversion.width);
    }
    if (conversion.precision >= 0) {
        directive += "." + std::to_string(conversion.precision);
    }
    directive.push_back(type);
    return directive;
}

std::string Pad(const Conversion& conversion, std::string body)
{
    if (conversion.width > static_cast<int>(body.size())) {
        const std::string fill(static_cast<std::size_t>(conversion.width) - body.size(), ' ');
        body = HasFlag(conversion, '-') ? body + fill : fill + body;
    }
    return body;
}

// How many bits of an integer argument a conversion prints: a `long` is 32 bits here.
unsigned ArgumentBits(Length length)
{
    switch (length) {
    case Length::Char:
        return 8;
    case Length::Short:
        return 16;
    case Length::LongLong:
        return 64;
    default:
        return 32;
    }
}

std::string FormatSigned(const Conversion& conversion, std::uint64_t bits)
{
    const unsigned width = ArgumentBits(conversion.length);
    // Sign-extends the argument's low bits; the shift pair works on the two's complement bits.
    const auto value = static_cast<std::int64_t>(bits << (64 - width)) >> (64 - width);
    if (conversion.precision == 0 && value == 0) {
        // C prints no digits for a zero with precision 0; fmt prints one.
        const std::string sign = HasFlag(conversion, '+') ? "+" : HasFlag(conversion, ' ') ? " " : "";
        return Pad(conversion, sign);
    }
    return fmt::sprintf(FmtSpec(conversion, 'd'), value);
}

std::string FormatUnsigned(const Conversion& conversion, std::uint64_t bits)
{
    const unsigned width = ArgumentBits(conversion.length);
    const std::uint64_t value = width == 64 ? bits : bits & ((std::uint64_t{1} << width) - 1);
    if (conversion.precision == 0 && value == 0) {
        return Pad(conversion, conversion.type == 'o' && HasFlag(conversion, '#') ? "0" : "");
    }
    // C ignores the sign flags for unsigned conversions; fmt would print them.
    Conversion unsignedConversion = conversion;
    std::erase_if(unsignedConversion.flags, [](char flag) { return flag == '+' || flag == ' '; });
    return fmt::sprintf(FmtSpec(unsignedConversion, conversion.type), value);
}

std::string FormatCharacter(const Conversion& conversion, std::uint64_t bits)
{
    std::string body;
    if (conversion.type == 'C' || conversion.length == Length::Long || conversion.length == Length::Wide) {
        body = Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(bits)));
    } else {
        body.push_back(static_cast<char>(static_cast<unsigned char>(bits)));
    }
    return Pad(conversion, std::move(body));
}

std::string FormatText(const Conversion& conversion, std::string_view text)
{
    if (text.data() == nullptr) {
        text = "(null)";
    }
    if (conversion.precision >= 0 && static_cast<std::size_t>(conversion.precision) < text.size()) {
        text = text.substr(0, static_cast<std::size_t>(conversion.precision));
    }
    return Pad(conversion, std::string(text));
}

std::string FormatPointer(const Conversion& conversion, const void* pointer)
{
    return Pad(conversion, fmt::sprintf("%016llX", reinterpret_cast<std::uintptr_t>(pointer)));
}

// "%#g" keeps trailing zeros, but fmt adds a zero after the point where C stops at the point
// ("123457." for 123456.789), so the choice between the fixed and the exponent form that C
// makes is made here and the fixed or exponent form, which fmt writes as C does, is used.
std::string FormatAlternateGeneral(const Conversion& conversion, double value)
{
    const bool upper = conversion.type == 'G';
    if (!std::isfinite(value)) {
        return fmt::sprintf(FmtSpec(conversion, upper ? 'E' : 'e'), value);
    }
    const int significant = conversion.precision < 0 ? 6 : std::max(conversion.precision, 1);
    const std::string scientific = fmt::sprintf("%.*e", significant - 1, value);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    Conversion chosen = conversion;
    char type = 0;
    if (exponent < significant && exponent >= -4) {
        chosen.precision = significant - 1 - exponent;
        type = upper ? 'F' : 'f';
    } else {
        chosen.precision = significant - 1;
        type = upper ? 'E' : 'e';
    }
    return fmt::sprintf(FmtSpec(chosen, type), value);
}

std::string FormatOne(const Conversion& conversion, const FormatArg::Value& value)
{
    const char type = conversion.type;
    switch (type) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'c':
    case 'C': {
        const std::optional<std::uint64_t> bits = IntegerBits(value);
        if (!bits) {
            return WrongKind(type, value);
        }
        if (type == 'd' || type == 'i') {
            return FormatSigned(conversion, *bits);
        }
        if (type == 'c' || type == 'C') {
            return FormatCharacter(conversion, *bits);
        }
        return FormatUnsigned(conversion, *bits);
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (const auto* number = std::get_if<double>(&value)) {
            if ((type == 'g' || type == 'G') && HasFlag(conversion, '#')) {
                return FormatAlternateGeneral(conversion, *number);
            }
            if (type == 'a' || type == 'A') {
                // fmt hands hexadecimal floats to snprintf, which reads the thread's locale.
                const ScopedCLocale cLocale;
                return fmt::sprintf(FmtSpec(conversion, type), *number);
            }
            return fmt::sprintf(FmtSpec(conversion, type), *number);
        }
        return WrongKind(type, value);
    case 's':
    case 'S':
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            return FormatText(conversion, *text);
        }
        return WrongKind(type, value);
    case 'p':
        if (const auto* pointer = std::get_if<const void*>(&value)) {
            return FormatPointer(conversion, *pointer);
        }
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            return FormatPointer(conversion, text->data());
        }
        return WrongKind(type, value);
    default:
        return Marker(type, "bad conversion");
    }
}

bool IsKnownConversion(char type)
{
    return std::string_view("diuoxXcCeEfFgGaAsSpn").find(type) != std::string_view::npos;
}

} // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    std::string result;
    result.reserve(format.size() + 16 * args.size());
    std::size_t nextArg = 0;
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t percent = format.find('%', position);
        if (percent == std::string_view::npos) {
            result.append(format.substr(position));
            break;
        }
        result.append(format.substr(position, percent - position));
        position = percent + 1;
        if (position < format.size() && format[position] == '%') {
            result.push_back('%');
            ++position;
            continue;
        }
        std::string error;
        const Conversion conversion = ParseConversion(format, position, args, nextArg, error);
        if (conversion.type == 0) {
            result.append("%!(incomplete)");
            break;
        }
        ++position;
        const char type = conversion.type;
        if (!IsKnownConversion(type)) {
            result.append(Marker(type, "bad conversion"));
            continue;
        }
        if (!error.empty()) {
            result.append(Marker(type, error));
            continue;
        }
        if (nextArg >= args.size()) {
            result.append(Marker(type, "missing"));
            continue;
        }
        const FormatArg::Value& value = args[nextArg++].GetValue();
        if (type == 'n') {
            result.append(Marker(type, "not supported"));
        } else if (conversion.badWidth) {
            result.append(Marker(type, "bad width"));
        } else {
            try {
                result.append(FormatOne(conversion, value));
            } catch (const fmt::format_error& failure) {
                result.append(Marker(type, failure.what()));
            }
        }
    }
    return result;
}

} // namespace platform
