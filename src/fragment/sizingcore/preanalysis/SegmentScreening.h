#pragma once
// Outlier screening of the per-segment filter estimates: each routine drops, from the active
// segments of the mask, those whose estimate does not follow a straight-line trend along the
// run. No routine ever sets a mask bit. Fit failures raise NumericError.
#include "fragment/sizingcore/numerics/BitVector.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"

// x: segment positions; y: parameter 2 of every segment (gross test against 6 x the median).
void ScreenParameter2(const DoubleVector& x, DoubleVector y, BitVector& mask);
// y: parameter 1 of every segment.
void ScreenParameter1(const DoubleVector& x, const DoubleVector& y, BitVector& mask);
// parameters: segments x 3; parameter 0 is screened, parameter 1 is its reference.
void ScreenParameter0(const DoubleVector& x, const DoubleMatrix& parameters, BitVector& mask);
