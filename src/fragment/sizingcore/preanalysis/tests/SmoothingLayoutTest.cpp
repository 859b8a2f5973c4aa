#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/PeakWidthWindow.h"
#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"
#include "fragment/sizingcore/preanalysis/SmoothingLayout.h"

namespace {

TEST(SmoothingLayoutTest, CentreLayouts)
{
    struct Case {
        std::int32_t fft, points, start, stop;
        std::int32_t block, step, centers;
    };
    const Case cases[] = {
        // Bracket 32 / 7, target 7: the block doubles to 1024.
        {64, 6000, 1000, 4000, 1024, 480, 8},
        // Bracket 12 / 4, target 12: the smallest block stays.
        {256, 6000, 2000, 3500, 512, 128, 13},
        // A range no longer than the smallest block: ten intervals at its step.
        {64, 6000, 1000, 1200, 256, 96, 11},
    };
    for (const Case& c : cases) {
        SmoothingLayout layout;
        ASSERT_TRUE(LaySmoothingCenters(c.fft, c.points, c.start, c.stop, layout)) << c.block;
        EXPECT_EQ(layout.blockLength, c.block);
        EXPECT_EQ(layout.step, c.step);
        ASSERT_EQ(layout.centers.size(), static_cast<std::size_t>(c.centers));
        const std::int32_t n = c.centers - 1;
        EXPECT_EQ(layout.centers[0], (c.start + c.stop) / 2 - (n * c.step) / 2);
        for (std::size_t k = 1; k < layout.centers.size(); ++k)
            EXPECT_EQ(layout.centers[k] - layout.centers[k - 1], c.step);
    }
}

TEST(SmoothingLayoutTest, CentresStayInsideTheRun)
{
    SmoothingLayout layout;
    ASSERT_TRUE(LaySmoothingCenters(64, 6000, 0, 300, layout));
    EXPECT_EQ(layout.centers[0], 0);
    ASSERT_TRUE(LaySmoothingCenters(64, 1500, 1300, 1499, layout));
    EXPECT_LE(layout.centers[layout.centers.size() - 1], 1500);
    EXPECT_EQ(layout.centers[0] + 10 * layout.step, 1500);
}

TEST(SmoothingLayoutTest, RunsThatCannotHoldTheCentresAreRefused)
{
    SmoothingLayout layout;
    EXPECT_FALSE(LaySmoothingCenters(64, 200, 0, 199, layout));
    EXPECT_FALSE(LaySmoothingCenters(128, 600, 0, 599, layout));
    EXPECT_FALSE(LaySmoothingCenters(64, 6000, 100, 50, layout));
}

TEST(PeakWidthWindowTest, WindowTable)
{
    const std::pair<double, std::int32_t> cases[] = {
        {1.47, 16}, {1.55, 22}, {3.05, 34}, {6.05, 58}, {1.0, 16}, {0.2, 16}, {40.0, 58}};
    for (const auto& [width, window] : cases)
        EXPECT_EQ(RankWindowForWidth(width), window) << width;
    EXPECT_EQ(FftLengthForWindow(22), 64);
    EXPECT_EQ(FftLengthForWindow(16), 64);
    EXPECT_EQ(FftLengthForWindow(58), 256);
}

TEST(PeakWidthWindowTest, NearestPowerOfTwo)
{
    const std::pair<double, std::int32_t> cases[] = {{0.0, 1},  {1.49, 1}, {1.5, 2},     {2.9, 2},
                                                     {3.0, 4},  {88.0, 64}, {96.0, 128}, {3e9, 1 << 30}};
    for (const auto& [x, power] : cases)
        EXPECT_EQ(NearestPowerOfTwo(x), power) << x;
}

TEST(PulsePairTest, TheOverRangeThresholdIsTheCorrectedFullScale)
{
    EXPECT_EQ(OverRangeThreshold(), 161438);
    EXPECT_EQ(CorrectPulsePair(0.0), 0.0);
    EXPECT_GT(CorrectPulsePair(1000.0), 1000.0);
}

} // namespace
