#include "fragment/sizingcore/numerics/PolyFit.h"

#include "fragment/sizingcore/numerics/LinearAlgebra.h"

namespace {

template <class T>
NumVector<T> Fit(VectorView<const T> x, VectorView<const T> y, std::int16_t n)
{
    const std::size_t m = x.size();
    if (static_cast<std::int64_t>(m) < std::int64_t(n) + 1)
        throw NumericError("Insufficient points for degree of fit (polyfit)");
    if (n < 1)
        throw NumericError("Matrix column index -1 out of range (polyfit of degree " +
                           std::to_string(n) + ")");
    NumMatrix<T> design(m, static_cast<std::size_t>(n) + 1, T(1));
    design.Column(n - 1).Assign(x);
    for (std::size_t k = static_cast<std::size_t>(n) - 1; k >= 1; --k)
        for (std::size_t i = 0; i < m; ++i)
            design.At(i, k - 1) = design.At(i, k) * x[i];
    return SolveLeastSquares(design, NumVector<T>(y));
}

} // namespace

DoubleVector polyfit(VectorView<const double> x, VectorView<const double> y, std::int16_t n)
{
    return Fit(x, y, n);
}

FloatVector PolyFitFloat(VectorView<const float> x, VectorView<const float> y, std::int16_t n)
{
    return Fit(x, y, n);
}
