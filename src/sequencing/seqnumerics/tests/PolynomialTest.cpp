#include "sequencing/seqnumerics/PolynomialFit.h"

#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

std::vector<double> StoredValues(const DoubleVector& v) {
    std::vector<double> out;
    for (int i = 0; i < v.GetStoredLength(); ++i) out.push_back(v.GetData()[i]);
    return out;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected, double tolerance, const char* name) {
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], tolerance) << name << " " << k;
}

TEST(PolynomialTest, EvaluationEdges) {
    EXPECT_EQ(Polynomial().Evaluate(3.0), 0.0);
    EXPECT_EQ(Polynomial(Of({5})).Derivative(3.0), 0.0);
    EXPECT_EQ(Polynomial(Of({5, 2})).SecondDerivative(3.0), 0.0);
    const Polynomial p(Of({1, 1}));
    DoubleVector y;
    p.EvaluateRange(0, 1, 0.25, y);
    EXPECT_EQ(StoredValues(y), (std::vector<double>{1, 1.25, 1.5, 1.75, 2}));
    p.EvaluateRange(0, -0.1, 0.25, y);
    EXPECT_EQ(StoredValues(y), (std::vector<double>{1}));
    p.EvaluateRange(0, -0.3, 0.25, y);
    EXPECT_EQ(y.GetCount(), 0);
}

TEST(PolynomialTest, Extrema) {
    const Polynomial p(Of({-9, 6, -1}));  // -(x - 3)^2
    double at = 0;
    EXPECT_NEAR(p.FindMaximum(0, 10, at), 0.0, 1e-12);
    EXPECT_NEAR(at, 3.0, 1e-9);
    EXPECT_NEAR(p.FindMinimum(0, 10, at), -49.0, 1e-9);
    EXPECT_NEAR(at, 10.0, 1e-9);
    EXPECT_EQ(p.FindMaximum(2, 2, at), -1.0);
    EXPECT_EQ(at, 2.0);
    EXPECT_EQ(p.FindMinimum(2, 2, at), -1.0);
}

TEST(PolynomialTest, GeneralFits) {
    PolynomialFit line;
    line.Fit(Of({0, 1, 2}), Of({1, 3, 5}), 1, false, true);
    ExpectNear(StoredValues(line), {1, 2}, 1e-12, "line");
    EXPECT_EQ(line.GetMoments().GetAt(0), 1.0);
    EXPECT_EQ(line.GetMoments().GetAt(1), 0.0);
    ASSERT_TRUE(line.GetNormalInverse().HasShape(1, 1));
    EXPECT_DOUBLE_EQ(line.GetNormalInverse().At(0, 0), 0.5);
    EXPECT_NEAR(line.GetResidualVariance(), 0.0, 1e-12);

    PolynomialFit through;
    through.Fit(Of({0, 1, 2}), Of({1, 2, 0}), 5, false, true);
    ExpectNear(StoredValues(through), {1, 2.5, -1.5, 0, 0, 0}, 1e-12, "through three points");
    EXPECT_DOUBLE_EQ(through.GetResidualVariance(), 1.0);
    EXPECT_EQ(through.GetStatus(), 0);
}

TEST(PolynomialTest, DirectAndGeneralCubics) {
    const DoubleVector x = Of({0, 1, 2, 3, 4}), y = Of({0, 1, 8, 27, 64});
    PolynomialFit direct, general;
    direct.Fit(x, y, 3, true, true);
    general.Fit(x, y, 3, false, true);
    EXPECT_EQ(direct.GetMethod(), 1);
    EXPECT_EQ(general.GetMethod(), 0);
    ExpectNear(StoredValues(direct), {0, 0, 0, 1}, 1e-10, "direct");
    ExpectNear(StoredValues(general), {0, 0, 0, 1}, 1e-10, "general");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(direct.GetNormalInverse().At(i, j), general.GetNormalInverse().At(i, j), 1e-12) << i << j;

    // Asymmetric abscissae: the direct quadratic ignores the odd moment and differs.
    const DoubleVector xs = Of({0, 1, 3}), ys = Of({1, 0, 5});
    PolynomialFit quadraticDirect, quadratic;
    quadraticDirect.FitDirect(xs, ys, 2, false);
    quadratic.Fit(xs, ys, 2, false, false);
    EXPECT_GT(std::fabs(quadraticDirect.Evaluate(1.0) - quadratic.Evaluate(1.0)), 1e-3);
    EXPECT_NEAR(quadratic.Evaluate(1.0), 0.0, 1e-12);
}

TEST(PolynomialTest, FailuresAndStatus) {
    PolynomialFit equal;
    equal.Fit(Of({2, 2, 2}), Of({1, 2, 6}), 2, true, true);
    EXPECT_EQ(equal.GetStatus(), -2);
    ExpectNear(StoredValues(equal), {3, 0, 0}, 1e-12, "constant mean");
    EXPECT_EQ(equal.GetNormalInverse().Sum(kStatisticAbsolute), 0.0);

    PolynomialFit onePoint;
    onePoint.Fit(Of({1, 2}), Of({5}), 1, false, false);  // the shorter length counts
    EXPECT_EQ(onePoint.GetStatus(), -1);
    EXPECT_EQ(onePoint.GetCount(), 0);
    onePoint.Fit(Of({0, 1}), Of({0, 1}), 1, false, false);
    EXPECT_EQ(onePoint.GetStatus(), -1);  // kept through a later successful fit
    EXPECT_NEAR(onePoint.Evaluate(5), 5.0, 1e-12);
    EXPECT_EQ(onePoint.PredictionError(3.0), 0.0);  // no statistics
}

TEST(PolynomialTest, PredictionErrorOfALine) {
    PolynomialFit fit;
    const DoubleVector x = Of({0, 1, 2, 3}), y = Of({0, 1.1, 1.9, 3.2});
    fit.Fit(x, y, 1, false, true);
    // For a straight line: se^2 = s^2 (1 + 1/n + (x - mean)^2 / Sxx).
    const double s2 = fit.GetResidualVariance();
    EXPECT_GT(s2, 0.0);
    const double expected = std::sqrt(s2 * (1 + 0.25 + (5 - 1.5) * (5 - 1.5) / 5.0));
    EXPECT_NEAR(fit.PredictionError(5.0), expected, 1e-12);
    DoubleVector errors;
    fit.PredictionErrorRange(0, 1, 0.5, errors);
    EXPECT_EQ(errors.GetCount(), 3);
    EXPECT_NEAR(errors.GetAt(2), fit.PredictionError(1.0), 1e-15);
}

TEST(PolynomialTest, WeightedFitWithEqualWeightsIsTheGeneralFit) {
    const DoubleVector w = Of({2, 2, 2, 2}), x = Of({0, 1, 2, 4}), y = Of({1, 2, 2, 7});
    PolynomialFit weighted, general;
    weighted.FitWeighted(w, x, y, 2, false);
    general.Fit(x, y, 2, false, false);
    ExpectNear(StoredValues(weighted), StoredValues(general), 1e-12, "weighted");
}

}  // namespace
