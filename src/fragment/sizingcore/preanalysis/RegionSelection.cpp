#include "fragment/sizingcore/preanalysis/RegionSelection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/base/Format.h"
#include "fragment/sizingcore/numerics/VectorHelpers.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"

namespace {

using Windows = std::vector<std::int32_t>;

double Median(const std::vector<double>& values)
{
    DoubleVector copy(values.size());
    std::copy(values.begin(), values.end(), copy.begin());
    return ::Median(copy);
}

double Mean(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double SampleSd(const std::vector<double>& values)
{
    const double mean = Mean(values);
    double squares = 0.0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

bool OverRangeIn(const DoubleMatrix& raw, std::size_t channel, std::int64_t first, std::int64_t last)
{
    const double threshold = OverRangeThreshold();
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(raw.rows()) - 1);
    for (std::int64_t t = first; t <= last; ++t)
        if (raw.At(static_cast<std::size_t>(t), channel) >= threshold)
            return true;
    return false;
}

std::vector<double> Strengths(const Windows& windows, const DoubleMatrix& eigenvalues)
{
    std::vector<double> strengths;
    for (std::int32_t window : windows)
        strengths.push_back(eigenvalues(static_cast<std::size_t>(window), 0));
    return strengths;
}

Windows ToWindows(const IntVector& vector) { return Windows(vector.begin(), vector.end()); }

IntVector ToVector(const Windows& windows)
{
    IntVector vector(windows.size());
    std::copy(windows.begin(), windows.end(), vector.begin());
    return vector;
}

// The statistics of the run's windows that place the range.
struct Levels {
    double zero = 0.0; // avg_rootsum_zero_ev
    double reference = 0.0;
    double signal = 0.0;
    double spread = 0.0;
    double high = 0.0;
    double low = 0.0;
};

// False when no window carries signal above the reference level.
bool RunLevels(const ShortVector& ranks, const std::vector<double>& rootsum, const DoubleMatrix& eigenvalues, int n,
               Levels& levels)
{
    const double maxRoot = *std::max_element(rootsum.begin(), rootsum.end());
    Windows zero;
    for (std::size_t k = 0; k < ranks.size(); ++k)
        if (ranks[k] == 0)
            zero.push_back(static_cast<std::int32_t>(k));
    while (zero.size() >= 2) {
        std::vector<double> values;
        for (std::int32_t k : zero)
            values.push_back(rootsum[static_cast<std::size_t>(k)]);
        const double mean = Mean(values);
        const double limit = mean + 8.0 * SampleSd(values);
        levels.zero = mean;
        Windows kept;
        for (std::int32_t k : zero)
            if (rootsum[static_cast<std::size_t>(k)] <= limit)
                kept.push_back(k);
        if (kept.size() == zero.size())
            break;
        zero = std::move(kept);
    }
    double sumSquares = 0.0;
    int partial = 0;
    for (std::size_t k = 0; k < ranks.size(); ++k)
        if (ranks[k] > 0 && ranks[k] < n && rootsum[k] > 5.0 * levels.zero) {
            double total = 0.0;
            for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c)
                total += eigenvalues(k, c);
            sumSquares += total;
            ++partial;
        }
    levels.reference = partial == 0 ? levels.zero : std::sqrt(sumSquares / partial);
    std::vector<double> signal;
    for (std::size_t k = 0; k < ranks.size(); ++k)
        if (ranks[k] > 0 && ranks[k] < n && rootsum[k] >= levels.reference)
            signal.push_back(rootsum[k]);
    if (signal.empty())
        return false;
    levels.signal = Mean(signal);
    levels.spread = signal.size() > 1 ? SampleSd(signal) : 0.0;
    levels.high = std::min(levels.signal + 6.0 * levels.spread, maxRoot);
    levels.low = 10.0 * levels.zero;
    if (levels.high / levels.low < 5.0)
        levels.low = 4.0 * levels.zero;
    while (levels.high / levels.low < 1.0)
        levels.low /= 2.0;
    return true;
}

struct Start {
    std::int32_t window = 0;
    std::int32_t first = -1;
    bool afterBig = false;
};

Start FindStart(const ShortVector& ranks, const std::vector<double>& rootsum, int n, const Levels& levels)
{
    const auto windows = static_cast<std::int32_t>(ranks.size());
    const auto rank = [&](std::int32_t k) { return ranks[static_cast<std::size_t>(k)]; };
    const auto root = [&](std::int32_t k) { return rootsum[static_cast<std::size_t>(k)]; };
    Start start;
    std::int32_t x = 0;
    for (;;) {
        if (x > windows - 6) {
            if (start.first == -1)
                start.first = 0;
            if (start.first > 0 && rank(start.first) == 1 && rank(start.first - 1) == 1)
                --start.first;
            start.window = start.first;
            return start;
        }
        if (rank(x) < 1 || root(x) <= levels.low) {
            ++x;
            continue;
        }
        if (start.first < 0)
            start.first = x;
        bool quiet = true;
        for (std::int32_t k = x; k <= x + 5; ++k)
            quiet = quiet && rank(k) < n && root(k) < levels.high;
        if (!quiet) {
            ++x;
            continue;
        }
        bool big = false;
        for (std::int32_t k = std::max(x - 10, 0); k <= x; ++k)
            big = big || root(k) >= levels.high || rank(k) >= n;
        if (!big) {
            start.window = x;
            return start;
        }
        start.afterBig = true;
        for (int step = 0; step < 10 && x >= 1; ++step) {
            const std::int32_t before = x - 1;
            if (root(before) >= levels.high || rank(before) > n || (rank(before) == n && root(before) >= levels.high / 3.0))
                break;
            x = before;
        }
        while (x + 4 < windows && rank(x + 1) <= 2 && root(x) < 3.0 * levels.low && root(x + 1) < 3.0 * levels.low &&
               root(x + 2) < 3.0 * levels.low && root(x + 3) < 3.0 * levels.low) {
            bool quietBefore = root(x) < levels.low;
            for (std::int32_t k = std::max(x - 2, 0); k < x; ++k)
                quietBefore = quietBefore && root(k) < levels.low;
            if (root(x) <= root(x + 1) && (root(x) <= root(x + 2) || quietBefore))
                break;
            ++x;
        }
        start.window = x;
        return start;
    }
}

std::int32_t CorrectStart(const ShortVector& ranks, const std::vector<double>& rootsum, int n, const Levels& levels,
                          const Start& found)
{
    const auto windows = static_cast<std::int32_t>(ranks.size());
    const auto rank = [&](std::int32_t k) { return ranks[static_cast<std::size_t>(k)]; };
    std::int32_t start = found.window;
    const std::int32_t first = found.first;
    if (start - first > 12)
        start = first + 3;
    std::int32_t lateStart = 0;
    if (!found.afterBig) {
        for (std::int32_t x = first; x < windows - 5; ++x) {
            bool loud = false;
            for (std::int32_t k = x; k <= x + 3; ++k)
                loud = loud || rootsum[static_cast<std::size_t>(k)] >= levels.high / 4.0;
            if (loud)
                break;
            bool fullRank = rank(x) > 4;
            for (std::int32_t k = x; k <= x + 4; ++k)
                fullRank = fullRank && rank(k) >= n;
            if (fullRank) {
                lateStart = x + 5;
                break;
            }
        }
    }
    if (first < start) {
        bool low = true;
        std::int32_t strong = 0, strongWindow = -1;
        for (std::int32_t k = first; k <= start; ++k) {
            low = low && rank(k) <= 2;
            if (rank(k) >= n - 1) {
                ++strong;
                strongWindow = k;
            }
        }
        if (low) {
            start = first;
        } else if (strong == 1 && strongWindow > 1 && first > 0 && rank(strongWindow - 1) < n - 1 &&
                   strongWindow + 1 < windows && rank(strongWindow + 1) < n - 1) {
            start = first;
        }
    }
    return std::max(start, std::max(lateStart, 4));
}

void DominantChannels(const DoubleMatrix& raw, std::int32_t w, const DoubleMatrix& eigenvalues, RegionSelection& result,
                      const CancelCheck& checkCancel)
{
    const std::size_t n = raw.cols();
    result.segmentChannels = IntVector(result.segmentWindows.size());
    for (std::size_t i = 0; i < result.segmentWindows.size(); ++i) {
        const auto window = static_cast<std::size_t>(result.segmentWindows[i]);
        double best = 0.0;
        for (std::size_t s = 0; s < n; ++s) {
            const std::size_t left = (s + n - 1) % n;
            DoubleMatrix subset(static_cast<std::size_t>(w), n - 1);
            for (std::size_t r = 0; r < static_cast<std::size_t>(w); ++r)
                for (std::size_t j = 0; j + 1 < n; ++j)
                    subset.At(r, j) = raw(window * static_cast<std::size_t>(w) + r, (s + j) % n);
            PseudoRank rank;
            if (!PseudoRankX(subset, 0.001, 0.0, true, rank, checkCancel))
                continue;
            const double drop = 1.0 - rank.eigenvalues[0] / eigenvalues(window, 0);
            if (drop > best) {
                best = drop;
                result.segmentChannels[i] = static_cast<std::int32_t>(left);
            }
        }
    }
}

} // namespace

