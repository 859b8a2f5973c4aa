#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/Format.h"
#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/numerics/VectorHelpers.h"
#include "fragment/sizingcore/preanalysis/SmoothingSpline.h"

namespace {

using Scans = std::vector<std::int32_t>;

// A polynomial fitted in the centred abscissa (x - mu) / s, evaluated in the same form.
struct CentredFit {
    double mu = 0.0;
    double s = 1.0;
    DoubleVector coefficients;

    double At(double x) const { return PolyValAt(coefficients, (x - mu) / s); }
};

// The fit is always made over scan number + 1.
CentredFit FitCentred(const Scans& scans, const DoubleVector& y, std::int16_t degree)
{
    DoubleVector x(scans.size());
    for (std::size_t i = 0; i < scans.size(); ++i)
        x[i] = scans[i] + 1.0;
    CentredFit fit;
    double sum = 0.0;
    for (double value : x)
        sum += value;
    fit.mu = sum / static_cast<double>(x.size());
    fit.s = x.size() > 1 ? SampleStdDev(x) : 1.0;
    if (!(fit.s > 0.0))
        fit.s = 1.0;
    DoubleVector z(x.size()), v(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        z[i] = (x[i] - fit.mu) / fit.s;
        v[i] = y[static_cast<std::size_t>(scans[i])];
    }
    fit.coefficients = polyfit(z, v, degree);
    return fit;
}

double FitAtScan(const CentredFit& fit, std::int32_t scan) { return fit.At(scan + 1.0); }

struct Region {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The scans outside every window of non-zero rank (and after the last whole window) form the
// regions; false when starts and ends do not pair up.
bool FindRegions(std::int32_t scans, std::int32_t rankWindow, const ShortVector& ranks, std::vector<Region>& regions)
{
    std::vector<bool> zero(static_cast<std::size_t>(scans), true);
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i] == 0)
            continue;
        const std::int64_t first = static_cast<std::int64_t>(i) * rankWindow;
        for (std::int64_t t = first; t < std::min<std::int64_t>(first + rankWindow, scans); ++t)
            zero[static_cast<std::size_t>(t)] = false;
    }
    Scans starts, ends;
    for (std::int32_t i = 0; i + 1 < scans; ++i) {
        const bool here = zero[static_cast<std::size_t>(i)];
        const bool next = zero[static_cast<std::size_t>(i) + 1];
        if (next && !here)
            starts.push_back(i + 1);
        if (!next && here) {
            if (starts.empty() && ends.empty())
                starts.push_back(0);
            ends.push_back(i);
        }
    }
    // A run without any window of signal is one region from its first scan to its last.
    if (starts.empty() && ends.empty() && scans > 0 && zero[0])
        starts.push_back(0);
    if (!starts.empty() && (ends.empty() || ends.back() < starts.back()))
        ends.push_back(scans - 1);
    if (starts.size() != ends.size())
        return false;
    for (std::size_t r = 0; r < starts.size(); ++r)
        regions.push_back({starts[r], ends[r]});
    return true;
}

// The row of the smoothing centre nearest to a scan (the first on ties).
std::size_t NearestCentre(const DoubleMatrix& relativeNoise, double scan)
{
    const std::size_t position = relativeNoise.cols() - 1;
    std::size_t best = 0;
    for (std::size_t row = 1; row < relativeNoise.rows(); ++row)
        if (std::fabs(relativeNoise(row, position) - scan) < std::fabs(relativeNoise(best, position) - scan))
            best = row;
    return best;
}

// Flags the m survivors with the largest values: the first m are the candidates; each later one
// strictly above the smallest candidate takes its place.
void FlagLargest(const std::vector<std::size_t>& survivors, const DoubleVector& values, std::size_t m,
                 std::vector<bool>& flagged)
{
    if (m == 0)
        return;
    std::vector<std::size_t> chosen(survivors.begin(), survivors.begin() + static_cast<std::ptrdiff_t>(m));
    const auto smallest = [&] {
        std::size_t at = 0;
        for (std::size_t k = 1; k < chosen.size(); ++k)
            if (values[chosen[k]] < values[chosen[at]])
                at = k;
        return at;
    };
    std::size_t low = smallest();
    for (std::size_t k = m; k < survivors.size(); ++k)
        if (values[survivors[k]] > values[chosen[low]]) {
            chosen[low] = survivors[k];
            low = smallest();
        }
    for (std::size_t position : chosen)
        flagged[position] = true;
}

