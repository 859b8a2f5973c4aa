#pragma once
// The filter function of one data segment: the shape of a single peak as a boxcar of width phi0
// convolved with a Gaussian of width parameter phi1, over white noise of amplitude phi2, fitted
// to the power spectrum of the mirrored segment.
#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"

// segment: a power of two of at least 8 points. Returns false (phi untouched) for another length;
// otherwise phi holds (phi0, phi1, phi2).
bool EstimatePhi(const DoubleVector& segment, DoubleVector& phi, const StageLog& log, const CancelCheck& checkCancel);