void ScreenCandidateStrengths(IntVector& candidates, const DoubleMatrix& eigenvalues)
{
    if (candidates.size() <= 1)
        return;
    Windows kept = ToWindows(candidates);
    std::vector<double> y = Strengths(kept, eigenvalues);
    if (*std::max_element(y.begin(), y.end()) / *std::min_element(y.begin(), y.end()) <= 8.0)
        return;
    double median = Median(y);
    double mean = Mean(y);
    // Moves the kept windows below `limit` out, or the weakest one when none is below.
    const auto dropBelow = [&](double limit) {
        Windows next;
        for (std::int32_t window : kept)
            if (eigenvalues(static_cast<std::size_t>(window), 0) >= limit)
                next.push_back(window);
        if (next.size() == kept.size()) {
            const auto weakest = std::min_element(kept.begin(), kept.end(), [&](std::int32_t a, std::int32_t b) {
                return eigenvalues(static_cast<std::size_t>(a), 0) < eigenvalues(static_cast<std::size_t>(b), 0);
            });
            next.erase(next.begin() + (weakest - kept.begin()));
        }
        kept = std::move(next);
        y = Strengths(kept, eigenvalues);
        median = Median(y);
        mean = Mean(y);
    };
    if (mean / 2.0 > median) {
        Windows next;
        for (std::int32_t window : kept)
            if (eigenvalues(static_cast<std::size_t>(window), 0) >= median / 2.0)
                next.push_back(window);
        kept = std::move(next);
        y = Strengths(kept, eigenvalues);
        median = Median(y);
        mean = Mean(y);
        while (mean / 2.0 > median && kept.size() >= 13)
            dropBelow(median / 2.0);
    } else {
        while (kept.size() >= 13 &&
               *std::max_element(y.begin(), y.end()) / *std::min_element(y.begin(), y.end()) > 16.0) {
            if (1.25 * mean >= median) {
                dropBelow(median / 4.0);
            } else {
                const auto strongest = std::max_element(y.begin(), y.end()) - y.begin();
                kept.erase(kept.begin() + strongest);
                y = Strengths(kept, eigenvalues);
                median = Median(y);
                mean = Mean(y);
            }
        }
    }
    candidates = ToVector(kept);
}

