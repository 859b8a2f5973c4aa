#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/SegmentScreening.h"

#include <ostream>

static void PrintTo(const BitVector& bits, std::ostream* out)
{
    for (std::size_t i = 0; i < bits.size(); ++i)
        *out << (bits.Test(i) ? '1' : '0');
}

namespace {

DoubleVector Positions(std::size_t n)
{
    DoubleVector x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = 100.0 + 400.0 * static_cast<double>(i);
    return x;
}

DoubleMatrix Parameters(const DoubleVector& phi0, const DoubleVector& phi1)
{
    DoubleMatrix parameters(phi0.size(), 3);
    for (std::size_t i = 0; i < phi0.size(); ++i) {
        parameters.At(i, 0) = phi0[i];
        parameters.At(i, 1) = phi1[i];
    }
    return parameters;
}

TEST(SegmentScreeningTest, Parameter2Passes)
{
    struct Case {
        const char* name;
        DoubleVector y;
        BitVector mask;
        BitVector expected;
    };
    const Case cases[] = {
        // Far from a line but within 6 x the median of it: the gross test flags nothing and no
        // line fit runs.
        {"no gross", {1.0, 6.5, 0.2, 5.0, 1.0, 0.5}, BitVector(6, true), BitVector(6, true)},
        // A gross outlier goes; the rest lie on a line, so the next pass flags nothing.
        {"gross", {1.0, 1.1, 50.0, 1.3, 1.4, 1.5}, BitVector(6, true), {1, 1, 0, 1, 1, 1}},
        // After the gross outlier, one more point lies far off the line of the others.
        {"gross then line", {1.0, 1.1, 50.0, 1.3, 3.0, 1.5, 1.6, 1.7}, BitVector(8, true),
         {1, 1, 0, 1, 0, 1, 1, 1}},
        // An inactive segment is never set again.
        {"inactive", {1.0, 1.1, 50.0, 1.3, 1.4, 1.5}, {0, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        BitVector mask = c.mask;
        ScreenParameter2(Positions(c.y.size()), c.y, mask);
        EXPECT_EQ(mask, c.expected) << c.name;
    }
}

TEST(SegmentScreeningTest, Parameter1Passes)
{
    struct Case {
        const char* name;
        DoubleVector y;
        BitVector expected;
    };
    const Case cases[] = {
        // Four or more: a first segment with a positive residual, however small, goes.
        {"first positive", {3.0001, 3.1, 3.2, 3.3, 3.4, 3.5}, {0, 1, 1, 1, 1, 1}},
        {"first negative", {2.9999, 3.1, 3.2, 3.3, 3.4, 3.5}, {1, 1, 1, 1, 1, 1}},
        // Three segments: the largest residual goes only when s exceeds a quarter of the mean.
        {"three, spread", {1.0, 6.0, 1.0}, {1, 0, 1}},
        {"three, tight", {3.0, 3.2, 3.0}, {1, 1, 1}},
        // An outlier beyond 2 s with many segments.
        {"outlier", {2.99, 3.11, 3.19, 3.31, 9.0, 3.51, 3.59, 3.71, 3.79, 3.91}, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        BitVector mask(c.y.size(), true);
        ScreenParameter1(Positions(c.y.size()), c.y, mask);
        EXPECT_EQ(mask, c.expected) << c.name;
    }
}

TEST(SegmentScreeningTest, Parameter1LeverageTestLooksAtTheLineFitNotOnlyTheFirstSegment)
{
    // Nothing beyond 2 s and a negative first residual, but a wide spread: the leverage test runs.
    // A point at the far end with a large residual is the one of high leverage; the first
    // segment is not rejected merely for being first.
    const DoubleVector x{100, 200, 300, 400, 500, 3000};
    const DoubleVector y{2.0, 4.0, 2.0, 4.0, 2.0, 9.0};
    BitVector mask(6, true);
    ScreenParameter1(x, y, mask);
    EXPECT_TRUE(mask.Test(0));
    EXPECT_FALSE(mask.Test(5));
}

TEST(SegmentScreeningTest, Parameter0KeepsNarrowBoxcarsInLaterPasses)
{
    // First pass: segment 3 is beyond 2 s. Later pass: segment 6 deviates beyond 2 s, but its
    // phi0 is at most 0.125 x phi1 and it stays.
    const DoubleVector phi0{1.0, 1.05, 1.1, 8.0, 1.2, 1.25, 0.3, 1.35, 1.4, 1.45};
    const DoubleVector phi1(10, 3.0);
    BitVector mask(10, true);
    ScreenParameter0(Positions(10), Parameters(phi0, phi1), mask);
    EXPECT_FALSE(mask.Test(3));
    EXPECT_TRUE(mask.Test(6));

    DoubleVector wide = phi0;
    wide[6] = 0.5;
    DoubleVector widths(10, 3.0);
    widths[6] = 1.0;
    BitVector other(10, true);
    ScreenParameter0(Positions(10), Parameters(wide, widths), other);
    EXPECT_FALSE(other.Test(3));
    EXPECT_FALSE(other.Test(6));
}

TEST(SegmentScreeningTest, NoRoutineEverSetsABit)
{
    const DoubleVector y{3.0, 3.1, 3.2, 3.3, 3.4, 3.5};
    BitVector mask{0, 1, 0, 1, 1, 1};
    ScreenParameter2(Positions(6), y, mask);
    ScreenParameter1(Positions(6), y, mask);
    ScreenParameter0(Positions(6), Parameters(y, DoubleVector(6, 3.0)), mask);
    EXPECT_FALSE(mask.Test(0));
    EXPECT_FALSE(mask.Test(2));
}

} // namespace
