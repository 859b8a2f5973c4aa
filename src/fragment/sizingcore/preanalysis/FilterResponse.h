#pragma once
// The filter of one smoothing block: a zero-phase Wiener-type gain built from the filter-function
// model (boxcar width phi0, Gaussian width phi1) against a white-noise level phi2, shifted by the
// channel's sub-point sampling delay, on the full grid of an n-point FFT.
#include <cstdint>

#include "fragment/sizingcore/numerics/Fourier.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"

// Model power of the filter function at f cycles per point: sinc(phi0 f)^2 exp(-2 (phi1 f)^2).
double FilterModelPower(double phi0, double phi1, double f);

// phi holds (phi0, phi1, phi2); n is even and at least 2 (else NumericError). Bins are in the
// order of a complex FFT (negative frequencies in the second half). `gain` receives the RMS
// gain of the response. Where both the model power and phi2 are 0 the gain is 0.
ComplexVector FilterResponse(const DoubleVector& phi, double delay, std::int32_t n, double& gain);
