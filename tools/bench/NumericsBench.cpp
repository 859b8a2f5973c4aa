// The shared numerics of the fragment analysis: polynomial fit, pseudo-inverse, incomplete beta
// and the Gaussian-sum fit on fixed inputs. NumpyRatios times our routine and numpy/scipy on the
// same inputs in the same run and reports both times and their ratio (ours / peer).
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "fragment/sizingcore/numerics/GaussianSumFit.h"
#include "fragment/sizingcore/numerics/IncompleteBeta.h"
#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/numerics/PseudoInverse.h"
#include "fragment/sizingcore/numerics/tests/NumericsPeer.h"

namespace {

struct Inputs {
    DoubleVector x, y;
    DoubleMatrix a;
    std::vector<double> triples;
    DoubleVector peakX, peakY;
};

const Inputs& Fixed()
{
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 engine(101);
        std::normal_distribution<double> noise(0.0, 0.5);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        in.x.Resize(1000);
        in.y.Resize(1000);
        for (std::size_t i = 0; i < 1000; ++i) {
            in.x[i] = 0.01 * double(i);
            in.y[i] = 0.2 * std::pow(in.x[i], 3) - in.x[i] + 3.0 + noise(engine);
        }
        in.a = DoubleMatrix(60, 20);
        for (std::size_t i = 0; i < 60; ++i)
            for (std::size_t j = 0; j < 20; ++j)
                in.a.At(i, j) = uniform(engine);
        for (double a : {0.5, 1.0, 2.0, 3.5, 8.0, 20.0})
            for (double b : {0.5, 1.0, 2.5, 6.0, 15.0})
                for (double x : {1e-6, 0.01, 0.2, 0.45, 0.5, 0.73, 0.99})
                    in.triples.insert(in.triples.end(), {a, b, x});
        in.peakX.Resize(38);
        in.peakY.Resize(38);
        for (std::size_t i = 0; i < 38; ++i) {
            const double x = 100.0 + double(i);
            in.peakX[i] = x;
            in.peakY[i] = 1500 * std::exp(-std::pow((x - 110) / 3.5, 2)) +
                          900 * std::exp(-std::pow((x - 120) / 3.5, 2)) +
                          600 * std::exp(-std::pow((x - 130) / 3.5, 2)) + 20 * noise(engine);
        }
        return in;
    }();
    return inputs;
}

void PolyFitCubic()
{
    benchmark::DoNotOptimize(polyfit(Fixed().x, Fixed().y, 3));
}

void PseudoInverse60x20()
{
    benchmark::DoNotOptimize(PseudoInverse(Fixed().a));
}

void IncompleteBetaTable()
{
    const std::vector<double>& t = Fixed().triples;
    double sum = 0.0;
    for (std::size_t i = 0; i < t.size(); i += 3)
        sum += IncompleteBeta(t[i + 2], t[i], t[i + 1]);
    benchmark::DoNotOptimize(sum);
}

void BM_PolyFit(benchmark::State& state)
{
    for (auto _ : state)
        PolyFitCubic();
}
BENCHMARK(BM_PolyFit);

void BM_PseudoInverse(benchmark::State& state)
{
    for (auto _ : state)
        PseudoInverse60x20();
}
BENCHMARK(BM_PseudoInverse);

void BM_IncompleteBeta(benchmark::State& state)
{
    for (auto _ : state)
        IncompleteBetaTable();
}
BENCHMARK(BM_IncompleteBeta);

void BM_GaussianSumFitThreePeaks(benchmark::State& state)
{
    const std::vector<PeakStartRecord> starts{{1300, 109, 3.2, 14}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}};
    for (auto _ : state) {
        GaussianSumFit fit(state.range(0) != 0);
        benchmark::DoNotOptimize(fit.Fit(Fixed().peakX, Fixed().peakY, starts, 20.0));
    }
}
BENCHMARK(BM_GaussianSumFitThreePeaks)->Arg(0)->Arg(1);

// Mean seconds of one call, over about a tenth of a second.
double SecondsPerCall(void (*call)())
{
    call();
    using Clock = std::chrono::steady_clock;
    std::size_t calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        call();
        ++calls;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(100));
    return std::chrono::duration<double>(now - start).count() / double(calls);
}

void BM_NumpyRatios(benchmark::State& state)
{
    if (!numerics_peer::Available()) {
        state.SkipWithError("/usr/bin/python3 with numpy and scipy is not installed");
        return;
    }
    const Inputs& in = Fixed();
    std::vector<double> polyInput{3, double(in.x.size())};
    polyInput.insert(polyInput.end(), in.x.begin(), in.x.end());
    polyInput.insert(polyInput.end(), in.y.begin(), in.y.end());
    std::vector<double> matrixInput{double(in.a.rows()), double(in.a.cols())};
    matrixInput.insert(matrixInput.end(), in.a.data(), in.a.data() + in.a.rows() * in.a.cols());
    struct Pair {
        const char* name;
        void (*ours)();
        const char* command;
        const std::vector<double>* input;
    };
    const Pair pairs[] = {{"polyfit", &PolyFitCubic, "polyfit", &polyInput},
                          {"pinv", &PseudoInverse60x20, "pinv", &matrixInput},
                          {"betainc", &IncompleteBetaTable, "betainc", &in.triples}};
    for (auto _ : state) {
        for (const Pair& pair : pairs) {
            const double ours = SecondsPerCall(pair.ours);
            const auto peer = numerics_peer::Run(pair.command, *pair.input, true);
            if (peer.empty() || peer[0].empty()) {
                state.SkipWithError("the numerics peer failed");
                return;
            }
            const std::string name(pair.name);
            state.counters[name + "_us"] = ours * 1e6;
            state.counters[name + "_peer_us"] = peer[0][0] * 1e6;
            state.counters[name + "_ratio"] = ours / peer[0][0];
        }
    }
}
BENCHMARK(BM_NumpyRatios)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
