#include <cmath>
#include <complex>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/BitVector.h"
#include "fragment/sizingcore/numerics/Fourier.h"
#include "fragment/sizingcore/numerics/LinearAlgebra.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "fragment/sizingcore/numerics/tests/NumericsPeerTest.h"

namespace {

constexpr double Pi = 3.141592653589793;

ComplexVector NaiveDft(const ComplexVector& x, double sign)
{
    const std::size_t n = x.size();
    ComplexVector result(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<double> sum = 0.0;
        for (std::size_t j = 0; j < n; ++j)
            sum += x[j] * std::polar(1.0, sign * 2.0 * Pi * double(j * k % n) / double(n));
        result[k] = sum;
    }
    return result;
}

DoubleMatrix RandomMatrix(std::size_t rows, std::size_t columns, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-2.0, 2.0);
    DoubleMatrix a(rows, columns);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j)
            a.At(i, j) = uniform(engine);
    return a;
}

std::vector<double> PeerInput(const DoubleMatrix& a)
{
    std::vector<double> input{double(a.rows()), double(a.cols())};
    input.insert(input.end(), a.data(), a.data() + a.rows() * a.cols());
    return input;
}

TEST(MatrixKitTest, CheckedIndexingSlicesAndViewsRaiseTheNumericError)
{
    DoubleVector v{1, 2, 3, 4, 5, 6};
    EXPECT_THROW(v(6), NumericError);
    EXPECT_EQ(DoubleVector(v.Slice(1, 3, 2)), (DoubleVector{2, 4, 6}));
    EXPECT_EQ(DoubleVector(v.Slice(5, 3, -2)), (DoubleVector{6, 4, 2}));
    EXPECT_THROW(v.Slice(2, 3, 2), NumericError);
    EXPECT_THROW(v.Slice(1, 3, -1), NumericError);

    DoubleMatrix m{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(DoubleVector(m.Column(1)), (DoubleVector{2, 5}));
    EXPECT_EQ(DoubleVector(m.Row(1)), (DoubleVector{4, 5, 6}));
    m.Column(2).Assign(DoubleVector{9, 8}.View());
    EXPECT_EQ(m(1, 2), 8);
    EXPECT_THROW(m(2, 0), NumericError);
    EXPECT_THROW(m.Column(3), NumericError);
    EXPECT_THROW(m.Row(0).Assign(DoubleVector{1, 2}.View()), NumericError);
    EXPECT_THROW(DoubleVector({1, 2}) + DoubleVector({1}), NumericError);
    EXPECT_THROW(Mean(DoubleVector{}), NumericError);

    BitVector bits{1, 0, 1};
    EXPECT_EQ(bits.CountSet(), 2u);
    EXPECT_THROW(bits.Test(3), NumericError);
}

TEST(MatrixKitTest, ElementWiseArithmeticAndMoments)
{
    const ShortVector a{1, 2, 3};
    EXPECT_EQ(a + ShortVector({10, 20, 30}), (ShortVector{11, 22, 33}));
    const FloatVector f{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FLOAT_EQ(Mean(f), 2.5f);
    EXPECT_FLOAT_EQ(Variance(f), 1.25f);
    EXPECT_EQ(IntVector({2, 4}) * 3, (IntVector{6, 12}));
    const DoubleMatrix product = Multiply(DoubleMatrix{{1, 2}, {3, 4}}, DoubleMatrix{{5}, {6}});
    EXPECT_EQ(product, (DoubleMatrix{{17}, {39}}));
    EXPECT_THROW(Multiply(DoubleMatrix(2, 3), DoubleMatrix(2, 3)), NumericError);
}

TEST(MatrixKitTest, RealFftMatchesANaiveDftUnnormalised)
{
    for (std::size_t n : {2u, 8u, 64u, 128u}) {
        DoubleVector x(n);
        ComplexVector complexX(n);
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = std::sin(0.3 * j) + 0.01 * double(j * j % 7);
            complexX[j] = x[j];
        }
        const ComplexVector expected = NaiveDft(complexX, -1.0);
        const ComplexVector actual = RealFft(x);
        ASSERT_EQ(actual.size(), n / 2 + 1);
        for (std::size_t k = 0; k < actual.size(); ++k)
            EXPECT_LT(std::abs(actual[k] - expected[k]), 1e-9 * n) << "n " << n << " bin " << k;
    }
    EXPECT_THROW(RealFft(DoubleVector(12)), NumericError);
    EXPECT_THROW(RealFft(DoubleVector(1)), NumericError);
}

TEST(MatrixKitTest, ComplexFftAndItsInverseMatchNaiveDftsWithoutScaling)
{
    for (std::size_t n : {1u, 5u, 16u, 96u}) {
        ComplexVector x(n);
        for (std::size_t j = 0; j < n; ++j)
            x[j] = {std::cos(0.7 * j), 0.5 - double(j % 3)};
        const ComplexVector forward = ComplexFft(x);
        const ComplexVector expectedForward = NaiveDft(x, -1.0);
        const ComplexVector backward = InverseComplexFft(forward);
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_LT(std::abs(forward[k] - expectedForward[k]), 1e-9 * n);
            EXPECT_LT(std::abs(backward[k] - double(n) * x[k]), 1e-9 * n * n);
        }
        const ComplexVector expectedInverse = NaiveDft(x, +1.0);
        const ComplexVector inverse = InverseComplexFft(x);
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_LT(std::abs(inverse[k] - expectedInverse[k]), 1e-9 * n);
    }
    EXPECT_THROW(ComplexFft(ComplexVector{}), NumericError);
}

