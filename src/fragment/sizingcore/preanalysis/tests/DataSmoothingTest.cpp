#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/DataSmoothing.h"
#include "fragment/sizingcore/preanalysis/FilterEstimate.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragment/sizingcore/preanalysis/RegionSelection.h"
#include "fragsim/FragmentModel.h"

namespace {

StageLog Into(std::vector<std::string>& lines)
{
    return [&lines](std::int32_t, const std::string& line) { lines.push_back(line); };
}

TEST(DataSmoothingTest, AnAllPassResponseReturnsTheMiddleOfTheBlock)
{
    DoubleVector block(64);
    for (std::size_t i = 0; i < 64; ++i)
        block[i] = std::sin(0.3 * static_cast<double>(i)) + 0.01 * static_cast<double>(i * i);
    const ComplexVector ones(64, std::complex<double>(1.0, 0.0));
    const DoubleVector out = FilterBlock(block, ones, 8, {});
    ASSERT_EQ(out.size(), 48u);
    for (std::size_t i = 0; i < 48; ++i)
        EXPECT_NEAR(out[i], block[i + 8], 1e-12);
    EXPECT_THROW(FilterBlock(block, ComplexVector(32), 8, {}), NumericError);
}

TEST(DataSmoothingTest, NoSegmentMeansNoFilter)
{
    const DoubleMatrix raw(6000, 4, 500.0);
    const IntVector centres;
    const DoubleMatrix parameters;
    std::vector<std::string> lines;
    const SmoothedData data = SmoothData({&raw, 64, 1000, 4000, &centres, &parameters}, Into(lines), {});
    EXPECT_EQ(data.status, 3);
    EXPECT_EQ(lines.back(), "PreProcessing: ERROR! Filter functions could not be estimated");
}

TEST(DataSmoothingTest, TheChainSmoothsNoiseAndKeepsPeaks)
{
    const fragsim::Model model = fragsim::Preset("clean", 501);
    const fragsim::Run run = fragsim::Simulate(model);
    DoubleMatrix raw(run.data[0].size(), 4);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t t = 0; t < raw.rows(); ++t)
            raw.At(t, c) = CorrectPulsePair(run.data[c][t]);
    WindowedRankMap map = EstimateWindowedPseudorank(raw, 22, {});
    std::vector<std::string> lines;
    const RegionSelection regions = SelectRegions(raw, 22, map.ranks, map.eigenvalues, false, Into(lines), {});
    ASSERT_EQ(regions.status, 0);
    const std::size_t segments = regions.segmentWindows.size();
    IntVector centres(segments);
    DoubleMatrix parameters(segments, 3);
    for (std::size_t i = 0; i < segments; ++i) {
        centres[i] = 22 / 2 - 1 + regions.segmentWindows[i] * 22;
        DoubleVector segment(64), phi;
        for (std::size_t j = 0; j < 64; ++j)
            segment[j] = raw(static_cast<std::size_t>(centres[i]) + 1 - 32 + j,
                             static_cast<std::size_t>(regions.segmentChannels[i]));
        ASSERT_TRUE(EstimatePhi(segment, phi, Into(lines), {}));
        parameters.Row(i).Assign(phi.View());
    }
    const SmoothedData data =
        SmoothData({&raw, 64, regions.analysisStart, regions.analysisStop, &centres, &parameters}, Into(lines), {});
    ASSERT_EQ(data.status, 0);
    const std::size_t intervals = data.layout.centers.size() - 1;
    EXPECT_TRUE(data.relativeNoise.rows() == intervals || data.relativeNoise.rows() == intervals + 1);
    EXPECT_GT(data.averagePeakWidth, 0.0);

    // Noise: the spread of filtered minus true baseline over peak-free scans falls.
    double rawSquares = 0.0, filteredSquares = 0.0;
    for (std::size_t t = 100; t < 1500; ++t) {
        const double truth = run.baseline[0][t];
        rawSquares += std::pow(raw(t, 0) - truth, 2);
        filteredSquares += std::pow(data.filtered(t, 0) - truth, 2);
    }
    EXPECT_LT(filteredSquares, 0.7 * rawSquares);
    // Peaks keep most of their height.
    for (const fragsim::TruePeak& peak : run.peaks) {
        const auto at = static_cast<std::size_t>(std::lround(peak.scan));
        const auto dye = static_cast<std::size_t>(peak.dye);
        double top = 0.0;
        for (std::size_t t = at - 3; t <= at + 3; ++t)
            top = std::max(top, data.filtered(t, dye) - run.baseline[dye][t]);
        EXPECT_GT(top, 0.6 * peak.height) << peak.size;
        EXPECT_LT(top, 1.3 * peak.height) << peak.size;
    }
}

} // namespace