void ThinCrowdedCandidates(IntVector& candidates, const DoubleMatrix& eigenvalues)
{
    const Windows all = ToWindows(candidates);
    if (all.size() <= 2 || all.back() <= all.front())
        return;
    const double first = all.front();
    const double span = all.back() - all.front();
    const double count = static_cast<double>(all.size());
    int m = 1;
    double per = count;
    double crowded = 1.0;
    std::vector<Windows> intervals;
    while (per > 2.0 || crowded > 0.5) {
        ++m;
        per = count / m;
        intervals.assign(static_cast<std::size_t>(m), {});
        for (std::int32_t window : all)
            for (int k = 0; k < m; ++k) {
                const double low = (first * m + k * span) / m;
                const double high = (first * m + (k + 1) * span) / m;
                if (low <= window && window < high)
                    intervals[static_cast<std::size_t>(k)].push_back(window);
            }
        int full = 0;
        for (const Windows& interval : intervals)
            full += interval.size() > 2 ? 1 : 0;
        crowded = static_cast<double>(full) / m;
    }
    Windows removed;
    for (const Windows& interval : intervals) {
        if (interval.size() < 2)
            continue;
        const std::vector<double> y = Strengths(interval, eigenvalues);
        std::size_t keep = 0;
        if (interval.size() > 2) {
            const double mean = Mean(y);
            for (std::size_t i = 1; i < y.size(); ++i)
                if (std::fabs(y[i] - mean) < std::fabs(y[keep] - mean))
                    keep = i;
        } else {
            keep = y[1] > y[0] ? 1 : 0;
        }
        for (std::size_t i = 0; i < interval.size(); ++i)
            if (i != keep)
                removed.push_back(interval[i]);
    }
    Windows kept;
    for (std::int32_t window : all)
        if (std::find(removed.begin(), removed.end(), window) == removed.end())
            kept.push_back(window);
    candidates = ToVector(kept);
}

