#pragma once
// The least-squares polynomial of degree d of y on x, fitted in single precision on the
// standardised variable z = (x - mean) / sd (sd the sample standard deviation) and converted back
// to coefficients of powers of x, highest power first. Standardising keeps the Vandermonde
// matrix of a cubic in sizes of hundreds of bases well conditioned in single precision.
// Too few points raise "Insufficient points for degree of fit (polyfit)"; x values that are all
// equal have no standardised form and raise NumericError.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"

FloatVector PolyFitScaled(const FloatVector& x, const FloatVector& y, std::int16_t d);

// The name the sizing steps use for the same fit.
inline FloatVector PolyFitCentred(const FloatVector& x, const FloatVector& y, std::int16_t d)
{
    return PolyFitScaled(x, y, d);
}

// The conversion matrix of a fit of n coefficients on (x - mean) / sd: row r holds the
// coefficients of ((x - mean) / sd)^(n - 1 - r) in powers of x, highest first, from column r on.
FloatMatrix StandardisationMatrix(std::size_t n, float mean, float sd);
