#pragma once
// The instrument's fixed-point texts: integers with an implied divisor, e.g. volts as kV.
#include <string>
#include <string_view>

// (1500, 1000) "1.50", (1234, 1000) "1.230", (5, 1000) "0.000", (5000, 1000) "5.0".
std::string FormatFixedPoint(long value, long divisor);
// "5.0" with scale 1000 gives 5000, "12.5" 12500.
long ParseFixedPoint(std::string_view text, long scale);
