#include "sequencing/graphics/RangeRounding.h"

#include <algorithm>
#include <cmath>

void ComputeNewMinMaxSigFig(double& low, double& high, int)
{
    constexpr int digits = 7;
    const double largest = std::max(std::fabs(low), std::fabs(high));
    const double step =
        largest == 0.0 ? 1.0 : std::pow(10.0, std::trunc(std::log10(largest) + 0.0001) - digits + 1);
    const double i = std::trunc(low / step + 0.00001);
    low = step * i;
    double j = std::trunc(high / step + 0.00001);
    if (j == i || high > step * j) {
        j += 1.0;
    }
    high = step * j;
}
