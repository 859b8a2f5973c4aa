#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/SplineCurve.h"

namespace {

TEST(CubicSplineTest, TwoKnotsAreAStraightLineEverywhere) {
    const double x[] = {1, 3}, y[] = {2, 6};
    CubicSpline spline;
    spline.FitArrays(x, y, 2, false);
    EXPECT_EQ(spline.GetCount(), 2);
    EXPECT_EQ(spline.GetAt(0), 0.0);
    for (double t : {0.0, 2.0, 5.0}) EXPECT_DOUBLE_EQ(spline.Evaluate(x, y, t), 2 * t);
}

TEST(CubicSplineTest, ThreeEvenKnotsReproduceAParabola) {
    const double y[] = {0, 1, 4};
    CubicSpline spline;
    spline.FitUniform(1.0, y, 3);
    EXPECT_EQ(spline.GetStatus(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(spline.GetAt(k), 2.0, 1e-12);
    for (double t : {0.25, 1.5, 1.9}) EXPECT_NEAR(spline.EvaluateOne(0, 1, y, t), t * t, 1e-12);
    const double x[] = {0, 1, 2};
    CubicSpline listed;
    listed.FitArrays(x, y, 3, false);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(listed.GetAt(k), 2.0, 1e-12);
}

TEST(CubicSplineTest, QueryJustBelowAKnotUsesThatKnotsInterval) {
    // Knots 0, 1, 2, 3 with a kink: the interval choice is visible in the value.
    const double y[] = {0, 0, 1, 0};
    CubicSpline spline;
    spline.FitUniform(1.0, y, 4);
    const double t = 2.0 - 0.00005;
    // Interval [2, 3] extrapolated backwards by 0.00005 steps (b slightly negative).
    const double b = t - 2.0, a = 1.0 - b;
    const double expected = b * y[3] + a * y[2] + ((b * b * b - b) * spline.GetAt(3) + (a * a * a - a) * spline.GetAt(2)) / 6.0;
    EXPECT_DOUBLE_EQ(spline.EvaluateOne(0, 1, y, t), expected);
}

TEST(CubicSplineTest, FailureCodes) {
    const double y[] = {1, 2, 3};
    const double same[] = {0, 0, 1};
    CubicSpline spline;
    spline.FitArrays(same, y, 3, false);
    EXPECT_EQ(spline.GetStatus(), -1);
    EXPECT_EQ(spline.Sum(0, 2), 0.0);
    spline.FitUniform(0.0, y, 3);
    EXPECT_EQ(spline.GetStatus(), -2);
    const double flat[] = {0, 1, 1, 2}, values[] = {0, 1, 2, 3}, y2[] = {0, 0, 0, 0}, points[] = {0.5};
    double out[1] = {7};
    EXPECT_EQ(SplineEvaluateArrays(flat, values, y2, 4, points, 1, out), -2);
    EXPECT_EQ(out[0], 0.0);
    const double falling[] = {0, 1, 0.5, 2};
    out[0] = 7;
    EXPECT_EQ(SplineEvaluateArrays(falling, values, y2, 4, points, 1, out), -1);
    EXPECT_EQ(out[0], 0.0);
}

TEST(CubicSplineTest, RangesAndResampling) {
    const double y[] = {0, 1, 4, 9};
    CubicSpline spline;
    spline.FitUniform(1.0, y, 4);
    std::vector<double> out;
    EXPECT_EQ(spline.EvaluateRangeNew(0, 1, y, 0, 1, 0.25, out), 5);
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(spline.EvaluateRangeNew(0, 1, y, 1, 0, 0.25, out), 0);
    EXPECT_EQ(spline.EvaluateRangeNew(0, 1, y, 0, 1, 0, out), 0);
}

TEST(SplineCurveTest, CurveCases) {
    SplineCurve empty;
    EXPECT_EQ(empty.GetStartOrZero(), 0.0);
    const double one[] = {5};
    SplineCurve single;
    single.SetUniform(3.0, 1.0, one, 1);
    EXPECT_EQ(single.GetCount(), 1);
    EXPECT_EQ(single.GetAt(0), 0.0);
    EXPECT_EQ(single.ValueAt(3.0), 0.0);

    // Evenly spaced abscissae flagged as listed go through the listed-knot routines and give the
    // same curve.
    const double x[] = {0, 1, 2, 3, 4}, y[] = {0, 1, 0, 1, 0};
    SplineCurve listed, even;
    listed.SetArrays(x, y, 5, false);
    even.SetUniform(0.0, 1.0, y, 5);
    EXPECT_FALSE(listed.IsUniform());
    EXPECT_TRUE(even.IsUniform());
    EXPECT_EQ(even.GetStep(), 1.0);
    for (double t : {0.3, 1.5, 2.7, 3.9}) EXPECT_NEAR(listed.ValueAt(t), even.ValueAt(t), 1e-12) << t;
    double ranged[4];
    listed.EvaluateRange(0.3, 1.2, 4, ranged);
    EXPECT_NEAR(ranged[3], even.ValueAt(0.3 + 3 * 1.2), 1e-12);
}

}  // namespace
