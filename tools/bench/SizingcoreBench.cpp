// The stages of the pre-analysis on whole fragsim runs of 8k and 24k scans, one sample per
// iteration on one thread; items per second is samples per second per core. Benchmark seeds
// (9001 and up) are disjoint from the test seeds.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"
#include "fragment/sizingcore/preanalysis/DataSmoothing.h"
#include "fragment/sizingcore/preanalysis/FilterEstimate.h"
#include "fragment/sizingcore/preanalysis/FilterResponse.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragment/sizingcore/preanalysis/RegionSelection.h"
#include "fragment/sizingcore/preanalysis/SmoothingLayout.h"
#include "fragment/sizingcore/preanalysis/SmoothingSpline.h"
#include "fragsim/FragmentModel.h"

namespace {

const DoubleMatrix& RawRun(std::int32_t scans)
{
    static std::map<std::int32_t, DoubleMatrix> runs;
    auto found = runs.find(scans);
    if (found == runs.end()) {
        const fragsim::Run run = fragsim::Simulate(fragsim::Preset("realistic", 9001, scans));
        DoubleMatrix data(static_cast<std::size_t>(scans), 4);
        for (std::size_t c = 0; c < 4; ++c)
            for (std::size_t t = 0; t < data.rows(); ++t)
                data.At(t, c) = run.data[c][t];
        found = runs.emplace(scans, std::move(data)).first;
    }
    return found->second;
}

void PulsePairCorrection(benchmark::State& state)
{
    const DoubleMatrix& raw = RawRun(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        DoubleMatrix corrected = raw;
        for (std::size_t i = 0; i < corrected.rows(); ++i)
            for (std::size_t c = 0; c < corrected.cols(); ++c)
                corrected.At(i, c) = CorrectPulsePair(corrected.At(i, c));
        benchmark::DoNotOptimize(corrected.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void RankMapOfRun(benchmark::State& state)
{
    const DoubleMatrix& raw = RawRun(static_cast<std::int32_t>(state.range(0)));
    const auto window = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        const auto map = EstimateWindowedPseudorank(raw, window, {});
        benchmark::DoNotOptimize(map.ranks.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The filter responses of every smoothing centre and channel of a run.
void CenterFilterResponses(benchmark::State& state)
{
    const auto scans = static_cast<std::int32_t>(state.range(0));
    SmoothingLayout layout;
    if (!LaySmoothingCenters(64, scans, scans / 8, scans - scans / 8, layout)) {
        state.SkipWithError("no layout");
        return;
    }
    const double delays[4] = {0.046875, 0.015625, -0.015625, -0.046875};
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t k = 0; k < layout.centers.size(); ++k)
            for (double delay : delays) {
                double gain = 0.0;
                const ComplexVector response = FilterResponse({2.0, 6.0, 0.001}, delay, layout.blockLength, gain);
                total += gain + response[1].real();
            }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline spline search of one channel: a set-up and twelve evaluations over knots at
// three of every four scans.
void BaselineSpline(benchmark::State& state)
{
    const DoubleMatrix& raw = RawRun(static_cast<std::int32_t>(state.range(0)));
    IntVector x;
    DoubleVector y;
    std::vector<std::int32_t> scans;
    std::vector<double> values;
    for (std::size_t t = 0; t < raw.rows(); ++t)
        if (t % 4 != 3) {
            scans.push_back(static_cast<std::int32_t>(t));
            values.push_back(raw.At(t, 0));
        }
    x = IntVector(scans.size());
    y = DoubleVector(values.size());
    for (std::size_t i = 0; i < scans.size(); ++i) {
        x[i] = scans[i];
        y[i] = values[i];
    }
    for (auto _ : state) {
        DoubleMatrix workspace;
        SplineFit fit;
        double p = 0.5;
        for (int i = 0; i < 12; ++i, p /= 3.0)
            SmoothingSpline(x, y, p, workspace, static_cast<std::int32_t>(raw.rows()), fit, {});
        benchmark::DoNotOptimize(fit.fittedValues.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The signal stages one after the other, as a run takes them: pulse-pair correction, rank map,
// region selection, a filter estimate per segment, smoothing, baseline.
void SignalStages(benchmark::State& state)
{
    const DoubleMatrix& raw = RawRun(static_cast<std::int32_t>(state.range(0)));
    const StageLog quiet = [](std::int32_t, const std::string&) {};
    const std::int32_t window = 22;
    const std::int32_t fft = 64;
    for (auto _ : state) {
        DoubleMatrix data = raw;
        for (std::size_t i = 0; i < data.rows(); ++i)
            for (std::size_t c = 0; c < data.cols(); ++c)
                data.At(i, c) = CorrectPulsePair(data.At(i, c));
        WindowedRankMap map = EstimateWindowedPseudorank(data, window, {});
        const RegionSelection regions = SelectRegions(data, window, map.ranks, map.eigenvalues, false, quiet, {});
        if (regions.status != 0) {
            state.SkipWithError("the run was not analysable");
            return;
        }
        const std::size_t segments = regions.segmentWindows.size();
        IntVector centres(segments);
        DoubleMatrix parameters(segments, 3);
        for (std::size_t i = 0; i < segments; ++i) {
            centres[i] = window / 2 - 1 + regions.segmentWindows[i] * window;
            const std::size_t first = static_cast<std::size_t>(std::max(0, centres[i] + 1 - fft / 2));
            DoubleVector segment(fft), phi;
            for (std::size_t j = 0; j < static_cast<std::size_t>(fft); ++j)
                segment[j] = data(std::min(first + j, data.rows() - 1),
                                  static_cast<std::size_t>(regions.segmentChannels[i]));
            EstimatePhi(segment, phi, quiet, {});
            parameters.Row(i).Assign(phi.View());
        }
        const SmoothedData smoothed =
            SmoothData({&data, fft, regions.analysisStart, regions.analysisStop, &centres, &parameters}, quiet, {});
        BaselineInputs inputs{window, &map.ranks, &smoothed.filtered, &smoothed.relativeNoise, smoothed.meanPhi1};
        const BaselineEstimate baseline = EstimateBaseline(inputs, quiet, {});
        benchmark::DoNotOptimize(baseline.noise.data());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(PulsePairCorrection)->Arg(8000)->Arg(24000);
BENCHMARK(RankMapOfRun)->Args({8000, 22})->Args({24000, 22})->Args({24000, 58});
BENCHMARK(CenterFilterResponses)->Arg(8000)->Arg(24000);
BENCHMARK(BaselineSpline)->Arg(8000)->Arg(24000);
BENCHMARK(SignalStages)->Arg(8000)->Arg(24000)->Unit(benchmark::kMillisecond);
