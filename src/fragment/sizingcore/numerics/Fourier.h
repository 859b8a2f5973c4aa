#pragma once
// The discrete Fourier transforms of the vector and matrix kit, unnormalised in both directions:
// X_k = sum_j x_j exp(-2 pi i j k / n) and x_j = sum_k X_k exp(+2 pi i j k / n) (so a forward
// and an inverse transform give n times the input; callers divide where their method says so).
#include <complex>

#include "fragment/sizingcore/numerics/NumericArrays.h"

using ComplexVector = NumVector<std::complex<double>>;

// The transform of real data of a power-of-two length n >= 2: bins 0 .. n/2 (the others are
// their complex conjugates). Other lengths raise NumericError.
ComplexVector RealFft(const DoubleVector& data);

// Complex transforms of any length >= 1.
ComplexVector ComplexFft(const ComplexVector& data);
ComplexVector InverseComplexFft(const ComplexVector& spectrum);
