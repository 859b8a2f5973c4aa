#pragma once
// Smoothing of the channel data: the segment filter estimates become a filter per smoothing
// centre (weighted means, then straight-line trends of phi0 and phi1 along the run), each centre
// gets a high-frequency noise level per channel, and every channel is filtered block by block in
// the frequency domain, neighbouring blocks cross-faded.
#include <cstdint>

#include "fragment/sizingcore/numerics/Fourier.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"
#include "fragment/sizingcore/preanalysis/SmoothingLayout.h"

struct SmoothingInputs {
    // Points x channels (at most four: each channel has its sampling delay).
    const DoubleMatrix* raw = nullptr;
    std::int32_t fftLength = 0;
    std::int32_t analysisStart = 0;
    std::int32_t analysisStop = 0;
    // The kept segments: the centre point of each and its (phi0, phi1, phi2).
    const IntVector* segmentCentres = nullptr;
    const DoubleMatrix* segmentParameters = nullptr;
};

struct SmoothedData {
    // 0, or 3 when no filter could be set up (no valid centre, or a run too short for the layout).
    std::int32_t status = 0;
    SmoothingLayout layout;
    DoubleMatrix centerParameters;
    DoubleMatrix centerNoise;
    DoubleMatrix filtered;
    // Per filter used: the RMS gain of each channel's filter, then the centre's point.
    DoubleMatrix relativeNoise;
    // 5 sigma at base, in points, and the mean phi1 over the centres.
    double averagePeakWidth = 0.0;
    double meanPhi1 = 0.0;
};

// Sampling delay of each detection channel, in points.
inline constexpr double kChannelDelay[4] = {0.046875, 0.015625, -0.015625, -0.046875};

SmoothedData SmoothData(const SmoothingInputs& inputs, const StageLog& log, const CancelCheck& checkCancel);

// The real part of the inverse transform of (transform of block) x response, divided by the block
// length; its elements edge .. length - edge - 1.
DoubleVector FilterBlock(const DoubleVector& block, const ComplexVector& response, std::int32_t edge,
                         const CancelCheck& checkCancel);
