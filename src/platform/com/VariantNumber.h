#pragma once
// Internal to platform_com: a number on its way from one Variant type to another, read from and
// written to text in the C locale, and rounded as Basic rounds.
#include <string>
#include <string_view>

#include "platform/base/HResult.h"

namespace platform::variant_number {

using Int128 = __int128;
using UInt128 = unsigned __int128;

// 10^38 is the largest power of ten an Int128 holds.
inline constexpr int kMaxExactDigits = 38;

// `real` always holds the value (as near as a double can); when `exact`, the value is exactly
// mantissa / 10^scale.
struct Number {
    bool exact = false;
    Int128 mantissa = 0;
    int scale = 0;
    double real = 0.0;
    bool fromRadix = false; // written as &H or &O: integer targets take the bits
    bool fromBool = false;  // True (-1) becomes all bits set in an unsigned target
};

Number ExactNumber(Int128 mantissa, int scale = 0);
Number RealNumber(double value);

Int128 Magnitude(Int128 value);

// Divides by 10^digits, rounding a half to the even neighbour.
Int128 DropDigits(Int128 value, int digits);

// The number rounded to an integer (banker's rounding); DISP_E_OVERFLOW far out of range.
HRESULT IntegerValue(const Number& number, Int128* value);

// The value rescaled to exactly `scale` decimals, rounding as Basic does.
HRESULT ScaledValue(const Number& number, int scale, Int128* value);

// Blanks around, an optional sign, digits with an optional decimal point, an optional exponent;
// or &H / &O. DISP_E_TYPEMISMATCH for anything else.
HRESULT ParseNumber(std::string_view text, Number* number);

std::string FormatInteger(Int128 value);
// Currency and decimals print their digits with no trailing zeros after the point.
std::string FormatScaled(Int128 mantissa, int scale);
// Singles show 7 significant digits, doubles 15, switching to E notation as Basic does.
std::string FormatReal(double value, int significantDigits);

} // namespace platform::variant_number
