#pragma once
// printf-style formatting with the rules of the Windows C run-time that the suite's texts were
// written for, always in the C locale:
// - a `long` is 32 bits: "%d", "%ld", "%u", "%lu", "%x", "%lX", "%o" print the low 32 bits of
//   the argument ("%ld" of 0xFFFFFFFF is -1); "%hd" and "%hhd" print 16 and 8 bits;
//   "%lld", "%I64d", "%jd", "%zd", "%td" and "%Id" print 64 bits (likewise u, x, X, o);
// - "%lf" is "%f"; "%e", "%E", "%f", "%F", "%g", "%G", "%a", "%A" take floating-point values;
//   exponents have at least two digits ("1.000000e+01");
// - "%s" takes texts (const char*, std::string, std::string_view; a null const char* prints
//   "(null)"); "%S", "%ls" and "%ws" are the same, because every text here is UTF-8 bytes;
// - "%c" prints the low byte of an integer, "%lc", "%wc" and "%C" the UTF-8 form of a UTF-16 unit;
// - "%p" prints a pointer as 16 upper-case hexadecimal digits without prefix;
// - flags "-+ #0", widths and precisions (also as "*" taken from an int argument) as in C.
//
// Errors in the format never throw and never crash. The result holds a marker in place of the
// conversion that went wrong, so the mistake is visible where the text is shown:
//   "%!d(missing)"            no argument left for the conversion;
//   "%!d(text=abc)"           an argument of the wrong kind (text, int, unsigned, double, pointer);
//   "%!q(bad conversion)"     an unknown conversion character (no argument is used up);
//   "%!n(not supported)"      "%n" (the argument is used up, nothing is written through it);
//   "%!d(bad width)"          a width or precision above 65536;
//   "%!(incomplete)"          the format ends inside a conversion.
// Arguments beyond those the format uses are ignored, as in C.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// One argument of a format whose argument list is built at run time (for example a string-table
// template filled with values read from a record). Texts are not copied: the caller keeps them
// alive until the text is formatted, which is why a temporary std::string is refused.
class FormatArg {
public:
    template <typename T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    FormatArg(T value) : value_(static_cast<std::int64_t>(value))
    {
    }

    template <typename T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T>)
    FormatArg(T value) : value_(static_cast<std::uint64_t>(value))
    {
    }

    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value))
    {
    }

    template <typename T>
        requires std::is_floating_point_v<T>
    FormatArg(T value) : value_(static_cast<double>(value))
    {
    }

    FormatArg(const char* text) : value_(text == nullptr ? std::string_view() : std::string_view(text)) {}
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    FormatArg(std::string&&) = delete;

    template <typename T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    FormatArg(T* pointer) : value_(static_cast<const void*>(pointer))
    {
    }

    FormatArg(std::nullptr_t) : value_(static_cast<const void*>(nullptr)) {}

    // A text whose data pointer is null stands for a null const char*.
    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string_view, const void*>;
    const Value& GetValue() const { return value_; }

private:
    Value value_;
};

// Formats with an argument list built at run time.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

} // namespace platform