TEST(MatrixKitTest, SingularValueDecompositionAgreesWithNumpy)
{
    REQUIRE_NUMERICS_PEER();
    struct Shape {
        std::size_t rows, columns;
    };
    for (const Shape shape : {Shape{5, 3}, Shape{3, 5}, Shape{4, 4}}) {
        const DoubleMatrix a = RandomMatrix(shape.rows, shape.columns, 11 + unsigned(shape.rows));
        const auto peer = numerics_peer::Run("svd", PeerInput(a));
        ASSERT_EQ(peer.size(), 3u);
        const SingularValues<double> svd = SingularValueDecomposition(a);
        const std::size_t k = std::min(shape.rows, shape.columns);
        ASSERT_EQ(svd.values.size(), k);
        ASSERT_EQ(svd.left.rows(), shape.rows);
        ASSERT_EQ(svd.left.cols(), k);
        ASSERT_EQ(svd.right.rows(), shape.columns);
        ASSERT_EQ(svd.right.cols(), k);
        for (std::size_t i = 0; i < k; ++i) {
            EXPECT_NEAR(svd.values[i], peer[0][i], 1e-12);
            if (i > 0) {
                EXPECT_GE(svd.values[i - 1], svd.values[i]);
            }
            // Singular vectors agree up to their sign.
            const double sign = svd.left.At(0, i) * peer[1][i] < 0 ? -1.0 : 1.0;
            for (std::size_t r = 0; r < shape.rows; ++r)
                EXPECT_NEAR(svd.left.At(r, i), sign * peer[1][r * k + i], 1e-10);
            for (std::size_t r = 0; r < shape.columns; ++r)
                EXPECT_NEAR(svd.right.At(r, i), sign * peer[2][r * k + i], 1e-10);
        }
    }
}

TEST(MatrixKitTest, SymmetricEigenvaluesAgreeWithNumpyAndReportNoFailure)
{
    REQUIRE_NUMERICS_PEER();
    const DoubleMatrix x = RandomMatrix(9, 4, 5);
    const DoubleMatrix scatter = Multiply(Transpose(x), x);
    const auto peer = numerics_peer::Run("eigh", PeerInput(scatter));
    ASSERT_EQ(peer.size(), 1u);
    bool failed = true;
    const DoubleVector values = SymmetricEigenvalues(scatter, failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(values.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i], peer[0][i], 1e-10);
    EXPECT_THROW(SymmetricEigenvalues(DoubleMatrix(2, 3), failed), NumericError);
}

TEST(MatrixKitTest, LeastSquaresSolvesByQrAndChecksTheRightHandSide)
{
    const DoubleMatrix a{{1, 0}, {1, 1}, {1, 2}, {1, 3}};
    const DoubleVector x = SolveLeastSquares(a, DoubleVector{1, 3, 5, 7.5});
    EXPECT_NEAR(x[0], 0.9, 1e-12);
    EXPECT_NEAR(x[1], 2.15, 1e-12);
    EXPECT_THROW(SolveLeastSquares(a, DoubleVector{1, 2}), NumericError);
}

} // namespace