// One channel's pass over a region: the selected scans and the fit they end with.
struct RegionFit {
    Scans selected;
    CentredFit fit;
};

class ChannelBaseline {
public:
    ChannelBaseline(const BaselineInputs& inputs, std::size_t channel, const CancelCheck& checkCancel)
        : in_(inputs), channel_(channel), checkCancel_(checkCancel),
          y_((*inputs.filtered).Column(channel))
    {
    }

    RegionFit FitRegion(const Region& region, bool first, double& noise)
    {
        if (checkCancel_)
            checkCancel_();
        const std::int32_t n = region.end - region.start + 1;
        const std::int16_t degree = BaselineRegionDegree(n, in_.meanPeakWidth);
        const double rel = Relative((region.start + region.end) / 2.0);
        RegionFit result;
        for (std::int32_t t = region.start; t <= region.end; ++t)
            result.selected.push_back(t);
        for (;;) {
            result.fit = FitCentred(result.selected, y_, degree);
            const std::size_t count = result.selected.size();
            DoubleVector residual(count);
            for (std::size_t i = 0; i < count; ++i)
                residual[i] = y_[static_cast<std::size_t>(result.selected[i])] - FitAtScan(result.fit, result.selected[i]);
            if (first) {
                double squares = 0.0;
                for (double t : residual)
                    squares += t * t;
                noise = squares / (static_cast<double>(count) - degree - 1.0) / (rel * rel);
            }
            std::vector<bool> flagged(count, false);
            std::vector<std::size_t> survivors;
            for (std::size_t i = 0; i < count; ++i) {
                flagged[i] = residual[i] > 3.0 * rel * std::sqrt(noise);
                if (!flagged[i])
                    survivors.push_back(i);
            }
            double meanSquare = 0.0;
            if (survivors.size() > 3) {
                Scans kept;
                for (std::size_t i : survivors)
                    kept.push_back(result.selected[i]);
                const CentredFit refit = FitCentred(kept, y_, degree);
                for (std::int32_t scan : kept) {
                    const double e = y_[static_cast<std::size_t>(scan)] - FitAtScan(refit, scan);
                    meanSquare += e * e;
                }
                meanSquare /= static_cast<double>(kept.size());
            }
            if (meanSquare > 2.0 * rel * rel * noise) {
                DoubleVector values(count);
                for (std::size_t i = 0; i < count; ++i)
                    values[i] = y_[static_cast<std::size_t>(result.selected[i])];
                FlagLargest(survivors, values, std::min<std::size_t>(survivors.size() / 2, 20), flagged);
            }
            if (std::find(flagged.begin(), flagged.end(), true) == flagged.end())
                return result;
            Scans remaining;
            for (std::size_t i = 0; i < count; ++i)
                if (!flagged[i])
                    remaining.push_back(result.selected[i]);
            result.selected = std::move(remaining);
            if (result.selected.size() < 3)
                return result;
        }
    }

    double Relative(double scan) const
    {
        return (*in_.relativeNoise)(NearestCentre(*in_.relativeNoise, scan), channel_);
    }

    double Value(std::int32_t scan) const { return y_[static_cast<std::size_t>(scan)]; }

private:
    const BaselineInputs& in_;
    std::size_t channel_;
    const CancelCheck& checkCancel_;
    DoubleVector y_;
};

} // namespace

std::int16_t BaselineRegionDegree(std::int32_t n, double meanPeakWidth)
{
    if (n > 100.0 * meanPeakWidth)
        return 4;
    if (n > 50.0 * meanPeakWidth)
        return 3;
    if (n > 25.0 * meanPeakWidth)
        return 2;
    return 1;
}