RegionSelection SelectRegions(const DoubleMatrix& raw, std::int32_t w, ShortVector& ranks,
                              const DoubleMatrix& eigenvalues, bool reportOverrange, const StageLog& log,
                              const CancelCheck& checkCancel)
{
    const int n = static_cast<int>(raw.cols());
    const auto windows = static_cast<std::int32_t>(ranks.size());
    if (w <= 0 || eigenvalues.rows() != ranks.size() || eigenvalues.cols() != raw.cols() ||
        static_cast<std::int64_t>(windows) * w > static_cast<std::int64_t>(raw.rows()))
        throw NumericError("SelectRegions: rank map and data do not fit together");
    const auto rank = [&](std::int32_t k) -> std::int16_t& { return ranks[static_cast<std::size_t>(k)]; };
    const auto mark = static_cast<std::int16_t>(n + 1);
    RegionSelection result;

    bool noiseRegion = false;
    int zeroRun = 0;
    for (std::int32_t k = 1; k <= windows - 3; ++k) {
        if (checkCancel)
            checkCancel();
        for (std::size_t c = 0; c < raw.cols(); ++c)
            if (OverRangeIn(raw, c, static_cast<std::int64_t>(k) * w, static_cast<std::int64_t>(k) * w + w - 1)) {
                rank(k + 1) = rank(k) = rank(k - 1) = mark;
            }
        if (k > 1 && rank(k) >= n && rank(k - 2) >= n)
            rank(k - 1) = std::max(rank(k), rank(k - 2));
        if (!noiseRegion) {
            zeroRun = rank(k) == 0 ? zeroRun + 1 : 0;
            noiseRegion = zeroRun > 2;
        }
    }
    const auto excessiveNoise = [&] {
        log(7, "PreProcessing: ERROR! Data cannot be analyzed.  Probably excessive noise.");
        result.status = 3;
        return result;
    };
    if (!noiseRegion)
        return excessiveNoise();
    if (windows >= 4 && rank(windows - 4) >= n)
        for (std::int32_t k = windows - 3; k < windows; ++k)
            rank(k) = rank(windows - 4);

    Windows candidates;
    for (std::int32_t k = 2; k < windows; ++k) {
        if (rank(k) <= 0 || rank(k - 2) > n || rank(k - 1) > n || rank(k) > n)
            continue;
        if ((k + 1 < windows && rank(k + 1) > n) || (k + 2 < windows && rank(k + 2) > n))
            continue;
        const auto row = static_cast<std::size_t>(k);
        if (eigenvalues(row, 0) / eigenvalues(row, static_cast<std::size_t>(n - 1)) > 20.0)
            candidates.push_back(k);
    }
    log(1, platform::Format("PreProcessing: Identified %d candidate data segments.", static_cast<int>(candidates.size())));
    if (candidates.empty()) {
        log(7, "PreProcessing: Data appears to be from blank run; no significant spectral information found.");
        result.status = 2;
        return result;
    }

    std::vector<double> rootsum(static_cast<std::size_t>(windows));
    for (std::size_t k = 0; k < rootsum.size(); ++k) {
        double total = 0.0;
        for (std::size_t c = 0; c < raw.cols(); ++c)
            total += eigenvalues(k, c);
        rootsum[k] = std::sqrt(total);
    }
    Levels levels;
    if (!RunLevels(ranks, rootsum, eigenvalues, n, levels))
        return excessiveNoise();
    log(1, platform::Format("PreProcessing: SelectRegions: avg_rootsum_zero_ev: %.6g", levels.zero));
    log(1, platform::Format("PreProcessing: SelectRegions: zero_ev_ref: %.6g", levels.reference));
    log(1, platform::Format("PreProcessing: SelectRegions: avg_rootsum_ev: %.6g", levels.signal));
    log(1, platform::Format("PreProcessing: SelectRegions: std_rootsum_ev: %.6g", levels.spread));
    log(1, platform::Format("PreProcessing: SelectRegions: hi_lim_rrms_ev: %.6g", levels.high));
    log(1, platform::Format("PreProcessing: SelectRegions: lo_lim_rrms_ev: %.6g", levels.low));

    const Start found = FindStart(ranks, rootsum, n, levels);
    const std::int32_t start = CorrectStart(ranks, rootsum, n, levels, found);
    result.firstSignalWindow = found.first;
    std::int32_t last = windows - 1;
    while (last > 0 && rank(last) == 0)
        --last;
    const std::int32_t end = std::min(last + 3, windows - 1);

    if (start < candidates.back())
        candidates.erase(candidates.begin(), std::lower_bound(candidates.begin(), candidates.end(), start));
    result.analysisStart = std::max(w * (start + 1) - w / 2 - 1, 0);
    result.analysisStop = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(w) * (end + 1) + (3 * w) / 2 - 1,
                               static_cast<std::int64_t>(raw.rows()) - 1));
    log(2, platform::Format("PreProcessing: Data analysis range: %d to %d", result.analysisStart, result.analysisStop));

    Windows spectral = candidates;
    while (!spectral.empty()) {
        bool markedBefore = false;
        for (std::int32_t k = std::max(spectral.front() - 4, 0); k < spectral.front(); ++k)
            markedBefore = markedBefore || rank(k) > n;
        if (!markedBefore)
            break;
        spectral.erase(spectral.begin());
    }
    result.spectralWindows = ToVector(spectral);
    while (candidates.size() > 1 && candidates.back() >= windows - 4)
        candidates.pop_back();

    result.segmentWindows = ToVector(candidates);
    ScreenCandidateStrengths(result.segmentWindows, eigenvalues);
    ThinCrowdedCandidates(result.segmentWindows, eigenvalues);
    DominantChannels(raw, w, eigenvalues, result, checkCancel);

    result.overrange.assign(raw.cols(), false);
    if (reportOverrange && !result.segmentWindows.empty() && result.firstSignalWindow > 0) {
        for (std::size_t p = 0; p < raw.cols(); ++p) {
            const int channel = static_cast<int>(p) + 1;
            if (OverRangeIn(raw, p, result.analysisStart, result.analysisStop)) {
                log(4, platform::Format("PreProcessing: WARNING: overrange signal detected in channel %d", channel));
                result.overrange[p] = true;
            } else if (OverRangeIn(raw, p, static_cast<std::int64_t>(w) * (result.firstSignalWindow - 1),
                                   result.analysisStart)) {
                log(4, platform::Format("PreProcessing: WARNING: early overrange signal detected in channel %d", channel));
                result.overrange[p] = true;
            }
        }
    }
    return result;
}
