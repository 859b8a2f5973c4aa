#pragma once
// The detector's unresolved pulse pairs: a count x read at full rate stands for x / (1 - tau x)
// photons. Raw data are corrected once; the detector's full scale, so corrected, is the
// over-range threshold of the run.
#include <cstdint>

inline constexpr double kPulsePairTau = 1.55e-8 / 0.0108;
inline constexpr double kDetectorFullScale = 131070.0;

double CorrectPulsePair(double raw);

// floor(131070 / (1 - 131070 tau)) = 161438: a corrected value at or above it is over range.
std::int32_t OverRangeThreshold();
