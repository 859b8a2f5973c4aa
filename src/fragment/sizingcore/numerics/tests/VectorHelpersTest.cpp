#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/VectorHelpers.h"

namespace {

TEST(VectorHelpersTest, PolynomialEvaluationHighestPowerFirst)
{
    EXPECT_EQ(polyval(DoubleVector{2, -1, 3}, DoubleVector{0, 1, 2}), (DoubleVector{3, 4, 9}));
    EXPECT_EQ(PolyValFloat(FloatVector{2, -1, 3}, FloatVector{0, 1, 2}), (FloatVector{3, 4, 9}));
    EXPECT_EQ(PolyValAt(DoubleVector{2, -1, 3}, 2.0), 9.0);
    EXPECT_EQ(polyval(DoubleVector{5}, DoubleVector{1, 2}), (DoubleVector{5, 5}));
    EXPECT_THROW(polyval(DoubleVector{}, DoubleVector{1}), NumericError);
    EXPECT_THROW(PolyValAt(DoubleVector{}, 1.0), NumericError);
}

TEST(VectorHelpersTest, SampleStandardDeviation)
{
    EXPECT_NEAR(SampleStdDev(DoubleVector{1, 2, 3, 4}), std::sqrt(1.25 * 4.0 / 3.0), 1e-15);
    EXPECT_NEAR(SampleStdDev(DoubleVector{1, 2, 3, 4}), 1.2910, 1e-4);
    EXPECT_TRUE(std::isnan(SampleStdDev(DoubleVector{7})));
}

TEST(VectorHelpersTest, SelectionRemovalScalingAndSign)
{
    struct SelectCase {
        DoubleVector v;
        BitVector mask;
        DoubleVector expected;
    };
    const SelectCase selections[] = {
        {{5, 6, 7}, {1, 0, 1, 1}, {5, 7}},
        {{5, 6, 7}, {0, 1}, {6}},
        {{5, 6, 7}, {0, 0, 0}, {}},
        {{}, {1, 1}, {}},
    };
    for (const SelectCase& c : selections)
        EXPECT_EQ(SelectByMask(c.v, c.mask), c.expected);

    IntVector v{4, 8, 15, 16};
    const IntVector before = v;
    RemoveAt(v, 0);
    EXPECT_EQ(v, (IntVector{8, 15, 16}));
    EXPECT_EQ(before, (IntVector{4, 8, 15, 16}));
    RemoveAt(v, 2);
    EXPECT_EQ(v, (IntVector{8, 15}));
    EXPECT_THROW(RemoveAt(v, 2), NumericError);

    const DoubleMatrix scaled = ScalarOverMatrix(6.0, DoubleMatrix{{1, 2}, {-3, 0}});
    EXPECT_EQ(scaled(0, 1), 3.0);
    EXPECT_EQ(scaled(1, 0), -2.0);
    EXPECT_TRUE(std::isinf(scaled(1, 1)));

    struct SignCase {
        double x, sign;
    };
    for (const SignCase c : {SignCase{-0.0, 0.0}, SignCase{1e-300, 1.0}, SignCase{-2.0, -1.0},
                             SignCase{0.0, 0.0},
                             SignCase{std::numeric_limits<double>::quiet_NaN(), -1.0}})
        EXPECT_EQ(Sign(c.x), c.sign) << c.x;
}

TEST(VectorHelpersTest, MedianOfOddAndEvenCounts)
{
    EXPECT_EQ(Median(DoubleVector{3, 1, 2}), 2.0);
    EXPECT_EQ(Median(DoubleVector{4, 1, 3, 2}), 2.5);
    EXPECT_EQ(Median(DoubleVector{7}), 7.0);
    EXPECT_THROW(Median(DoubleVector()), NumericError);
}

} // namespace
