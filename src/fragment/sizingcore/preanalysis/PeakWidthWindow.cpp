#include "fragment/sizingcore/preanalysis/PeakWidthWindow.h"

#include <algorithm>
#include <cmath>

std::int32_t NearestPowerOfTwo(double x)
{
    constexpr double kLargest = 1073741824.0;
    if (!(x >= 1.5))
        return 1;
    if (x > kLargest)
        return 1 << 30;
    std::int32_t k = 1;
    while (x >= 2.0) {
        x /= 2.0;
        k *= 2;
    }
    return x >= 1.5 ? k * 2 : k;
}

std::int32_t RankWindowForWidth(double w)
{
    if (!(w > 1.0))
        return 16;
    const double r = std::trunc(10.0 * w) / 10.0;
    const std::int64_t window = 6 * static_cast<std::int64_t>(NearestPowerOfTwo(r)) + 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(window, 16, 58));
}

std::int32_t FftLengthForWindow(std::int32_t rankWindow) { return NearestPowerOfTwo(4.0 * rankWindow); }
