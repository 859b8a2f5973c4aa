#pragma once
// How the pre-analysis sizes its windows from the peak width it has measured: the rank-map
// window grows with the width in steps of powers of two, and the FFT length follows it.
#include <cstdint>

// The nearest power of two to x (an exact midpoint 1.5 x 2^n goes up): 1 below 1.5, at most 2^30.
std::int32_t NearestPowerOfTwo(double x);

// The rank-map window for a measured width w: 6 p + 10 points with p the nearest power of two to
// w cut to one decimal, kept within 16 .. 58; 16 for w <= 1.
std::int32_t RankWindowForWidth(double w);

// The FFT length of the filter estimate for a rank-map window.
std::int32_t FftLengthForWindow(std::int32_t rankWindow);
