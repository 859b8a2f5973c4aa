#pragma once
// Number parsing with the C run-time rules the suite's file and text readers rely on, always in
// the C locale (a decimal point, never a comma, whatever the process locale is). Integers are
// 32 bits, as a `long` of the original code. Leading blanks are the C isspace set.
#include <cstddef>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace platform {

// atoi/atol: leading blanks, an optional sign, decimal digits up to the first other character;
// 0 when there are no digits. Values beyond 32 bits saturate at the 32-bit limits.
LONG AtoI(std::string_view text);
LONG AtoL(std::string_view text);

// strtol/strtoul with a 32-bit long. base 0 detects "0x"/"0X" (16), a leading 0 (8) or decimal;
// base 16 accepts a "0x" prefix; bases outside 0 and 2..36 convert nothing. `end` (may be null)
// receives the offset behind the last character used, or 0 when nothing was converted.
// Out-of-range values give LONG's limits (StrToL) or 0xFFFFFFFF (StrToUL); StrToUL negates the
// value after a '-' sign, as C does ("-1" gives 0xFFFFFFFF).
LONG StrToL(std::string_view text, std::size_t* end, int base);
ULONG StrToUL(std::string_view text, std::size_t* end, int base);

// atof/strtod: leading blanks, then the longest prefix that forms a number (decimal with a
// point and an optional exponent, hexadecimal "0x...p...", "inf", "infinity", "nan"); 0.0 when
// none. Out-of-range values give plus or minus HUGE_VAL, or a value near zero.
double AtoF(std::string_view text);
double StrToD(std::string_view text, std::size_t* end);

// sscanf(text, "%lf", &value): true when a number was read; `value` is left alone otherwise.
bool ScanDouble(std::string_view text, double& value);

// Puts the process's LC_NUMERIC back to "C" after a library took the user's locale for every
// category (Qt does when its application object starts), so that the C library and the drivers
// under us keep reading and writing a decimal point. The user's other categories stay.
void UseCNumbersInProcessLocale();

} // namespace platform
