#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/preanalysis/SmoothingSpline.h"

namespace {

struct Points {
    IntVector x;
    DoubleVector y;
};

Points Wavy(std::size_t n)
{
    std::mt19937 generator(3);
    std::uniform_int_distribution<int> gap(1, 9);
    Points points{IntVector(n), DoubleVector(n)};
    std::int32_t scan = 2;
    for (std::size_t i = 0; i < n; ++i) {
        points.x[i] = scan;
        points.y[i] = 500.0 + 20.0 * std::sin(scan / 15.0) + 0.05 * scan;
        scan += gap(generator);
    }
    return points;
}

TEST(SmoothingSplineTest, PEqualToOneInterpolatesAndPNearZeroIsTheLeastSquaresLine)
{
    for (const std::size_t n : {3u, 4u, 5u, 6u, 40u}) {
        const Points points = Wavy(n);
        const std::int32_t scans = points.x[n - 1] + 3;
        DoubleMatrix workspace;
        SplineFit fit;
        SmoothingSpline(points.x, points.y, 1.0, workspace, scans, fit, {});
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(fit.fittedValues[i], points.y[i], 1e-9) << n;

        SmoothingSpline(points.x, points.y, 1e-12, workspace, scans, fit, {});
        DoubleVector x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = points.x[i];
        const DoubleVector line = polyfit(x, points.y, 1);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(fit.fittedValues[i], line[0] * x[i] + line[1], 1e-4) << n << " point " << i;
    }
}

TEST(SmoothingSplineTest, AReusedWorkspaceGivesTheSameFitAsAFreshOne)
{
    const Points points = Wavy(30);
    const std::int32_t scans = points.x[29] + 1;
    DoubleMatrix reused;
    SplineFit first, again, fresh;
    SmoothingSpline(points.x, points.y, 0.3, reused, scans, first, {});
    SmoothingSpline(points.x, points.y, 0.01, reused, scans, again, {});
    DoubleMatrix other;
    SmoothingSpline(points.x, points.y, 0.01, other, scans, fresh, {});
    EXPECT_EQ(again.fittedValues, fresh.fittedValues);
    EXPECT_EQ(again.secondDerivatives, fresh.secondDerivatives);
    EXPECT_NE(first.fittedValues, again.fittedValues);
}

TEST(SmoothingSplineTest, FitAtScansHoldsValuesOnlyAtThePoints)
{
    const Points points = Wavy(8);
    DoubleMatrix workspace;
    SplineFit fit;
    SmoothingSpline(points.x, points.y, 0.2, workspace, 100, fit, {});
    ASSERT_EQ(fit.fitAtScans.size(), 100u);
    std::size_t point = 0;
    for (std::int32_t scan = 0; scan < 100; ++scan) {
        if (point < 8 && points.x[point] == scan) {
            EXPECT_EQ(fit.fitAtScans[scan], fit.fittedValues[point++]);
        } else {
            EXPECT_EQ(fit.fitAtScans[scan], 0.0);
        }
    }
    EXPECT_EQ(fit.secondDerivatives[0], 0.0);
    EXPECT_EQ(fit.secondDerivatives[7], 0.0);
}

TEST(SmoothingSplineTest, BadInputRaisesTheStepsTexts)
{
    DoubleMatrix workspace;
    SplineFit fit;
    try {
        SmoothingSpline(IntVector{1, 2, 3}, DoubleVector{1, 2}, 0.5, workspace, 10, fit, {});
        FAIL();
    } catch (const NumericError& error) {
        EXPECT_STREQ(error.what(), "PreProcessing: SmoothingSpline: Input X and Y vectors must be the same size.");
    }
    try {
        SmoothingSpline(IntVector{1, 2}, DoubleVector{1, 2}, 0.5, workspace, 10, fit, {});
        FAIL();
    } catch (const NumericError& error) {
        EXPECT_STREQ(error.what(), "PreProcessing: SmoothingSpline: Input vectors must have length at least 3.");
    }
    EXPECT_THROW(SmoothingSpline(IntVector{1, 1, 3}, DoubleVector{1, 2, 3}, 0.5, workspace, 10, fit, {}),
                 NumericError);
    EXPECT_THROW(SmoothingSpline(IntVector{1, 2, 10}, DoubleVector{1, 2, 3}, 0.5, workspace, 10, fit, {}),
                 NumericError);
    EXPECT_THROW(SplineBaselineInterpolation(IntVector{1, 2, 3}, DoubleVector{1, 2, 3}, DoubleVector{0, 0},
                                             IntVector{2}),
                 NumericError);
}

TEST(SmoothingSplineTest, InterpolationHitsThePointsFollowsTheSplineAndHoldsTheEnds)
{
    const Points points = Wavy(12);
    DoubleMatrix workspace;
    SplineFit fit;
    SmoothingSpline(points.x, points.y, 1.0, workspace, points.x[11] + 5, fit, {});
    IntVector queries(points.x[11] - points.x[0] + 9);
    for (std::size_t j = 0; j < queries.size(); ++j)
        queries[j] = points.x[0] - 4 + static_cast<std::int32_t>(j);
    const DoubleVector values = SplineBaselineInterpolation(points.x, fit.fittedValues, fit.secondDerivatives, queries);
    for (std::size_t j = 0; j < queries.size(); ++j) {
        const std::int32_t q = queries[j];
        if (q <= points.x[0]) {
            EXPECT_EQ(values[j], fit.fittedValues[0]);
        } else if (q >= points.x[11]) {
            EXPECT_EQ(values[j], fit.fittedValues[11]);
        }
        for (std::size_t i = 0; i < 12; ++i) {
            if (points.x[i] == q) {
                EXPECT_NEAR(values[j], points.y[i], 1e-9);
            }
        }
    }
    // A straight line is its own natural spline.
    const IntVector x{0, 3, 4, 10};
    const DoubleVector line{1.0, 7.0, 9.0, 21.0};
    const DoubleVector between = SplineBaselineInterpolation(x, line, DoubleVector(4), IntVector{1, 2, 5, 9});
    EXPECT_NEAR(between[0], 3.0, 1e-12);
    EXPECT_NEAR(between[1], 5.0, 1e-12);
    EXPECT_NEAR(between[2], 11.0, 1e-12);
    EXPECT_NEAR(between[3], 19.0, 1e-12);
}

} // namespace
