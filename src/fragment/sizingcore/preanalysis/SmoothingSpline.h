#pragma once
// The cubic smoothing spline of the baseline (Reinsch's spline with unit weights: it minimises
// p sum (Y_i - f(X_i))^2 + (1 - p) integral f''^2, natural ends) and cubic-spline evaluation
// between its points. The part that depends only on the points is kept in a caller-owned
// workspace, so a search over p costs one banded solve per evaluation.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"

struct SplineFit {
    // One value per scan of the run: the fitted value at each point, 0 elsewhere.
    DoubleVector fitAtScans;
    DoubleVector secondDerivatives;
    DoubleVector fittedValues;
};

// x: strictly ascending scans within 0 .. scanCount - 1; y: one value per point; at least 3
// points. An empty workspace is set up for x and y; a non-empty one is used as it stands.
// Bad input raises NumericError with the step's text.
void SmoothingSpline(const IntVector& x, const DoubleVector& y, double p, DoubleMatrix& workspace,
                     std::int32_t scanCount, SplineFit& fit, const CancelCheck& checkCancel);

// Values at ascending query scans of the spline through (x, y) with second derivatives y2.
// Queries before the first point or after the last take the end values.
DoubleVector SplineBaselineInterpolation(const IntVector& x, const DoubleVector& y, const DoubleVector& y2,
                                         const IntVector& queries);
