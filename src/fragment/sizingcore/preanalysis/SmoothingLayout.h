#pragma once
// Where the smoothing filters sit: centres at a fixed interval over the analysis range, about
// ten of them, each owning one FFT block of the filtering.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"

struct SmoothingLayout {
    // FFT length of a filter block (a power of two).
    std::int32_t blockLength = 0;
    // Interval between centres and between blocks: (blockLength - fftLength) / 2.
    std::int32_t step = 0;
    // n + 1 centre points.
    IntVector centers;
};

// Lays the centres out over [analysisStart, analysisStop]. Returns false when the run cannot
// hold them: fewer points than a block, or no block length whose centres fit into the run.
bool LaySmoothingCenters(std::int32_t fftLength, std::int32_t pointCount, std::int32_t analysisStart,
                         std::int32_t analysisStop, SmoothingLayout& layout);
