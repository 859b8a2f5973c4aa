#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragment/sizingcore/preanalysis/RegionSelection.h"
#include "fragsim/FragmentModel.h"

namespace {

DoubleMatrix StrengthTable(std::size_t windows, const std::vector<std::pair<std::int32_t, double>>& strengths)
{
    DoubleMatrix eigenvalues(windows, 4, 1.0);
    for (const auto& [window, strength] : strengths)
        eigenvalues.At(static_cast<std::size_t>(window), 0) = strength;
    return eigenvalues;
}

TEST(RegionSelectionTest, CrowdedStretchesKeepOneRepresentative)
{
    // Windows 10, 20, ..., 100: five intervals from 10 to 100; the first four hold two candidates
    // and keep the stronger, the fifth holds 90 alone, and 100 lies in none.
    const DoubleMatrix eigenvalues = StrengthTable(
        101, {{10, 5}, {20, 6}, {30, 7}, {40, 3}, {50, 4}, {60, 4}, {70, 2}, {80, 9}, {90, 1}, {100, 1}});
    IntVector candidates{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    ThinCrowdedCandidates(candidates, eigenvalues);
    EXPECT_EQ(candidates, (IntVector{20, 30, 50, 80, 90, 100}));

    IntVector two{10, 20};
    ThinCrowdedCandidates(two, eigenvalues);
    EXPECT_EQ(two, (IntVector{10, 20}));
}

TEST(RegionSelectionTest, StrengthScreeningPasses)
{
    struct Case {
        const char* name;
        std::vector<double> strengths;
        std::size_t kept;
    };
    const Case cases[] = {
        {"within a factor of 8", {1, 2, 4, 8, 3, 2}, 6},
        // Case A: one very strong candidate pulls the mean up; those below half the median go.
        {"weak ones", {0.1, 10, 11, 12, 9, 1000, 10}, 6},
        // Case B with 12 or fewer candidates stops although max / min stays above 16.
        {"twelve", {1, 20, 25, 30, 35, 40, 45, 20, 25, 30, 35, 40}, 12},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::int32_t, double>> table;
        IntVector candidates(c.strengths.size());
        for (std::size_t i = 0; i < c.strengths.size(); ++i) {
            candidates[i] = static_cast<std::int32_t>(i + 1);
            table.emplace_back(static_cast<std::int32_t>(i + 1), c.strengths[i]);
        }
        ScreenCandidateStrengths(candidates, StrengthTable(c.strengths.size() + 1, table));
        EXPECT_EQ(candidates.size(), c.kept) << c.name;
    }
}

struct Selected {
    fragsim::Run run;
    DoubleMatrix data;
    WindowedRankMap map;
    RegionSelection selection;
    std::vector<std::string> lines;
};

Selected SelectOnRun(const fragsim::Model& model, std::int32_t w = 22)
{
    Selected s;
    s.run = fragsim::Simulate(model);
    s.data = DoubleMatrix(s.run.data[0].size(), static_cast<std::size_t>(s.run.channels));
    for (std::size_t c = 0; c < s.data.cols(); ++c)
        for (std::size_t t = 0; t < s.data.rows(); ++t)
            s.data.At(t, c) = CorrectPulsePair(s.run.data[c][t]);
    s.map = EstimateWindowedPseudorank(s.data, w, {});
    s.selection = SelectRegions(s.data, w, s.map.ranks, s.map.eigenvalues, true,
                                [&s](std::int32_t, const std::string& line) { s.lines.push_back(line); }, {});
    return s;
}

TEST(RegionSelectionTest, VerdictsOfBlankAndNoisyRuns)
{
    EXPECT_EQ(SelectOnRun(fragsim::Preset("blank", 301)).selection.status, 2);
    EXPECT_EQ(SelectOnRun(fragsim::Preset("excessive-noise", 302)).selection.status, 3);
    // Fewer than six windows cannot hold three zero-rank windows among windows 1 .. W-3.
    EXPECT_EQ(SelectOnRun(fragsim::Preset("clean", 303, 120)).selection.status, 3);
}

TEST(RegionSelectionTest, TheRangeHoldsEveryTruePeak)
{
    for (const char* preset : {"clean", "realistic"})
        for (const std::uint64_t seed : {311u, 312u, 313u}) {
            const Selected s = SelectOnRun(fragsim::Preset(preset, seed));
            ASSERT_EQ(s.selection.status, 0) << preset << " " << seed;
            // The range starts in the middle of its start window (w (start + 1) - w/2 - 1): every
            // true peak lies in the start window or after it.
            const std::int32_t startWindowScan = s.selection.analysisStart - (22 / 2 - 1);
            for (const fragsim::TruePeak& peak : s.run.peaks) {
                EXPECT_GE(peak.scan, startWindowScan) << preset << " " << peak.size;
                EXPECT_LE(peak.scan, s.selection.analysisStop) << preset << " " << peak.size;
            }
            EXPECT_GE(s.selection.analysisStart, 98);
            ASSERT_FALSE(s.selection.segmentWindows.empty());
            EXPECT_EQ(s.selection.segmentChannels.size(), s.selection.segmentWindows.size());
            for (std::size_t i = 1; i < s.selection.segmentWindows.size(); ++i)
                EXPECT_LT(s.selection.segmentWindows[i - 1], s.selection.segmentWindows[i]);
            EXPECT_EQ(s.selection.overrange, std::vector<bool>(4, false));
        }
}

TEST(RegionSelectionTest, OverRangeChannelsAreFlaggedAsTheModelClippedThem)
{
    for (const std::uint64_t seed : {321u, 322u}) {
        const Selected s = SelectOnRun(fragsim::Preset("hostile", seed));
        ASSERT_EQ(s.selection.status, 0);
        EXPECT_EQ(s.selection.overrange, s.run.clipped) << seed;
        // The windows around the clipped data carry the over-range mark.
        bool marked = false;
        for (std::int16_t rank : s.map.ranks)
            marked = marked || rank == 5;
        EXPECT_TRUE(marked);
        EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), "PreProcessing: WARNING: overrange signal detected in channel 2"),
                  s.lines.end());
    }
}

} // namespace
