#include "platform/com/VariantNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"

namespace platform::variant_number {

namespace {

Int128 Pow10(int exponent)
{
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

} // namespace

Int128 Magnitude(Int128 value)
{
    return value < 0 ? -value : value;
}

Number ExactNumber(Int128 mantissa, int scale)
{
    Number number;
    number.exact = true;
    number.mantissa = mantissa;
    number.scale = scale;
    number.real = static_cast<double>(static_cast<long double>(mantissa) / std::pow(10.0L, scale));
    return number;
}

Number RealNumber(double value)
{
    Number number;
    number.real = value;
    return number;
}

// Divides by 10^digits, rounding a half to the even neighbour.
Int128 DropDigits(Int128 value, int digits)
{
    if (digits <= 0) {
        return value;
    }
    if (digits > kMaxExactDigits) {
        return 0; // |value| < 10^38 <= half of 10^digits
    }
    const Int128 divisor = Pow10(digits);
    Int128 quotient = value / divisor;
    const Int128 remainder = Magnitude(value % divisor);
    const bool up = remainder > divisor - remainder || (remainder == divisor - remainder && (quotient % 2) != 0);
    if (up) {
        quotient += value < 0 ? -1 : 1;
    }
    return quotient;
}

namespace {

double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace

// The number rounded to an integer (banker's rounding).
HRESULT IntegerValue(const Number& number, Int128* value)
{
    if (number.exact) {
        *value = DropDigits(number.mantissa, number.scale);
        return S_OK;
    }
    if (!std::isfinite(number.real) || std::fabs(number.real) >= 1e37) {
        return DISP_E_OVERFLOW;
    }
    *value = static_cast<Int128>(RoundHalfEven(number.real));
    return S_OK;
}

// The value rescaled to exactly `scale` decimals, rounding as Basic does.
HRESULT ScaledValue(const Number& number, int scale, Int128* value)
{
    if (number.exact) {
        if (number.scale >= scale) {
            *value = DropDigits(number.mantissa, number.scale - scale);
            return S_OK;
        }
        const int grow = scale - number.scale;
        if (Magnitude(number.mantissa) >= Pow10(kMaxExactDigits - grow)) {
            return DISP_E_OVERFLOW;
        }
        *value = number.mantissa * Pow10(grow);
        return S_OK;
    }
    Number shifted = RealNumber(number.real * std::pow(10.0, scale));
    return IntegerValue(shifted, value);
}

namespace {

// "&H1F" or "&O17": at most 64 bits.
HRESULT ParseRadixNumber(std::string_view digits, unsigned radix, Number* number)
{
    if (digits.empty()) {
        return DISP_E_TYPEMISMATCH;
    }
    UInt128 value = 0;
    for (char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        if (digit >= radix) {
            return DISP_E_TYPEMISMATCH;
        }
        value = value * radix + digit;
        if (value > UInt128{UINT64_MAX}) {
            return DISP_E_OVERFLOW;
        }
    }
    *number = ExactNumber(static_cast<Int128>(value));
    number->fromRadix = true;
    return S_OK;
}

} // namespace

// Blanks around, an optional sign, digits with an optional decimal point, an optional exponent;
// or &H / &O. Always the C locale.
HRESULT ParseNumber(std::string_view untrimmed, Number* number)
{
    const std::string trimmed = TrimCopy(untrimmed);
    std::string_view text = trimmed;
    if (text.size() >= 2 && text[0] == '&') {
        if (text[1] == 'H' || text[1] == 'h') {
            return ParseRadixNumber(text.substr(2), 16, number);
        }
        if (text[1] == 'O' || text[1] == 'o') {
            return ParseRadixNumber(text.substr(2), 8, number);
        }
        return DISP_E_TYPEMISMATCH;
    }
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::string digits;     // significant digits, leading zeros dropped
    long long exponent = 0; // value = digits * 10^exponent
    bool anyDigit = false;
    bool seenPoint = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!(digits.empty() && c == '0')) {
                digits.push_back(c);
            }
            if (seenPoint) {
                --exponent;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return DISP_E_TYPEMISMATCH;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        long long written = 0;
        bool anyExponentDigit = false;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            anyExponentDigit = true;
            written = std::min(written * 10 + (text[at] - '0'), 100000LL);
        }
        if (!anyExponentDigit) {
            return DISP_E_TYPEMISMATCH;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) {
        return DISP_E_TYPEMISMATCH;
    }
    if (digits.empty()) {
        *number = ExactNumber(0);
        return S_OK;
    }
    // The double from the digits themselves, correctly rounded.
    const std::string scientific = digits + "e" + std::to_string(exponent);
    double real = 0.0;
    const auto parsed = std::from_chars(scientific.data(), scientific.data() + scientific.size(), real);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (exponent > 0) {
            return DISP_E_OVERFLOW;
        }
        real = 0.0;
    } else if (parsed.ec != std::errc()) {
        return DISP_E_TYPEMISMATCH;
    }
    const long long totalDigits = static_cast<long long>(digits.size()) + std::max(exponent, 0LL);
    if (totalDigits <= kMaxExactDigits && exponent >= -1000) {
        Int128 mantissa = 0;
        for (char c : digits) {
            mantissa = mantissa * 10 + (c - '0');
        }
        if (exponent > 0) {
            mantissa *= Pow10(static_cast<int>(exponent));
        }
        *number = ExactNumber(negative ? -mantissa : mantissa, exponent < 0 ? static_cast<int>(-exponent) : 0);
        number->real = negative ? -real : real;
        return S_OK;
    }
    *number = RealNumber(negative ? -real : real);
    return S_OK;
}

std::string FormatInteger(Int128 value)
{
    if (value == 0) {
        return "0";
    }
    std::string text;
    UInt128 magnitude = value < 0 ? static_cast<UInt128>(-(value + 1)) + 1 : static_cast<UInt128>(value);
    while (magnitude != 0) {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    if (value < 0) {
        text.insert(text.begin(), '-');
    }
    return text;
}

// Currency and decimals print their digits with no trailing zeros after the point.
std::string FormatScaled(Int128 mantissa, int scale)
{
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    std::string digits = FormatInteger(Magnitude(mantissa));
    if (scale > 0) {
        if (static_cast<int>(digits.size()) <= scale) {
            digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
    }
    return mantissa < 0 ? "-" + digits : digits;
}

// Singles show 7 significant digits, doubles 15, switching to E notation as Basic does.
std::string FormatReal(double value, int significantDigits)
{
    if (value == 0.0) {
        return "0";
    }
    return Format("%.*G", significantDigits, value);
}

} // namespace platform::variant_number
