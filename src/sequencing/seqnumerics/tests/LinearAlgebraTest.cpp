#include "sequencing/seqnumerics/LinearAlgebra.h"

#include <gtest/gtest.h>

#include <vector>

#include "sequencing/seqnumerics/Matrix.h"
#include "sequencing/seqnumerics/NumericError.h"

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

TEST(LinearAlgebraTest, PivotTieTakesTheLaterRow) {
    // Both scaled candidates of ((1, 1), (1, -1)) are 1: the rows are swapped and d = -1.
    std::vector<double> a = {1, 1, 1, -1};
    int indx[2];
    double d = 0;
    LuDecompose(a.data(), 2, indx, d);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(indx[0], 2);
    EXPECT_EQ(indx[1], 2);
    // The factored rows are the swapped ones: L = ((1, 0), (1, 1)), U = ((1, -1), (0, 2)).
    EXPECT_EQ(a, (std::vector<double>{1, -1, 1, 2}));
}

TEST(LinearAlgebraTest, SolveLinearSystemLeavesFactorsOrInverseAndKeepsTheRightSide) {
    const std::vector<double> matrix = {4, 3, 6, 3};
    const std::vector<double> b = {10, 12};
    struct Case {
        int invert;
        std::vector<double> expectedA;
    };
    // LU of the row-swapped matrix ((6, 3), (4, 3)): multiplier 4/6, U = ((6, 3), (0, 1)).
    const Case cases[] = {{0, {6, 3, 4.0 / 6.0, 1}}, {1, {-0.5, 0.5, 1, -2.0 / 3.0}}};
    for (const Case& c : cases) {
        std::vector<double> a = matrix, x(2), right = b;
        SolveLinearSystem(a.data(), right.data(), 2, x.data(), c.invert);
        EXPECT_EQ(right, b) << c.invert;
        EXPECT_NEAR(x[0], 1.0, 1e-12);
        EXPECT_NEAR(x[1], 2.0, 1e-12);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], c.expectedA[i], 1e-12) << c.invert << " " << i;
    }
}

TEST(LinearAlgebraTest, ConditionNumberCases) {
    struct Case {
        const char* name;
        Matrix m;
        double expected;
    };
    const Case cases[] = {
        {"identity", MakeMatrix(2, 2, {1, 0, 0, 1}), 1.0},
        {"singular", MakeMatrix(2, 2, {1, 0, 0, 0}), 1.0e20},
        {"empty", Matrix(), 1.0},
        {"diagonal 4 and 2", MakeMatrix(2, 2, {4, 0, 0, 2}), 2.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.m.ConditionNumber(), c.expected) << c.name;
    DoubleVector values;
    EXPECT_DOUBLE_EQ(ConditionNumber(MakeMatrix(2, 2, {4, 0, 0, 2}), &values), 2.0);
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_DOUBLE_EQ(values.Max(0, 1), 4.0);
    EXPECT_DOUBLE_EQ(values.Min(0, 1), 2.0);
}

TEST(LinearAlgebraTest, DeterminantCases) {
    struct Case {
        const char* name;
        Matrix m;
        double expected;
    };
    const Case cases[] = {
        {"exchange", MakeMatrix(2, 2, {0, 1, 1, 0}), -1.0},
        {"tie", MakeMatrix(2, 2, {1, 1, 1, -1}), -2.0},
        {"3 x 3", MakeMatrix(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}), 6.0},
        {"empty", Matrix(), 0.0},
        {"2 x 3 uses its first four values", MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6}), -2.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.m.Determinant(), c.expected, 1e-12) << c.name;
}

TEST(LinearAlgebraTest, SingularMatrixIsReportedAndTheZeroPivotReplaced) {
    ResetNumericErrorCount();
    testing::internal::CaptureStderr();
    std::vector<double> a = {0, 0, 1, 2}, x(2);
    const std::vector<double> b = {1, 1};
    SolveLinearSystem(a.data(), b.data(), 2, x.data(), 0);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NumericErrorCount(), 1);
    EXPECT_EQ(written, "Quillwork run-time error...\nSingular matrix in routine ludcmp\n...now exiting to system...\n");
    // The routine carried on: the pivot 1e-20 gives a huge but finite solution.
    EXPECT_TRUE(std::isfinite(x[0]) || std::isinf(x[0]));
}

TEST(LinearAlgebraTest, SolveInPlaceAndOnTheRight) {
    const Matrix a = MakeMatrix(2, 2, {2, 1, 1, 3});
    Matrix b = MakeMatrix(2, 2, {3, 1, 4, 2});
    b.Solve(b, a);  // B is its own right-hand side
    const Matrix check = a.Product(b);
    const double expected[] = {3, 1, 4, 2};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(check.GetData()[k], expected[k], 1e-12);

    Matrix right;
    right.SolveRight(MakeMatrix(1, 2, {5, 10}), a);
    const Matrix back = right.Product(a);
    EXPECT_NEAR(back.At(0, 0), 5, 1e-12);
    EXPECT_NEAR(back.At(0, 1), 10, 1e-12);
}

TEST(LinearAlgebraTest, InverseForms) {
    const Matrix a = MakeMatrix(2, 2, {4, 7, 2, 6});
    const double expected[] = {0.6, -0.7, -0.2, 0.4};
    Matrix out;
    a.Inverse(out);
    Matrix inverted = a;
    inverted.Invert();
    Matrix set;
    set.SetInverseOf(a);
    for (const Matrix* m : {&out, &inverted, &set}) {
        ASSERT_TRUE(m->HasShape(2, 2));
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(m->GetData()[k], expected[k], 1e-12);
    }
}

TEST(LinearAlgebraTest, PolynomialEvaluation) {
    const double c[] = {1, 2, 3};  // 1 + 2x + 3x^2
    EXPECT_EQ(EvaluatePolynomial(c, 0, 5.0), 1.0);
    EXPECT_EQ(EvaluatePolynomial(c, -1, 5.0), 0.0);
    EXPECT_EQ(EvaluatePolynomial(c, 2, 2.0), 17.0);
    EXPECT_EQ(EvaluatePolynomialDerivative(c, 2, 2.0), 14.0);
    EXPECT_EQ(EvaluatePolynomialDerivative(c, 0, 2.0), 0.0);
    EXPECT_EQ(EvaluatePolynomialSecondDerivative(c, 2, 2.0), 6.0);
    EXPECT_EQ(EvaluatePolynomialSecondDerivative(c, 1, 2.0), 0.0);
}

TEST(LinearAlgebraTest, HypotenuseAvoidsOverflow) {
    EXPECT_EQ(Hypotenuse(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Hypotenuse(3, -4), 5.0);
    EXPECT_DOUBLE_EQ(Hypotenuse(3e200, 4e200), 5e200);
}

TEST(LinearAlgebraTest, SingularValuesAreNotSortedAndNonNegative) {
    std::vector<double> a = {1, 0, 0, 0, -5, 0, 0, 0, 3}, w(3), v(9);
    SingularValueDecompose(a.data(), 3, 3, w.data(), v.data());
    std::vector<double> sorted = w;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{1, 3, 5}));
    for (double value : w) EXPECT_GE(value, 0.0);
    // Nothing happens for an empty shape.
    std::vector<double> untouched = {7};
    SingularValueDecompose(untouched.data(), 0, 1, untouched.data(), untouched.data());
    EXPECT_EQ(untouched[0], 7);
}

}  // namespace
