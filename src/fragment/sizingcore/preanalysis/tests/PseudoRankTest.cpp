#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/PseudoRank.h"

namespace {

// Columns orthogonal over r points with zero means and the given scatter eigenvalues: cosines
// and sines of whole periods, scaled.
DoubleMatrix OrthogonalWindow(std::size_t r, std::initializer_list<double> eigenvalues)
{
    DoubleMatrix window(r, eigenvalues.size());
    std::size_t c = 0;
    for (double lambda : eigenvalues) {
        const double scale = std::sqrt(lambda / (r / 2.0));
        for (std::size_t i = 0; i < r; ++i) {
            const double phase = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(r);
            const double value = c < 2 ? std::cos((c + 1) * phase) : std::sin((c - 1) * phase);
            window.At(i, c) = 1000.0 + scale * value;
        }
        ++c;
    }
    return window;
}

DoubleMatrix NoiseWindows(std::size_t rows, std::size_t channels, unsigned seed, double level = 500.0)
{
    std::mt19937_64 generator(seed);
    std::normal_distribution<double> noise(0.0, 3.0);
    DoubleMatrix data(rows, channels);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            data.At(i, c) = level + noise(generator);
    return data;
}

TEST(PseudoRankTest, TheTableRowsThatThePartPrintsBindAndTheSimulatedOnesFitBetweenThem)
{
    EXPECT_EQ(NoiseEigenvalue(0, 0), 1.0572);
    EXPECT_EQ(NoiseEigenvalue(20, 3), 34.9169);
    EXPECT_EQ(NoiseEigenvalue(56, 3), 78.5806);
    EXPECT_EQ(NoiseEigenvalue(99, 1), 112.1185);
    for (int b = 0; b < 4; ++b) {
        for (int a = 1; a < 100; ++a)
            EXPECT_GT(NoiseEigenvalue(a, b), NoiseEigenvalue(a - 1, b)) << a << " " << b;
        for (int a = 0; a < 100 && b > 0; ++a)
            EXPECT_GT(NoiseEigenvalue(a, b), NoiseEigenvalue(a, b - 1)) << a << " " << b;
    }
    EXPECT_THROW(NoiseEigenvalue(100, 0), NumericError);
}

TEST(PseudoRankTest, EigenStructureDecidesTheRank)
{
    struct Case {
        const char* name;
        DoubleMatrix window;
        double noiseReference;
        int rank;
    };
    const Case cases[] = {
        // Equal eigenvalues: the first F-test accepts rank 0.
        {"equal", OrthogonalWindow(22, {11, 11, 11, 11}), 0.0, 0},
        // One dominant component.
        {"one", OrthogonalWindow(22, {11000, 11, 11, 11}), 0.0, 1},
        // A gap of 1000 between the third and fourth values keeps the rank rising past every
        // accepted F-test; the last test then rejects rank 2.
        {"gap", OrthogonalWindow(22, {11, 11, 11, 0.011}), 0.0, 3},
        // The full-rank test against a noise reference far below the smallest value.
        {"full", OrthogonalWindow(22, {11, 11, 11, 0.011}), 0.011 / 1000.0, 4},
        {"not full", OrthogonalWindow(22, {11, 11, 11, 0.011}), 0.011, 3},
    };
    for (const Case& c : cases) {
        PseudoRank result;
        ASSERT_TRUE(PseudoRankX(c.window, 0.001, c.noiseReference, false, result, {})) << c.name;
        EXPECT_EQ(result.rank, c.rank) << c.name;
        ASSERT_EQ(result.eigenvalues.size(), 4u);
        EXPECT_GE(result.eigenvalues[0], result.eigenvalues[3]) << c.name;
    }
}

TEST(PseudoRankTest, ConstantChannelsAreFullRankWithoutATest)
{
    const DoubleMatrix window(16, 4, 500.0);
    PseudoRank result;
    ASSERT_TRUE(PseudoRankX(window, 0.001, 0.0, true, result, {}));
    EXPECT_EQ(result.rank, 4);
    EXPECT_EQ(result.eigenvalues[3], 0.0);
}

TEST(PseudoRankTest, WindowsOutsideTheTableAreRefused)
{
    PseudoRank result;
    EXPECT_THROW(PseudoRankX(DoubleMatrix(16, 5, 1.0), 0.001, 0, false, result, {}), NumericError);
    EXPECT_THROW(PseudoRankX(DoubleMatrix(16, 1, 1.0), 0.001, 0, false, result, {}), NumericError);
    EXPECT_THROW(PseudoRankX(DoubleMatrix(4, 4, 1.0), 0.001, 0, false, result, {}), NumericError);
    EXPECT_THROW(PseudoRankX(DoubleMatrix(102, 4, 1.0), 0.001, 0, false, result, {}), NumericError);
}

TEST(PseudoRankTest, TheCancelCheckRunsFirst)
{
    struct Cancelled {};
    PseudoRank result;
    EXPECT_THROW(PseudoRankX(DoubleMatrix(16, 4, 1.0), 0.001, 0, true, result, [] { throw Cancelled(); }),
                 Cancelled);
    EXPECT_TRUE(result.eigenvalues.empty());
}

TEST(PseudoRankTest, NoiseOnlyWindowsRarelyRankAboveZero)
{
    for (const std::int32_t w : {16, 22, 34, 58}) {
        const DoubleMatrix data = NoiseWindows(static_cast<std::size_t>(w) * 2000 + 7, 4, 42u + w);
        const WindowedRankMap map = EstimateWindowedPseudorank(data, w, {});
        ASSERT_EQ(map.windowCount, 2000);
        ASSERT_EQ(map.failedWindow, -1);
        int ranked = 0;
        for (std::int16_t rank : map.ranks)
            ranked += rank > 0 ? 1 : 0;
        EXPECT_LE(ranked, 20) << "window " << w;
        for (std::size_t c = 0; c + 1 < 4; ++c)
            EXPECT_GE(map.eigenvalues(5, c), map.eigenvalues(5, c + 1));
    }
}

TEST(PseudoRankTest, ThePointsAfterTheLastWholeWindowAreNotExamined)
{
    DoubleMatrix data = NoiseWindows(22 * 3 + 21, 4, 7u);
    for (std::size_t i = 66; i < data.rows(); ++i)
        data.At(i, 0) += 5000.0 * std::exp(-0.5 * std::pow((i - 76.0) / 3.0, 2));
    const WindowedRankMap map = EstimateWindowedPseudorank(data, 22, {});
    EXPECT_EQ(map.windowCount, 3);
    EXPECT_EQ(map.ranks.size(), 3u);
    EXPECT_EQ(map.eigenvalues.rows(), 3u);
}

TEST(PseudoRankTest, RtpRanksEverySlidingWindow)
{
    DoubleMatrix block = NoiseWindows(40, 4, 9u, 0.0);
    for (std::size_t i = 0; i < block.rows(); ++i) {
        const double peak = 4000.0 * std::exp(-0.5 * std::pow((i - 20.0) / 2.0, 2));
        block.At(i, 1) += peak;
        block.At(i, 2) += 0.4 * peak;
    }
    ShortVector ranks{3, 3};
    ASSERT_TRUE(rtp(block, 7, 0.002, ranks, {}));
    ASSERT_EQ(ranks.size(), 34u);
    EXPECT_EQ(ranks[17], 1);
    EXPECT_EQ(ranks[0], 0);

    ShortVector one;
    ASSERT_TRUE(rtp(DoubleMatrix(7, 4, 2.0), 7, 0.002, one, {}));
    EXPECT_EQ(one.size(), 1u);
    ShortVector shortBlock{5};
    ASSERT_TRUE(rtp(DoubleMatrix(6, 4, 2.0), 7, 0.002, shortBlock, {}));
    EXPECT_EQ(shortBlock, ShortVector{0});
}

} // namespace
