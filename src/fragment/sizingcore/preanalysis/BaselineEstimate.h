#pragma once
// The baseline of every channel: robust low-order fits over the scans that carry no signal (the
// zero-rank windows of the rank map) reject peaks and measure the noise, the surviving scans
// become the knots of a smoothing spline whose parameter is searched for a target residual, and
// the baseline is the spline at the knots and straight lines between them.
#include <cstdint>
#include <functional>
#include <string>

#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"

// Writes one line of the step's log at a level.
using StageLog = std::function<void(std::int32_t level, const std::string& line)>;

struct BaselineInputs {
    // Scans per rank-map window, and the rank of each window.
    std::int32_t rankWindow = 0;
    const ShortVector* windowRanks = nullptr;
    // Scans x channels: the filtered data.
    const DoubleMatrix* filtered = nullptr;
    // One row per smoothing centre: the relative noise after smoothing of each channel, then the
    // centre's scan.
    const DoubleMatrix* relativeNoise = nullptr;
    // Mean peak-width parameter (phi1) over the smoothing centres, in scans.
    double meanPeakWidth = 0.0;
};

struct BaselineEstimate {
    // 0 on success; otherwise the analysis status of the failure: 3 (filter estimate failure,
    // very high baseline noise) or 8 (internal error).
    std::int32_t status = 0;
    // Scans x channels.
    DoubleMatrix baseline;
    // RMS noise of the raw data of each channel, RFU.
    DoubleVector noise;
    // Mean of each channel's baseline over all scans.
    DoubleVector averageLevel;
};

// Degree of the robust fit over a region of n scans: longer regions get more freedom.
std::int16_t BaselineRegionDegree(std::int32_t n, double meanPeakWidth);

// Fit errors and bad inputs raise NumericError; a cancel comes from checkCancel.
BaselineEstimate EstimateBaseline(const BaselineInputs& inputs, const StageLog& log, const CancelCheck& checkCancel);
