#include "fragment/sizingcore/preanalysis/SegmentScreening.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/numerics/PseudoInverse.h"
#include "fragment/sizingcore/numerics/VectorHelpers.h"

namespace {

using Segments = std::vector<std::size_t>;

// Straight line through the given segments: residuals in the order of `segments` and their
// sample standard deviation.
struct LineFit {
    DoubleVector residuals;
    double s = 0.0;
};

LineFit FitLine(const DoubleVector& x, const DoubleVector& y, const Segments& segments)
{
    DoubleVector xs(segments.size()), ys(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        xs[i] = x(segments[i]);
        ys[i] = y(segments[i]);
    }
    const DoubleVector line = polyfit(xs, ys, 1);
    LineFit fit;
    fit.residuals = DoubleVector(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        fit.residuals[i] = ys[i] - (line[0] * xs[i] + line[1]);
    fit.s = SampleStdDev(fit.residuals);
    return fit;
}

Segments Active(const BitVector& mask)
{
    Segments segments;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask.Test(i))
            segments.push_back(i);
    return segments;
}

Segments Without(const Segments& segments, const std::vector<bool>& flagged)
{
    Segments kept;
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (!flagged[i])
            kept.push_back(segments[i]);
    return kept;
}

void KeepOnly(BitVector& mask, const Segments& kept)
{
    BitVector keep(mask.size());
    for (std::size_t segment : kept)
        keep.Set(segment);
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (!keep.Test(i))
            mask.Clear(i);
}

// Flags |e_i| > 2 s; returns the count.
std::size_t FlagTwoSigma(const LineFit& fit, std::vector<bool>& flagged)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < fit.residuals.size(); ++i)
        if (std::fabs(fit.residuals[i]) > 2.0 * fit.s) {
            flagged[i] = true;
            ++count;
        }
    return count;
}

double MeanOver(const DoubleVector& y, const Segments& segments)
{
    double sum = 0.0;
    for (std::size_t segment : segments)
        sum += y(segment);
    return sum / static_cast<double>(segments.size());
}

// Fewer than four segments: only a spread above a quarter of the mean rejects the segment with
// the largest (signed) residual.
void FlagLargestWhenSpread(const LineFit& fit, double mean, std::vector<bool>& flagged)
{
    if (fit.s > 0.25 * mean) {
        const double* largest = std::max_element(fit.residuals.begin(), fit.residuals.end());
        flagged[static_cast<std::size_t>(largest - fit.residuals.begin())] = true;
    }
}

// The leverage test on the straight-line fit: t_i = e_i^2 h_i / (2 s (1 - h_i)^2) with h the
// diagonal of the hat matrix of [x 1]; from the top of the ascending t, segments are flagged
// while the largest remaining value exceeds 2.5 times the next.
std::size_t FlagByLeverage(const DoubleVector& x, const Segments& segments, const LineFit& fit,
                           std::vector<bool>& flagged)
{
    const std::size_t n = segments.size();
    DoubleMatrix m(n, 2);
    for (std::size_t i = 0; i < n; ++i) {
        m.At(i, 0) = x(segments[i]);
        m.At(i, 1) = 1.0;
    }
    const DoubleMatrix pinv = PseudoInverse(m);
    DoubleVector t(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double h = m.At(i, 0) * pinv.At(0, i) + m.At(i, 1) * pinv.At(1, i);
        const double e = fit.residuals[i];
        t[i] = e * e * h / (2.0 * fit.s * (1.0 - h) * (1.0 - h));
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&t](std::size_t a, std::size_t b) { return t[a] < t[b]; });
    std::size_t count = 0;
    for (std::size_t k = n; k >= 2 && t[order[k - 1]] > 2.5 * t[order[k - 2]]; --k) {
        flagged[order[k - 1]] = true;
        ++count;
    }
    return count;
}

} // namespace

void ScreenParameter2(const DoubleVector& x, DoubleVector y, BitVector& mask)
{
    const std::size_t n = y.size();
    if (n == 0)
        return;
    const double median = Median(y);
    std::size_t count = 0;
    Segments kept;
    for (std::size_t i = 0; i < n; ++i) {
        const bool gross = std::fabs(y[i] - median) > 6.0 * median;
        count += gross ? 1 : 0;
        if (!gross && mask.Test(i))
            kept.push_back(i);
    }
    while (count > 0 && kept.size() > 2) {
        const LineFit fit = FitLine(x, y, kept);
        std::vector<bool> flagged(kept.size(), false);
        count = kept.size() > 3 ? FlagTwoSigma(fit, flagged) : 0;
        kept = Without(kept, flagged);
    }
    KeepOnly(mask, kept);
}

void ScreenParameter1(const DoubleVector& x, const DoubleVector& y, BitVector& mask)
{
    const Segments active = Active(mask);
    const LineFit fit = FitLine(x, y, active);
    const double mean = MeanOver(y, active);
    std::vector<bool> flagged(active.size(), false);
    std::size_t count = 0;
    if (active.size() < 4) {
        FlagLargestWhenSpread(fit, mean, flagged);
    } else {
        count = FlagTwoSigma(fit, flagged);
        if (fit.residuals[0] > 0.0 && !flagged[0]) {
            flagged[0] = true;
            ++count;
        }
        if (count == 0 && fit.s > 0.2 * mean)
            count = FlagByLeverage(x, active, fit, flagged);
    }
    Segments kept = Without(active, flagged);
    while (count > 0 && kept.size() >= 3) {
        const LineFit again = FitLine(x, y, kept);
        std::vector<bool> passFlags(kept.size(), false);
        count = 0;
        if (kept.size() < 4) {
            FlagLargestWhenSpread(again, MeanOver(y, kept), passFlags);
        } else {
            count = FlagTwoSigma(again, passFlags);
            if (again.residuals[0] > 1.5 * again.s)
                passFlags[0] = true;
        }
        kept = Without(kept, passFlags);
    }
    KeepOnly(mask, kept);
}

void ScreenParameter0(const DoubleVector& x, const DoubleMatrix& parameters, BitVector& mask)
{
    const DoubleVector phi0(parameters.Column(0));
    const DoubleVector phi1(parameters.Column(1));
    const Segments active = Active(mask);
    const LineFit fit = FitLine(x, phi0, active);
    std::vector<bool> flagged(active.size(), false);
    std::size_t count = active.size() > 3 ? FlagTwoSigma(fit, flagged) : 0;
    Segments kept = Without(active, flagged);
    while (count > 0 && kept.size() > 2) {
        const LineFit again = FitLine(x, phi0, kept);
        std::vector<bool> passFlags(kept.size(), false);
        count = 0;
        if (kept.size() > 3) {
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const std::size_t segment = kept[i];
                if (std::fabs(again.residuals[i]) > 2.0 * again.s &&
                    std::fabs(phi0(segment)) / phi1(segment) > 0.125) {
                    passFlags[i] = true;
                    ++count;
                }
            }
        }
        kept = Without(kept, passFlags);
    }
    KeepOnly(mask, kept);
}
