#include <algorithm>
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

SmoothedData SmoothFlat(const IntVector& centres, const DoubleMatrix& parameters, std::vector<std::string>& lines)
{
    static const DoubleMatrix raw(6000, 4, 500.0);
    return SmoothData({&raw, 64, 1000, 4000, &centres, &parameters}, Into(lines), {});
}

TEST(DataSmoothingTest, CentreParametersAndTheirLimits)
{
    std::vector<std::string> lines;
    // One segment: every centre takes it; phi1 2.0 rises to 0.6 sqrt(2) pi, phi0 to a tenth of it.
    const SmoothedData one = SmoothFlat(IntVector{2500}, DoubleMatrix{{0.1, 2.0, 0.004}}, lines);
    ASSERT_EQ(one.status, 0);
    for (std::size_t k = 0; k < one.centerParameters.rows(); ++k) {
        EXPECT_NEAR(one.centerParameters(k, 1), 2.665730, 1e-6);
        EXPECT_NEAR(one.centerParameters(k, 0), 0.2665730, 1e-7);
        EXPECT_EQ(one.centerParameters(k, 2), 0.004);
    }
    const SmoothedData narrow = SmoothFlat(IntVector{2500}, DoubleMatrix{{0.1, 3.0, 0.0}}, lines);
    EXPECT_NEAR(narrow.centerParameters(0, 0), 0.3, 1e-12);
    // Flat data: the noise floor and the noise term are 0, and the filter passes the level.
    EXPECT_EQ(narrow.centerNoise(0, 0), 0.0);
    EXPECT_NEAR(narrow.filtered(3000, 2), 500.0, 1e-9);

    // Layout for these inputs: eight centres 480 apart from 820 (see the layout table). A segment
    // exactly one step from a centre contributes nothing to it; with phi1 falling along the run
    // the trends become the means of the valid centres.
    const SmoothedData falling =
        SmoothFlat(IntVector{820, 1780}, DoubleMatrix{{2.0, 6.0, 0.0}, {1.0, 4.0, 0.0}}, lines);
    ASSERT_EQ(falling.layout.centers[0], 820);
    ASSERT_EQ(falling.layout.step, 480);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "PreProcessing: smth center   1 has   0 info regions, parms:  0.0000  0.0000  0.0000"),
              lines.end());
    for (std::size_t k = 0; k < falling.centerParameters.rows(); ++k) {
        EXPECT_NEAR(falling.centerParameters(k, 0), 1.5, 1e-12) << k;
        EXPECT_NEAR(falling.centerParameters(k, 1), 5.0, 1e-12) << k;
    }
    // Centre 1 had no segment: its phi2 stays 0 while phi0 and phi1 come from the trends.
    EXPECT_EQ(falling.centerParameters(1, 2), 0.0);
}

} // namespace
