#pragma once
// The pseudo-rank of multichannel data: how many independent signal components a block of data
// points carries, decided by F-tests of the eigenvalues of its channel scatter matrix against
// the expected eigenvalues of pure noise. Three users: the rank map of the whole run in fixed
// windows, the candidate screening, and the sliding rank map of a data block (rtp).
#include <cstdint>
#include <functional>

#include "fragment/sizingcore/numerics/NumericArrays.h"

// Called at every check point of a long stage; throws the step's cancel exception once the
// caller has asked to cancel.
using CancelCheck = std::function<void()>;

// Expected largest eigenvalue of X'X for an (a+1) x (b+1) matrix X of unit-variance noise,
// a = 0..99, b = 0..3.
double NoiseEigenvalue(int a, int b);

struct PseudoRank {
    std::int16_t rank = 0;
    // Absolute eigenvalues, largest first (one per channel).
    DoubleVector eigenvalues;
};

// Rank of one window (rows = points, columns = channels; 2 to 4 channels and n + 1 to 101 points,
// else NumericError). takeRoots takes the square root of every element first; a non-zero
// noiseReference enables the full-rank test. Returns false when the eigenvalues could not be
// computed (result untouched).
bool PseudoRankX(const DoubleMatrix& window, double alpha, double noiseReference, bool takeRoots,
                 PseudoRank& result, const CancelCheck& checkCancel);

// The rank map of a run in consecutive windows of `windowLength` points (the points after the
// last whole window are not examined).
struct WindowedRankMap {
    std::int32_t windowCount = 0;
    ShortVector ranks;
    // windows x channels: the eigenvalues of each window, largest first.
    DoubleMatrix eigenvalues;
    // The window whose eigenvalues failed, or -1; windows from there on keep rank 0.
    std::int32_t failedWindow = -1;
};

WindowedRankMap EstimateWindowedPseudorank(const DoubleMatrix& data, std::int32_t windowLength,
                                           const CancelCheck& checkCancel);

// Ranks of the sliding windows of w rows over |block|: entry p belongs to rows p .. p + w - 1.
// A block shorter than w gives the single rank 0. Returns false when a window's eigenvalues
// failed (ranks of the windows before it stand).
bool rtp(const DoubleMatrix& block, std::int32_t w, double significance, ShortVector& ranks,
         const CancelCheck& checkCancel);
