#include "fragment/sizingcore/preanalysis/PseudoRank.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fragment/sizingcore/numerics/IncompleteBeta.h"
#include "fragment/sizingcore/numerics/LinearAlgebra.h"

namespace {

constexpr double kNoiseEigenvalues[100][4] = {
#include "fragment/sizingcore/preanalysis/NoiseEigenvalueTable.inc"
};

// Upper tail of the F distribution with (nu1, nu2) degrees of freedom.
double FUpperTail(double f, double nu1, double nu2)
{
    return IncompleteBeta(nu2 / (nu2 + nu1 * f), nu2 / 2.0, nu1 / 2.0);
}

DoubleMatrix Rows(const DoubleMatrix& data, std::size_t first, std::size_t count, bool absolute)
{
    DoubleMatrix rows(count, data.cols());
    for (std::size_t r = 0; r < count; ++r)
        for (std::size_t c = 0; c < data.cols(); ++c) {
            const double value = data(first + r, c);
            rows.At(r, c) = absolute ? std::fabs(value) : value;
        }
    return rows;
}

} // namespace

double NoiseEigenvalue(int a, int b)
{
    if (a < 0 || a >= 100 || b < 0 || b >= 4)
        throw NumericError("Noise eigenvalue table index (" + std::to_string(a) + ", " + std::to_string(b) +
                           ") out of range");
    return kNoiseEigenvalues[a][b];
}

bool PseudoRankX(const DoubleMatrix& window, double alpha, double noiseReference, bool takeRoots,
                 PseudoRank& result, const CancelCheck& checkCancel)
{
    if (checkCancel)
        checkCancel();
    const std::size_t n = window.cols();
    const std::size_t r = window.rows();
    if (n < 2 || n > 4 || r < n + 1 || r > 101)
        throw NumericError("PseudoRankX: " + std::to_string(r) + " x " + std::to_string(n) +
                           " window outside the noise table");

    DoubleMatrix x = window;
    for (std::size_t c = 0; c < n; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < r; ++i) {
            if (takeRoots)
                x.At(i, c) = std::sqrt(x.At(i, c));
            sum += x.At(i, c);
        }
        const double mean = sum / static_cast<double>(r);
        for (std::size_t i = 0; i < r; ++i)
            x.At(i, c) -= mean;
    }
    DoubleMatrix scatter(n, n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b <= a; ++b) {
            double sum = 0.0;
            for (std::size_t i = 0; i < r; ++i)
                sum += x.At(i, a) * x.At(i, b);
            scatter.At(a, b) = sum;
            scatter.At(b, a) = sum;
        }
    bool failed = false;
    DoubleVector ascending = SymmetricEigenvalues(scatter, failed);
    if (failed)
        return false;

    DoubleVector lambda(n);
    for (std::size_t i = 0; i < n; ++i)
        lambda[i] = std::fabs(ascending[i]);
    std::sort(lambda.begin(), lambda.end(), [](double a, double b) { return a > b; });
    result.eigenvalues = lambda;
    if (lambda[n - 1] == 0.0) {
        result.rank = static_cast<std::int16_t>(n);
        return true;
    }

    const int points = static_cast<int>(r);
    const int channels = static_cast<int>(n);
    std::int16_t rank = 0;
    bool accepted = false;
    for (int j = 1; j <= channels - 1; ++j) {
        const double t = NoiseEigenvalue(points - 1 - j, channels - j);
        const double nu1 = std::trunc(t);
        const double nu2 = std::max(1.0, std::trunc((points - j) * (channels - j + 1) - t));
        double rest = 0.0;
        for (int k = j; k < channels; ++k)
            rest += lambda[k];
        const double f = lambda[j - 1] / rest * (nu2 / nu1);
        const double p = FUpperTail(f, nu1, nu2);
        bool gapFree = true;
        for (int k = j - 1; k <= channels - 2; ++k)
            if (lambda[k] / lambda[k + 1] >= 100.0)
                gapFree = false;
        if (p >= alpha && gapFree) {
            rank = static_cast<std::int16_t>(j - 1);
            accepted = true;
            break;
        }
        rank = static_cast<std::int16_t>(j);
    }
    if (!accepted && noiseReference != 0.0) {
        const double nu = std::trunc(NoiseEigenvalue(points - channels - 1, 0));
        const double f = lambda[n - 1] / noiseReference;
        if (FUpperTail(f, nu, nu) < alpha)
            rank = static_cast<std::int16_t>(n);
    }
    result.rank = rank;
    return true;
}

WindowedRankMap EstimateWindowedPseudorank(const DoubleMatrix& data, std::int32_t windowLength,
                                           const CancelCheck& checkCancel)
{
    if (windowLength <= 0)
        throw NumericError("Rank map window length must be positive");
    WindowedRankMap map;
    map.windowCount = static_cast<std::int32_t>(data.rows() / static_cast<std::size_t>(windowLength));
    map.ranks = ShortVector(static_cast<std::size_t>(map.windowCount));
    map.eigenvalues = DoubleMatrix(static_cast<std::size_t>(map.windowCount), data.cols());
    double noiseReference = 0.0;
    double zeroRankCount = 0.0;
    for (std::int32_t k = 0; k < map.windowCount; ++k) {
        const DoubleMatrix window = Rows(data, static_cast<std::size_t>(k) * windowLength, windowLength, false);
        PseudoRank result;
        if (!PseudoRankX(window, 0.001, noiseReference, true, result, checkCancel)) {
            map.failedWindow = k;
            return map;
        }
        map.ranks[k] = result.rank;
        map.eigenvalues.Row(k).Assign(result.eigenvalues.View());
        if (result.rank == 0) {
            noiseReference = (zeroRankCount * noiseReference + result.eigenvalues[data.cols() - 1]) /
                             (zeroRankCount + 1.0);
            zeroRankCount += 1.0;
        }
    }
    return map;
}

bool rtp(const DoubleMatrix& block, std::int32_t w, double significance, ShortVector& ranks,
         const CancelCheck& checkCancel)
{
    const std::int64_t count = static_cast<std::int64_t>(block.rows()) - w + 1;
    if (w <= 0 || count <= 0) {
        ranks = ShortVector(1);
        return true;
    }
    ShortVector resized(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < std::min(resized.size(), ranks.size()); ++i)
        resized[i] = ranks[i];
    ranks = resized;
    double noiseEigenvalue = 0.0;
    double zeroRankCount = 0.0;
    for (std::int64_t p = 0; p < count; ++p) {
        PseudoRank result;
        if (!PseudoRankX(Rows(block, static_cast<std::size_t>(p), static_cast<std::size_t>(w), true), significance,
                         noiseEigenvalue, false, result, checkCancel))
            return false;
        ranks[static_cast<std::size_t>(p)] = result.rank;
        if (result.rank == 0) {
            noiseEigenvalue = (zeroRankCount * noiseEigenvalue + result.eigenvalues[block.cols() - 1]) /
                              (zeroRankCount + 1.0);
            zeroRankCount += 1.0;
        }
    }
    return true;
}
