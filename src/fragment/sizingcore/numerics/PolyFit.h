#pragma once
// Least-squares polynomials of degree n >= 1 through points (x_i, y_i), coefficients highest
// power first, solved by QR with rank tolerance 0 on the Vandermonde matrix. Fewer than n + 1
// points raise NumericError "Insufficient points for degree of fit (polyfit)"; degree 0 and
// y of another length than x raise the kit's own NumericError. The float flavour computes in
// single precision throughout.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"

DoubleVector polyfit(VectorView<const double> x, VectorView<const double> y, std::int16_t n);
FloatVector PolyFitFloat(VectorView<const float> x, VectorView<const float> y, std::int16_t n);

inline DoubleVector polyfit(const DoubleVector& x, const DoubleVector& y, std::int16_t n)
{
    return polyfit(x.View(), y.View(), n);
}

inline FloatVector PolyFitFloat(const FloatVector& x, const FloatVector& y, std::int16_t n)
{
    return PolyFitFloat(x.View(), y.View(), n);
}
