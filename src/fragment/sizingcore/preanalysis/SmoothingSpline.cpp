#include "fragment/sizingcore/preanalysis/SmoothingSpline.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Symmetric pentadiagonal system, row i: diagonal d[i], d1[i] at (i, i+1), d2[i] at (i, i+2).
// Gaussian elimination without pivoting over the five bands, then back substitution.
DoubleVector SolvePentadiagonal(const DoubleVector& d, const DoubleVector& d1, const DoubleVector& d2,
                                const DoubleVector& rhs)
{
    const std::size_t m = d.size();
    // band[i][k] holds element (i, i + k - 2).
    std::vector<std::array<double, 5>> band(m);
    for (std::size_t i = 0; i < m; ++i) {
        band[i] = {0.0, 0.0, d[i], d1[i], d2[i]};
        if (i >= 1)
            band[i][1] = d1[i - 1];
        if (i >= 2)
            band[i][0] = d2[i - 2];
    }
    DoubleVector b = rhs;
    for (std::size_t i = 0; i < m; ++i) {
        const double pivot = band[i][2];
        for (std::size_t below = 1; below <= 2 && i + below < m; ++below) {
            const std::size_t k = i + below;
            const double factor = band[k][2 - below] / pivot;
            for (std::size_t c = 0; c <= 2; ++c)
                band[k][2 - below + c] -= factor * band[i][2 + c];
            b[k] -= factor * b[i];
        }
    }
    DoubleVector u(m);
    for (std::size_t i = m; i-- > 0;) {
        double value = b[i];
        if (i + 1 < m)
            value -= band[i][3] * u[i + 1];
        if (i + 2 < m)
            value -= band[i][4] * u[i + 2];
        u[i] = value / band[i][2];
    }
    return u;
}

void SetUpWorkspace(const DoubleVector& h, const DoubleVector& y, DoubleMatrix& workspace)
{
    const std::size_t m = y.size() - 2;
    DoubleVector a(m), b(m), c(m);
    for (std::size_t i = 0; i < m; ++i) {
        a[i] = 1.0 / h[i];
        c[i] = 1.0 / h[i + 1];
        b[i] = -(a[i] + c[i]);
    }
    workspace = DoubleMatrix(m, 4);
    for (std::size_t i = 0; i < m; ++i) {
        workspace.At(i, 0) = 6.0 * (a[i] * a[i] + b[i] * b[i] + c[i] * c[i]);
        if (i + 1 < m)
            workspace.At(i, 1) = 6.0 * (b[i] * a[i + 1] + c[i] * b[i + 1]);
        if (i + 2 < m)
            workspace.At(i, 2) = 6.0 * c[i] * a[i + 2];
        workspace.At(i, 3) = (y[i + 2] - y[i + 1]) / h[i + 1] - (y[i + 1] - y[i]) / h[i];
    }
}

} // namespace

void SmoothingSpline(const IntVector& x, const DoubleVector& y, double p, DoubleMatrix& workspace,
                     std::int32_t scanCount, SplineFit& fit, const CancelCheck& checkCancel)
{
    if (checkCancel)
        checkCancel();
    if (x.size() != y.size())
        throw NumericError("PreProcessing: SmoothingSpline: Input X and Y vectors must be the same size.");
    const std::size_t n = x.size();
    if (n < 3)
        throw NumericError("PreProcessing: SmoothingSpline: Input vectors must have length at least 3.");
    DoubleVector h(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (x[i + 1] <= x[i] || x[i] < 0 || x[i + 1] >= scanCount)
            throw NumericError("PreProcessing: SmoothingSpline: points must be ascending scans of the run.");
        h[i] = static_cast<double>(x[i + 1]) - static_cast<double>(x[i]);
    }
    const std::size_t m = n - 2;
    if (workspace.rows() == 0)
        SetUpWorkspace(h, y, workspace);
    else if (workspace.rows() != m || workspace.cols() != 4)
        throw NumericError("PreProcessing: SmoothingSpline: workspace belongs to other points.");

    DoubleVector d(m), d1(m), d2(m), rhs(m);
    for (std::size_t i = 0; i < m; ++i) {
        d[i] = (1.0 - p) * workspace.At(i, 0) + 2.0 * p * (h[i] + h[i + 1]);
        d1[i] = (1.0 - p) * workspace.At(i, 1) + (i + 1 < m ? p * h[i + 1] : 0.0);
        d2[i] = (1.0 - p) * workspace.At(i, 2);
        rhs[i] = workspace.At(i, 3);
    }
    const DoubleVector interior = SolvePentadiagonal(d, d1, d2, rhs);
    DoubleVector u(n);
    for (std::size_t i = 0; i < m; ++i)
        u[i + 1] = interior[i];
    DoubleVector w(n + 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        w[i + 1] = (u[i + 1] - u[i]) / h[i];

    fit.fittedValues = DoubleVector(n);
    fit.secondDerivatives = DoubleVector(n);
    for (std::size_t i = 0; i < n; ++i) {
        fit.fittedValues[i] = y[i] - 6.0 * (1.0 - p) * (w[i + 1] - w[i]);
        fit.secondDerivatives[i] = 6.0 * p * u[i];
    }
    if (fit.fitAtScans.size() != static_cast<std::size_t>(scanCount))
        fit.fitAtScans.Resize(static_cast<std::size_t>(scanCount));
    fit.fitAtScans.Fill(0.0);
    for (std::size_t i = 0; i < n; ++i)
        fit.fitAtScans[static_cast<std::size_t>(x[i])] = fit.fittedValues[i];
}

DoubleVector SplineBaselineInterpolation(const IntVector& x, const DoubleVector& y, const DoubleVector& y2,
                                         const IntVector& queries)
{
    if (y.size() != x.size() || y2.size() != x.size())
        throw NumericError(
            "PreProcessing: SplineBaselineInterpolation: Input X, Y and Y2 vectors must be the same size.");
    const std::size_t n = x.size();
    DoubleVector values(queries.size());
    if (n == 0)
        throw NumericError("PreProcessing: SplineBaselineInterpolation: no points.");
    std::size_t klo = 0;
    for (std::size_t j = 0; j < queries.size(); ++j) {
        const std::int32_t q = queries[j];
        if (n == 1 || q <= x[0]) {
            values[j] = y[0];
            continue;
        }
        if (q >= x[n - 1]) {
            values[j] = y[n - 1];
            continue;
        }
        if (q < x[klo])
            klo = 0;
        while (klo + 2 < n && x[klo + 1] <= q)
            ++klo;
        const std::size_t khi = klo + 1;
        const double h = static_cast<double>(x[khi]) - static_cast<double>(x[klo]);
        const double a = (x[khi] - q) / h;
        const double b = (q - x[klo]) / h;
        values[j] = a * y[klo] + b * y[khi] + ((a * a * a - a) * y2[klo] + (b * b * b - b) * y2[khi]) * h * h / 6.0;
    }
    return values;
}
