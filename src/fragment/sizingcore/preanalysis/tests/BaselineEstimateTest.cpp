#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/BaselineEstimate.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragsim/FragmentModel.h"

namespace {

struct Logged {
    std::vector<std::pair<std::int32_t, std::string>> lines;
    StageLog Sink()
    {
        return [this](std::int32_t level, const std::string& line) { lines.emplace_back(level, line); };
    }
    bool Has(std::int32_t level, const std::string& line) const
    {
        for (const auto& entry : lines)
            if (entry.first == level && entry.second == line)
                return true;
        return false;
    }
};

// Relative noise 1 (no smoothing) at centres every 1000 scans.
DoubleMatrix UnitRelativeNoise(std::size_t scans, std::size_t channels)
{
    DoubleMatrix relative(scans / 1000 + 1, channels + 1, 1.0);
    for (std::size_t row = 0; row < relative.rows(); ++row)
        relative.At(row, channels) = 1000.0 * static_cast<double>(row);
    return relative;
}

TEST(BaselineEstimateTest, RegionDegreeGrowsWithTheRegionLength)
{
    const std::pair<std::int32_t, std::int16_t> cases[] = {{100, 1}, {101, 2}, {200, 2}, {201, 3},
                                                          {400, 3}, {401, 4}, {10000, 4}, {1, 1}};
    for (const auto& [n, degree] : cases)
        EXPECT_EQ(BaselineRegionDegree(n, 4.0), degree) << n;
}

TEST(BaselineEstimateTest, BaselineFollowsTheModelsDriftUnderThePeaks)
{
    for (const std::uint64_t seed : {201u, 202u}) {
        const fragsim::Model model = fragsim::Preset("clean", seed);
        const fragsim::Run run = fragsim::Simulate(model);
        const std::size_t scans = run.data[0].size();
        DoubleMatrix data(scans, 4);
        for (std::size_t c = 0; c < 4; ++c)
            for (std::size_t t = 0; t < scans; ++t)
                data.At(t, c) = CorrectPulsePair(run.data[c][t]);
        const WindowedRankMap map = EstimateWindowedPseudorank(data, 22, {});
        const DoubleMatrix relative = UnitRelativeNoise(scans, 4);
        BaselineInputs inputs;
        inputs.rankWindow = 22;
        inputs.windowRanks = &map.ranks;
        inputs.filtered = &data;
        inputs.relativeNoise = &relative;
        inputs.meanPeakWidth = (model.phi1Start + model.phi1End) / 2.0;
        Logged logged;
        const BaselineEstimate estimate = EstimateBaseline(inputs, logged.Sink(), {});
        ASSERT_EQ(estimate.status, 0);
        const double noiseSd = std::sqrt(model.readNoise * model.readNoise + model.pedestal * model.photonGain);
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_NEAR(estimate.noise[c], noiseSd, 0.25 * noiseSd) << "channel " << c;
            double worst = 0.0;
            for (std::size_t t = 0; t < scans; ++t)
                worst = std::max(worst, std::fabs(estimate.baseline.At(t, c) - run.baseline[c][t]));
            EXPECT_LE(worst, 2.0 * noiseSd) << "seed " << seed << " channel " << c;
        }
        EXPECT_TRUE(logged.Has(3, "PreProcessing: Estimating baseline for channel 1"));
        EXPECT_TRUE(logged.Has(0, "PreProcessing: EstimateBaseline: Find boundaries of zero rank regions."));
    }
}

TEST(BaselineEstimateTest, VeryHighNoiseFailsWithStatusThree)
{
    std::mt19937_64 generator(4);
    std::normal_distribution<double> noise(0.0, 40.0);
    DoubleMatrix data(2200, 4);
    for (std::size_t t = 0; t < data.rows(); ++t)
        for (std::size_t c = 0; c < 4; ++c)
            data.At(t, c) = (c == 2 ? 50.0 : 500.0) + noise(generator);
    const ShortVector ranks(100);
    const DoubleMatrix relative = UnitRelativeNoise(data.rows(), 4);
    BaselineInputs inputs{22, &ranks, &data, &relative, 5.0};
    Logged logged;
    const BaselineEstimate estimate = EstimateBaseline(inputs, logged.Sink(), {});
    EXPECT_EQ(estimate.status, 3);
    EXPECT_TRUE(logged.Has(4, "PreProcessing: WARNING: Very high baseline noise in channel 3"));
    EXPECT_TRUE(logged.Has(7, "PreProcessing: ERROR! Filter functions could not be estimated"));
    // The channels before keep their results.
    EXPECT_GT(estimate.averageLevel[0], 450.0);
}

TEST(BaselineEstimateTest, ABaselineAboveTheDataIsLoweredToTheLocalMeanNeverRaised)
{
    // Flat data at 100 with a dip of 30 scans to 0 in a zero-rank stretch: the spline through the
    // knots stays near 100 there, so the dip's scans are lowered to their 5-scan mean.
    DoubleMatrix data(2200, 4, 100.0);
    std::mt19937_64 generator(5);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::size_t t = 0; t < data.rows(); ++t)
        for (std::size_t c = 0; c < 4; ++c)
            data.At(t, c) += noise(generator);
    for (std::size_t t = 1000; t < 1003; ++t)
        data.At(t, 0) = 0.0;
    const ShortVector ranks(100);
    const DoubleMatrix relative = UnitRelativeNoise(data.rows(), 4);
    BaselineInputs inputs{22, &ranks, &data, &relative, 5.0};
    Logged logged;
    const BaselineEstimate estimate = EstimateBaseline(inputs, logged.Sink(), {});
    ASSERT_EQ(estimate.status, 0);
    for (std::size_t t = 990; t < 1010; ++t)
        EXPECT_LE(estimate.baseline.At(t, 0), 101.0 + 3.0) << t;
    EXPECT_LT(estimate.baseline.At(1001, 0), 80.0);
    for (std::size_t t : {0u, 1u, 2198u, 2199u})
        EXPECT_GT(estimate.baseline.At(t, 1), 90.0);
}

} // namespace
