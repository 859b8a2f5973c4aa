// The rank map of whole runs of the synthetic fragment model, judged against the model's truth.
#include <cmath>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/PseudoRank.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragsim/FragmentModel.h"

namespace {

DoubleMatrix CorrectedData(const fragsim::Run& run)
{
    DoubleMatrix data(static_cast<std::size_t>(run.settings.scans), static_cast<std::size_t>(run.channels));
    for (std::size_t c = 0; c < data.cols(); ++c)
        for (std::size_t t = 0; t < data.rows(); ++t)
            data.At(t, c) = CorrectPulsePair(run.data[c][t]);
    return data;
}

// Whether any true peak reaches into scans [first, last] (its boxcar half-width plus four
// standard deviations of its Gaussian), and whether a peak of at least `height` RFU has its
// centroid inside.
struct WindowTruth {
    bool touched = false;
    bool holdsStrongPeak = false;
};

WindowTruth Judge(const fragsim::Run& run, double first, double last, double strongHeight)
{
    WindowTruth truth;
    for (const fragsim::TruePeak& peak : run.peaks) {
        const double sigma = run.Phi1At(peak.scan) / (M_PI * std::sqrt(2.0));
        const double reach = run.Phi0At(peak.scan) / 2.0 + (peak.kind == fragsim::Artefact::Blob ? 100.0 : 4.0) * sigma;
        if (peak.scan + reach >= first && peak.scan - reach <= last)
            truth.touched = true;
        if (peak.scan >= first && peak.scan <= last && peak.height >= strongHeight)
            truth.holdsStrongPeak = true;
    }
    return truth;
}

TEST(RankMapOnSimulatedRunsTest, NoiseWindowsStayAtZeroAndPeakWindowsRankAtLeastOne)
{
    for (const char* preset : {"clean", "realistic"}) {
        for (const std::uint64_t seed : {101u, 102u, 103u}) {
            const fragsim::Model model = fragsim::Preset(preset, seed);
            const fragsim::Run run = fragsim::Simulate(model);
            // Noise of one channel at the pedestal: read noise and shot noise together.
            const double noiseSd = std::sqrt(model.readNoise * model.readNoise + model.pedestal * model.photonGain);
            for (const std::int32_t w : {16, 22, 34}) {
                const WindowedRankMap map = EstimateWindowedPseudorank(CorrectedData(run), w, {});
                ASSERT_EQ(map.failedWindow, -1);
                int noiseWindows = 0, noiseRanked = 0;
                for (std::int32_t k = 0; k < map.windowCount; ++k) {
                    const WindowTruth truth = Judge(run, k * w, k * w + w - 1, 10.0 * noiseSd);
                    if (!truth.touched) {
                        ++noiseWindows;
                        noiseRanked += map.ranks[k] > 0 ? 1 : 0;
                    }
                    if (truth.holdsStrongPeak) {
                        EXPECT_GE(map.ranks[k], 1) << preset << " seed " << seed << " w " << w << " window " << k;
                    }
                }
                ASSERT_GT(noiseWindows, map.windowCount / 2);
                EXPECT_LE(noiseRanked, noiseWindows / 100) << preset << " seed " << seed << " w " << w;
            }
        }
    }
}

} // namespace