BaselineEstimate EstimateBaseline(const BaselineInputs& inputs, const StageLog& log, const CancelCheck& checkCancel)
{
    if (inputs.filtered == nullptr || inputs.relativeNoise == nullptr || inputs.windowRanks == nullptr ||
        inputs.rankWindow <= 0 || inputs.relativeNoise->rows() == 0 ||
        inputs.relativeNoise->cols() != inputs.filtered->cols() + 1)
        throw NumericError("EstimateBaseline: inputs do not fit together");
    const DoubleMatrix& filtered = *inputs.filtered;
    const auto scans = static_cast<std::int32_t>(filtered.rows());
    const std::size_t channels = filtered.cols();
    BaselineEstimate result;
    result.baseline = DoubleMatrix(filtered.rows(), channels);
    result.noise = DoubleVector(channels);
    result.averageLevel = DoubleVector(channels);

    log(0, "PreProcessing: EstimateBaseline: Find boundaries of zero rank regions.");
    std::vector<Region> regions;
    if (!FindRegions(scans, inputs.rankWindow, *inputs.windowRanks, regions)) {
        log(7, "PreProcessing: Internal error: Baseline region boundaries corrupted.");
        result.status = 8;
        return result;
    }
    if (regions.empty())
        throw NumericError("EstimateBaseline: the run has no scan without signal");

    for (std::size_t c = 0; c < channels; ++c) {
        const int channelNumber = static_cast<int>(c) + 1;
        log(3, platform::Format("PreProcessing: Estimating baseline for channel %d", channelNumber));
        ChannelBaseline channel(inputs, c, checkCancel);
        double& noise = result.noise[c];
        double weight = 0.0;
        Scans knots;
        RegionFit previous;
        for (std::size_t r = 0; r < regions.size(); ++r) {
            RegionFit region = channel.FitRegion(regions[r], r == 0, noise);
            const std::int16_t degree = BaselineRegionDegree(regions[r].end - regions[r].start + 1, inputs.meanPeakWidth);
            const double count = static_cast<double>(region.selected.size());
            if (2.0 * degree + 2.0 < count) {
                const double rel = channel.Relative((regions[r].start + regions[r].end) / 2.0);
                double squares = 0.0;
                for (std::int32_t scan : region.selected) {
                    const double e = channel.Value(scan) - FitAtScan(region.fit, scan);
                    squares += e * e;
                }
                const double variance = squares / (count - degree - 1.0) / (rel * rel);
                noise = r == 0 ? variance : (weight * noise + count * variance) / (weight + count);
                weight += count;
            }
            if (r > 0 && !previous.selected.empty() && !region.selected.empty()) {
                const std::int32_t last = previous.selected.back();
                const std::int32_t next = region.selected.front();
                const double a = FitAtScan(previous.fit, last);
                const double b = FitAtScan(region.fit, next);
                const std::int32_t gap = next - last - 1;
                const double rel2 = channel.Relative((last + next) / 2.0);
                for (std::int32_t k = 1; k <= gap; ++k) {
                    const double line = a + k * (b - a) / (gap + 1.0);
                    if (channel.Value(last + k) - line < 1.5 * rel2 * std::sqrt(noise))
                        knots.push_back(last + k);
                }
            }
            knots.insert(knots.end(), region.selected.begin(), region.selected.end());
            previous = std::move(region);
        }

        if (knots.empty() || knots.front() != 0)
            knots.insert(knots.begin(), 0);
        if (knots.back() != scans - 1)
            knots.push_back(scans - 1);
        std::int64_t pointer = 0, nonKnots = 0;
        for (std::int32_t t = 0; t < scans; ++t) {
            if (pointer < static_cast<std::int64_t>(knots.size()) && t < knots[static_cast<std::size_t>(pointer)])
                ++nonKnots;
            else
                ++pointer;
        }
        if (nonKnots != scans - static_cast<std::int64_t>(knots.size())) {
            log(7, "PreProcessing: Internal error: EstimateBaseline: bl_indx values out of order?");
            result.status = 8;
            return result;
        }

        IntVector x(knots.size());
        DoubleVector knotValues(knots.size());
        double level = 0.0;
        for (std::size_t i = 0; i < knots.size(); ++i) {
            x[i] = knots[i];
            knotValues[i] = channel.Value(knots[i]);
            level += knotValues[i];
        }
        level /= static_cast<double>(knots.size());
        if (noise > 16.0 * level) {
            log(4, platform::Format("PreProcessing: WARNING: Very high baseline noise in channel %d", channelNumber));
            log(7, "PreProcessing: ERROR! Filter functions could not be estimated");
            result.status = 3;
            return result;
        }
        if (noise > 5.0 * level)
            log(4, platform::Format("PreProcessing: WARNING: High baseline noise in channel %d", channelNumber));

        const double divisor = 3.0 * std::sqrt(level);
        double meanRelative = 0.0;
        for (std::size_t row = 0; row < inputs.relativeNoise->rows(); ++row)
            meanRelative += (*inputs.relativeNoise)(row, c);
        meanRelative /= static_cast<double>(inputs.relativeNoise->rows());
        double target = 0.8 * meanRelative * meanRelative * noise;
        double p = 0.005;
        log(1, platform::Format("PreProcessing: EstimateBaseline: channel: %d target resid %g initial smoothing parameter: %g",
                                channelNumber, target, p));

        DoubleMatrix workspace;
        SplineFit fit;
        const auto residual = [&](double parameter) {
            SmoothingSpline(x, knotValues, parameter, workspace, scans, fit, checkCancel);
            double squares = 0.0;
            for (std::size_t i = 0; i < knots.size(); ++i) {
                const double e = fit.fittedValues[i] - knotValues[i];
                squares += e * e;
            }
            return squares / static_cast<double>(knots.size());
        };
        double pLow = 0.0, eLow = 0.0, pHigh = 0.0, eHigh = 0.0;
        const double e0 = residual(p);
        if (e0 >= target) {
            pLow = p;
            eLow = e0;
            pHigh = 0.5;
            eHigh = residual(pHigh);
            if (eHigh > target)
                target = (eHigh + eLow) / 2.0;
        } else {
            double e = e0;
            for (;;) {
                pHigh = p;
                eHigh = e;
                p /= divisor;
                e = residual(p);
                if (e >= target || e <= 1.1 * eHigh)
                    break;
            }
            pLow = p;
            eLow = e;
        }
        const double loError = (eLow - target) / target;
        const double hiError = (eHigh - target) / target;
        const double pMid = (pLow + pHigh) / 2.0;
        const double midError = (residual(pMid) - target) / target;
        double pFinal = pMid + (pMid - pLow) * Sign(loError - hiError) * midError /
                                   std::sqrt(midError * midError - loError * hiError);
        // A bracket whose ends do not straddle the target leaves the step undefined: the middle stands.
        if (!std::isfinite(pFinal))
            pFinal = pMid;
        residual(pFinal);
        log(1, platform::Format("PreProcessing: EstimateBaseline: channel %d final smoothing parameter %f", channelNumber,
                                pFinal));

        for (std::size_t i = 0; i < knots.size(); ++i) {
            result.baseline.At(static_cast<std::size_t>(knots[i]), c) = fit.fittedValues[i];
            if (i + 1 < knots.size()) {
                const std::int32_t gap = knots[i + 1] - knots[i] - 1;
                for (std::int32_t k = 1; k <= gap; ++k)
                    result.baseline.At(static_cast<std::size_t>(knots[i] + k), c) =
                        fit.fittedValues[i] + k / (gap + 1.0) * (fit.fittedValues[i + 1] - fit.fittedValues[i]);
            }
        }
        const double threshold = 3.0 * std::sqrt(target);
        for (std::int32_t t = 2; t + 2 < scans; ++t) {
            const auto at = static_cast<std::size_t>(t);
            double mean5 = 0.0;
            for (std::int32_t k = t - 2; k <= t + 2; ++k)
                mean5 += channel.Value(k);
            mean5 /= 5.0;
            if (result.baseline.At(at, c) - threshold > channel.Value(t) && mean5 < result.baseline.At(at, c))
                result.baseline.At(at, c) = mean5;
        }

        noise = std::sqrt(noise);
        double average = 0.0;
        for (std::size_t t = 0; t < filtered.rows(); ++t)
            average += result.baseline.At(t, c);
        result.averageLevel[c] = average / static_cast<double>(filtered.rows());
        log(2, platform::Format("PreProcessing: channel %d average baseline level (RFU): %f", channelNumber,
                                result.averageLevel[c]));
        log(2, platform::Format("PreProcessing: channel %d raw data RMS noise (RFU): %f", channelNumber, noise));
    }
    return result;
}
