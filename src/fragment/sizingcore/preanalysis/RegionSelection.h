#pragma once
// Region selection: from the rank map of the run, the verdicts that stop the analysis (excessive
// noise, blank run), the over-range marks, the candidate windows that carry spectral information,
// the data analysis range, and the screening of the candidates down to the segments on which the
// filter function is estimated, each with its dominant channel.
#include <cstdint>
#include <vector>

#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"
#include "fragment/sizingcore/preanalysis/PseudoRank.h"

struct RegionSelection {
    // 0: a range was fixed; 3: excessive noise; 2: blank run (the analysis status to report).
    std::int32_t status = 0;
    IntVector segmentWindows;
    IntVector segmentChannels;
    IntVector spectralWindows;
    std::int32_t analysisStart = 0;
    std::int32_t analysisStop = 0;
    std::int32_t firstSignalWindow = -1;
    // Per channel: over-range data in or just before the range (only searched when asked).
    std::vector<bool> overrange;
};

// raw: points x channels (2 to 4); ranks and eigenvalues: the windowed rank map of the same data
// with window length w. ranks receives the over-range marks (channels + 1). reportOverrange asks
// for the over-range search of the range (the step does it when it holds a results object).
RegionSelection SelectRegions(const DoubleMatrix& raw, std::int32_t w, ShortVector& ranks,
                              const DoubleMatrix& eigenvalues, bool reportOverrange, const StageLog& log,
                              const CancelCheck& checkCancel);

// The screening steps on their own: strengths are the largest window eigenvalues (column 0).
void ScreenCandidateStrengths(IntVector& candidates, const DoubleMatrix& eigenvalues);
void ThinCrowdedCandidates(IntVector& candidates, const DoubleMatrix& eigenvalues);
