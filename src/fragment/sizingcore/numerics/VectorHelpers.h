#pragma once
// Small helpers of the analysis steps over the kit's vectors: polynomial evaluation (coefficients
// highest power first, as polyfit returns them), the median, the sample standard deviation, selection by a
// bit mask, removal of one element, element-wise reciprocal scaling and the sign of a number.
// An empty coefficient vector or a position outside the vector raises NumericError.
#include <cstddef>

#include "fragment/sizingcore/numerics/BitVector.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"

DoubleVector polyval(const DoubleVector& p, const DoubleVector& x);
FloatVector PolyValFloat(const FloatVector& p, const FloatVector& x);
double PolyValAt(const DoubleVector& p, double x);

// The middle value in ascending order; for an even count the mean of the two middle values. An
// empty vector raises NumericError.
double Median(DoubleVector v);

// sqrt(population variance * n / (n - 1)); a single value gives an undefined result.
double SampleStdDev(const DoubleVector& v);

// The elements whose mask bit is set, in order, up to the shorter of the two lengths.
DoubleVector SelectByMask(const DoubleVector& v, const BitVector& mask);

// s / M(i, j) element by element (infinite where M holds 0).
DoubleMatrix ScalarOverMatrix(double s, const DoubleMatrix& m);

// 1 for x > 0, 0 for x = 0, -1 otherwise (NaN included).
double Sign(double x);

// Rebinds v to new storage without its element at position k.
void RemoveAt(IntVector& v, std::size_t k);
