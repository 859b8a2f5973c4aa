#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/FilterEstimate.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragsim/FragmentModel.h"

namespace {

struct Lines {
    std::vector<std::string> text;
    StageLog Sink()
    {
        return [this](std::int32_t, const std::string& line) { text.push_back(line); };
    }
};

DoubleVector Stretch(const fragsim::Run& run, std::size_t channel, double centre, std::size_t length, int shift = 0)
{
    DoubleVector segment(length);
    const auto first = static_cast<std::size_t>(std::lround(centre) + shift) + 1 - length / 2;
    for (std::size_t i = 0; i < length; ++i)
        segment[i] = CorrectPulsePair(run.data[channel][first + i]);
    return segment;
}

TEST(FilterEstimateTest, LengthsThatAreNotAPowerOfTwoAreRefused)
{
    DoubleVector phi{9, 9, 9};
    Lines lines;
    EXPECT_FALSE(EstimatePhi(DoubleVector(96, 1.0), phi, lines.Sink(), {}));
    EXPECT_FALSE(EstimatePhi(DoubleVector(4, 1.0), phi, lines.Sink(), {}));
    EXPECT_EQ(phi, (DoubleVector{9, 9, 9}));
    EXPECT_EQ(lines.text.back(), "PreProcessing: Internal error: EstimatePhi: length of data vector is not power of 2");
}

TEST(FilterEstimateTest, AFlatSegmentGivesTheDefaultWidthAndOneLogLine)
{
    DoubleVector phi;
    Lines lines;
    ASSERT_TRUE(EstimatePhi(DoubleVector(128, 500.0), phi, lines.Sink(), {}));
    EXPECT_EQ(phi, (DoubleVector{0.0, 2.67, 0.0}));
    EXPECT_EQ(lines.text, std::vector<std::string>{
                              "PreProcessing: EstimatePhi: Final filter parameter values:  0 2.67 0"});
}

// Without noise the estimate recovers the width of peaks drawn from the filter model, wherever
// the peak sits in the segment. (Narrower peaks still carry signal in the top eighth of the
// spectrum that the estimate takes for its noise floor; much wider ones fall below the rounding
// of the data within the band.)
TEST(FilterEstimateTest, TheEstimateFindsTheModelsWidthOnNoiseFreePeaks)
{
    for (const double phi1 : {6.0, 8.0, 10.0, 12.0}) {
        fragsim::Model model = fragsim::Preset("clean", 404);
        model.ladderSizes.clear();
        model.fragments = {{0, 250.0, 3000.0, "", fragsim::Artefact::None}};
        model.phi1Start = model.phi1End = phi1;
        model.phi0Start = model.phi0End = 0.375 * phi1;
        model.readNoise = 0.0;
        model.photonGain = 0.0;
        model.driftAmplitude = 0.0;
        const fragsim::Run run = fragsim::Simulate(model);
        for (const int shift : {0, -20, 20, 40}) {
            DoubleVector phi;
            Lines lines;
            ASSERT_TRUE(EstimatePhi(Stretch(run, 0, run.peaks.front().scan, 128, shift), phi, lines.Sink(), {}));
            EXPECT_NEAR(phi[1], phi1, 0.1 * phi1) << "phi1 " << phi1 << " shift " << shift;
        }
    }
}

// With the clean preset's noise (peaks of about 1000 noise SDs) the estimate strays by up to
// about 40 %, for two reasons that lie in the method, not in the model. A peak half a scan off the
// middle of its segment meets its mirror image exactly N points away, so every odd bin of the
// mirrored spectrum holds noise only; the log-spectrum misfit is then smallest about a third
// above the true width. Elsewhere the straight-line first guess starts the simplex half again
// too wide, and the simplex can settle where the boxcar has grown to the Gaussian's width with the
// Gaussian too narrow; the final clamp then shortens the boxcar but leaves the Gaussian short.
// The bound here catches gross faults only.
TEST(FilterEstimateTest, TheEstimateFindsTheModelsPeakWidth)
{
    for (const std::uint64_t seed : {401u, 402u, 403u}) {
        for (const double size : {120.0, 250.0, 400.0}) {
            fragsim::Model model = fragsim::Preset("clean", seed);
            model.ladderSizes.clear();
            model.fragments = {{0, size, 3000.0, "", fragsim::Artefact::None}};
            const fragsim::Run run = fragsim::Simulate(model);
            const double centre = run.peaks.front().scan;
            DoubleVector phi;
            Lines lines;
            ASSERT_TRUE(EstimatePhi(Stretch(run, 0, centre, 128), phi, lines.Sink(), {}));
            EXPECT_NEAR(phi[1], run.Phi1At(centre), 0.45 * run.Phi1At(centre))
                << "seed " << seed << " size " << size << " phi " << phi[0] << " " << phi[1] << " " << phi[2];
            EXPECT_GE(phi[0], 0.1 * phi[1]);
            EXPECT_LE(phi[0], 0.75 * phi[1]);
        }
    }
}

} // namespace
