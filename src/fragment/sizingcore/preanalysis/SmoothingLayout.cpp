#include "fragment/sizingcore/preanalysis/SmoothingLayout.h"

#include <algorithm>

namespace {

constexpr std::int64_t kWantedCenters = 10;
constexpr std::int64_t kSmallestBlock = 256;

} // namespace

bool LaySmoothingCenters(std::int32_t fftLength, std::int32_t pointCount, std::int32_t analysisStart,
                         std::int32_t analysisStop, SmoothingLayout& layout)
{
    const std::int64_t f = fftLength;
    const std::int64_t d = static_cast<std::int64_t>(analysisStop) - analysisStart;
    const auto step = [f](std::int64_t x) { return (x - f) / 2; };
    const auto count = [d, &step](std::int64_t x) { return step(x) > 0 ? (d + step(x)) / step(x) : 0; };
    if (f <= 0 || d < 0)
        return false;

    const std::int64_t smallest = std::max(2 * f, kSmallestBlock);
    std::int64_t l = smallest;
    std::int64_t n = d > l ? count(l) : kWantedCenters;

    std::int64_t above = kWantedCenters;
    std::int64_t below = kWantedCenters;
    std::int64_t x = smallest;
    if (n > kWantedCenters) {
        above = n;
        while (count(x) > kWantedCenters)
            x *= 2;
        below = count(x);
    } else if (n < kWantedCenters && x > 2 * f) {
        below = n;
        while (count(x) < kWantedCenters && x > 2 * f)
            x /= 2;
        above = count(x);
    }
    const std::int64_t target = (above - kWantedCenters) < (kWantedCenters - below) ? above : below;

    if (n < target) {
        while (l > 2 * f && n < target) {
            l /= 2;
            n = count(l);
        }
    } else if (n > target) {
        while (l < 16 * f && n > target) {
            l *= 2;
            n = count(l);
        }
    }
    while (step(l) * n > pointCount) {
        if (l <= 4 * f)
            return false;
        l /= 2;
        n = count(l);
    }
    if (l > pointCount || step(l) <= 0)
        return false;

    layout.blockLength = static_cast<std::int32_t>(l);
    layout.step = static_cast<std::int32_t>(step(l));
    const std::int64_t middle = (static_cast<std::int64_t>(analysisStart) + analysisStop) / 2;
    std::int64_t first = std::max<std::int64_t>(0, middle - (n * layout.step) / 2);
    if (first + n * layout.step - 1 >= pointCount)
        first = pointCount - n * layout.step;
    layout.centers = IntVector(static_cast<std::size_t>(n + 1));
    for (std::int64_t k = 0; k <= n; ++k)
        layout.centers[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(first + k * layout.step);
    return true;
}
