#include "fragment/sizingcore/preanalysis/FilterEstimate.h"

#include <cmath>
#include <vector>

#include "platform/base/Format.h"
#include "fragment/sizingcore/numerics/Fourier.h"
#include "fragment/sizingcore/numerics/LinearAlgebra.h"
#include "fragment/sizingcore/numerics/PhiAmoeba.h"
#include "fragment/sizingcore/preanalysis/FilterResponse.h"

namespace {

constexpr double kNoiseBand = 0.125;
constexpr double kDefaultWidth = 2.67;
constexpr double kFitTolerance = 0.01;

void LogPhi(const StageLog& log, const char* format, const DoubleVector& phi)
{
    log(0, platform::Format(format, phi[0], phi[1], phi[2]));
}

// The simplex fit of the model spectrum to the log powers of bins 1..N; the start itself when the
// fit gives up.
DoubleVector FitModel(const DoubleVector& frequencies, const DoubleVector& logPower, double total, double p0,
                      const DoubleVector& start)
{
    PhiAmoeba fit(3, frequencies, logPower, total, p0);
    fit.StartPoint() = start;
    DoubleVector result = start;
    if (fit.Solve(kFitTolerance))
        result = fit.StartPoint();
    for (double& value : result)
        value = std::fabs(value);
    return result;
}

} // namespace

bool EstimatePhi(const DoubleVector& segment, DoubleVector& phi, const StageLog& log, const CancelCheck& checkCancel)
{
    if (checkCancel)
        checkCancel();
    const std::size_t n = segment.size();
    if (n < 8 || (n & (n - 1)) != 0) {
        log(7, "PreProcessing: Internal error: EstimatePhi: length of data vector is not power of 2");
        return false;
    }
    const std::size_t m = 2 * n;
    DoubleVector mirrored(m);
    for (std::size_t i = 0; i < n; ++i)
        mirrored[i] = segment[i];
    mirrored[n] = (segment[n - 2] + segment[n - 1]) / 2.0;
    for (std::size_t i = 1; i + 1 < n; ++i)
        mirrored[n + i] = segment[n - 1 - i];
    mirrored[m - 1] = (segment[0] + segment[1]) / 2.0;

    const ComplexVector transform = RealFft(mirrored);
    DoubleVector power(n + 1);
    for (std::size_t k = 0; k <= n; ++k) {
        const double magnitude = std::norm(transform[k] / static_cast<double>(m));
        power[k] = k == 0 ? magnitude : 4.0 * magnitude;
    }
    const auto lo = static_cast<std::size_t>(std::floor((1.0 - kNoiseBand) * static_cast<double>(n)));
    double noise = 0.0;
    for (std::size_t k = lo; k < n; ++k)
        noise += power[k];
    noise /= static_cast<double>(n - lo);
    power[n] = noise;

    std::size_t edge = lo + 1;
    double count = std::floor(kNoiseBand * static_cast<double>(n)) + 1.0;
    double running = noise;
    while (running <= noise && edge > 3) {
        running = (count * running + power[edge - 2]) / (count + 1.0);
        count += 1.0;
        --edge;
    }
    const auto frequency = [m](std::size_t k) { return static_cast<double>(k) / static_cast<double>(m); };
    std::vector<std::size_t> signal;
    for (std::size_t k = 1; k < edge; ++k)
        if (power[k] > noise)
            signal.push_back(k);
    if (signal.size() < 3) {
        phi = DoubleVector{0.0, kDefaultWidth, 0.0};
        LogPhi(log, "PreProcessing: EstimatePhi: Final filter parameter values:  %.8g %.8g %.8g", phi);
        return true;
    }

    DoubleMatrix design(signal.size(), 2);
    DoubleVector excess(signal.size());
    double signalLogMean = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double f = frequency(signal[i]);
        design.At(i, 0) = f * f;
        design.At(i, 1) = 1.0;
        excess[i] = std::log(power[signal[i]] - noise);
        signalLogMean += excess[i];
    }
    signalLogMean /= static_cast<double>(signal.size());
    double slope = SolveLeastSquares(design, excess)[0];
    if (slope > 0.0) {
        double bandLogSum = 0.0;
        int band = 0;
        for (std::size_t k = edge; k <= n; ++k)
            if (power[k] > noise) {
                bandLogSum += std::log(power[k] - noise);
                ++band;
            }
        if (band > 0)
            slope = -0.25 * (signalLogMean - bandLogSum / band);
        if (slope > 0.0)
            slope = -kDefaultWidth;
    }
    const double guessWidth = std::sqrt(-slope);
    phi = DoubleVector{0.5 * guessWidth, guessWidth, std::sqrt(noise)};
    LogPhi(log, "PreProcessing: EstimatePhi: Initial filter parameter guess: %.8g %.8g %.8g", phi);

    DoubleVector frequencies(n), logPower(n);
    double total = 0.0;
    for (std::size_t k = 1; k <= n; ++k) {
        frequencies[k - 1] = frequency(k);
        logPower[k - 1] = std::log(power[k]);
        total += power[k];
    }
    phi = FitModel(frequencies, logPower, total, power[0], phi);
    if (phi[1] > 4.0 * guessWidth)
        phi[1] = guessWidth;
    LogPhi(log, "PreProcessing: EstimatePhi: First filter parameter values:  %.8g %.8g %.8g", phi);

    DoubleVector model(n + 1);
    double modelSum = 0.0;
    for (std::size_t k = 0; k <= n; ++k) {
        model[k] = FilterModelPower(phi[0], phi[1], frequency(k)) + phi[2] * phi[2] / power[0];
        modelSum += model[k];
    }
    double squares = 0.0;
    for (std::size_t k = 0; k <= n; ++k)
        model[k] *= total / modelSum;
    for (std::size_t k = 1; k <= n; ++k) {
        const double d = logPower[k - 1] - std::log(model[k]);
        squares += d * d;
    }
    const double rms = std::sqrt(squares / static_cast<double>(n));
    bool changed = false;
    for (std::size_t k = 1; k <= n; ++k)
        if (std::fabs(std::log(model[k]) - logPower[k - 1]) > 2.0 * rms) {
            total += model[k] - power[k];
            power[k] = model[k];
            logPower[k - 1] = std::log(model[k]);
            changed = true;
        }
    if (checkCancel)
        checkCancel();
    if (changed) {
        const DoubleVector first = phi;
        phi = FitModel(frequencies, logPower, total, power[0], first);
        LogPhi(log, "PreProcessing: EstimatePhi: Second filter parameter values: %.8g %.8g %.8g", phi);
        if (phi[0] > 2.0 * first[0])
            phi[0] = first[0];
        if (phi[1] > 2.0 * first[1])
            phi[1] = first[1];
        if (phi[2] < 0.5 * first[2])
            phi[2] = first[2];
    }

    if (phi[1] < kDefaultWidth)
        phi[1] = kDefaultWidth;
    else if (phi[1] > static_cast<double>(n))
        phi = DoubleVector{0.0, kDefaultWidth, 0.0};
    phi[0] = std::min(std::max(phi[0], 0.1 * phi[1]), 0.75 * phi[1]);
    LogPhi(log, "PreProcessing: EstimatePhi: Final filter parameter values:  %.8g %.8g %.8g", phi);
    return true;
}
