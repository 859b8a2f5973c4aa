#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/DoubleVector.h"

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

TEST(VectorStatisticsTest, MovingAverages) {
    for (int width : {5, 4}) {
        DoubleVector v = Of({1, 2, 3, 4}), out;
        v.MovingAverageInto(width, out);
        v.MovingAverage(width);
        EXPECT_EQ(Values(v), (std::vector<double>{2, 2.5, 2.5, 3})) << width;
        EXPECT_EQ(Values(out), Values(v)) << width;
    }
    DoubleVector out;
    Of({3, 6, 9}).TrailingMean(3, out);
    EXPECT_EQ(Values(out), (std::vector<double>{3, 4.5, 6, 7.5, 9}));
}

TEST(VectorStatisticsTest, Differences) {
    struct Case {
        int order;
        bool centre;
        std::vector<double> expected;
    };
    const Case cases[] = {{1, false, {3, 5, 7}}, {2, false, {2, 2}}, {2, true, {0, 2, 2, -7}}};
    for (const Case& c : cases) {
        DoubleVector v = Of({1, 4, 9, 16});
        v.Difference(c.order, c.centre);
        EXPECT_EQ(Values(v), c.expected) << c.order << c.centre;
    }
}

TEST(VectorStatisticsTest, ConvolutionAndPairwiseMean) {
    DoubleVector out;
    Of({1, 2, 3}).ConvolveWith(Of({1, 1}), out);
    EXPECT_EQ(Values(out), (std::vector<double>{1, 3, 5, 3}));
    // The kernel may be the output's own buffer.
    DoubleVector kernel = Of({1, 1});
    Of({1, 2, 3}).ConvolveWith(kernel, kernel);
    EXPECT_EQ(Values(kernel), (std::vector<double>{1, 3, 5, 3}));
    DoubleVector pairs = Of({1, 3, 7});
    pairs.PairwiseMean();
    EXPECT_EQ(Values(pairs), (std::vector<double>{2, 5}));
}

TEST(VectorStatisticsTest, GuardedFunctions) {
    DoubleVector logs = Of({0, -1, 1e-31, 1});
    logs.Log();
    EXPECT_EQ(Values(logs), (std::vector<double>{-69.07755279, -69.07755279, -69.07755279, 0}));
    DoubleVector roots = Of({0, -4, 9});
    roots.Sqrt();
    EXPECT_EQ(Values(roots), (std::vector<double>{0, 0, 3}));
    DoubleVector exps = Of({710, -710, 0});
    exps.ApplyFunction();
    EXPECT_EQ(Values(exps), (std::vector<double>{DBL_MAX, 0, 1}));
}

TEST(VectorStatisticsTest, InterpolateLinearCases) {
    const DoubleVector xs = Of({0, 1, 1, 3}), ys = Of({10, 20, 30, 50});
    struct Case {
        double x;
        int hint;
        double expected;
    };
    // A scan that stops between the two equal abscissae gives 0.
    const Case cases[] = {{-1, 0, 10}, {0.5, 0, 15}, {2, 0, 40}, {5, 0, 50}, {0.5, 2, 0}};
    for (const Case& c : cases) {
        int hint = c.hint;
        EXPECT_EQ(InterpolateLinear(xs, ys, c.x, hint), c.expected) << c.x;
    }
}

TEST(VectorStatisticsTest, RangeStatistics) {
    double mean = 0;
    EXPECT_EQ(Of({1, 2, 3}).Variance(0, 2, &mean), 1.0);
    EXPECT_EQ(mean, 2.0);
    EXPECT_EQ(Of({5}).Variance(0, 0, nullptr), 0.0);
    const DoubleVector v = Of({-1, 2});
    EXPECT_EQ(v.Sum(0, 9, kStatisticAbsolute), 3.0);
    EXPECT_EQ(v.Sum(0, 9, kStatisticSquare), 5.0);
    EXPECT_EQ(v.Mean(0, 9, kStatisticSquare), 2.5);
    EXPECT_EQ(v.Mean(5, 9, kStatisticValue), 0.0);
    const DoubleVector w = Of({0.5, 0.5});
    EXPECT_EQ(v.WeightedStatistic(0, 1, w, nullptr, &mean), 0.0);  // weights summing to 1
    EXPECT_EQ(mean, 0.5);
    const DoubleVector w2 = Of({2, 2});
    EXPECT_EQ(v.WeightedStatistic(0, 1, w2, nullptr, nullptr), (2 * 2.25 + 2 * 2.25) / 3);
    DoubleVector sums;
    v.CumulativeSumInto(sums, 0, 1, kStatisticSquare);
    EXPECT_EQ(Values(sums), (std::vector<double>{1, 5}));
}

}  // namespace
