#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/PseudoInverse.h"
#include "fragment/sizingcore/numerics/tests/NumericsPeerTest.h"

namespace {

DoubleMatrix Diagonal(std::initializer_list<double> values, std::size_t rows, std::size_t columns)
{
    DoubleMatrix a(rows, columns);
    std::size_t i = 0;
    for (double value : values) {
        a.At(i, i) = value;
        ++i;
    }
    return a;
}

TEST(PseudoInverseTest, ASquareNonSingularMatrixGivesItsInverse)
{
    const DoubleMatrix a{{4, 7}, {2, 6}};
    const DoubleMatrix inverse = PseudoInverse(a);
    const DoubleMatrix expected{{0.6, -0.7}, {-0.2, 0.4}};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j)
            EXPECT_NEAR(inverse(i, j), expected(i, j), 1e-14);
}

TEST(PseudoInverseTest, ShapesAndTheZeroMatrix)
{
    const DoubleMatrix tall{{1, 2}, {3, 4}, {5, 6}};
    const DoubleMatrix inverse = PseudoInverse(tall);
    EXPECT_EQ(inverse.rows(), 2u);
    EXPECT_EQ(inverse.cols(), 3u);
    EXPECT_EQ(PseudoInverse(DoubleMatrix(2, 4)), DoubleMatrix(4, 2));
    EXPECT_THROW(PseudoInverse(DoubleMatrix(0, 3)), NumericError);
    EXPECT_EQ(PseudoInverseFloat(FloatMatrix(3, 2)), FloatMatrix(2, 3));
}

TEST(PseudoInverseTest, ASingularValueAtTheToleranceIsDropped)
{
    // tol = max(m, n) * s_max * eps = 3 * 1 * 2.220446e-16.
    const double tolerance = 3 * 2.220446e-16;
    struct Case {
        double small;
        bool kept;
    };
    for (const Case c : {Case{tolerance, false}, Case{tolerance * 1.5, true},
                         Case{tolerance * 0.5, false}}) {
        const DoubleMatrix inverse = PseudoInverse(Diagonal({1.0, c.small}, 3, 2));
        EXPECT_EQ(inverse(0, 0), 1.0);
        if (c.kept) {
            EXPECT_NEAR(inverse(1, 1), 1.0 / c.small, 1e-3 / c.small);
        } else {
            EXPECT_EQ(inverse(1, 1), 0.0);
        }
    }
    // Single precision uses its own epsilon.
    const float floatTolerance = 2 * 1.1920929e-7f;
    FloatMatrix f(2, 2);
    f.At(0, 0) = 1.0f;
    f.At(1, 1) = floatTolerance;
    EXPECT_EQ(PseudoInverseFloat(f)(1, 1), 0.0f);
    f.At(1, 1) = 4 * floatTolerance;
    EXPECT_NEAR(PseudoInverseFloat(f)(1, 1), 1.0f / f.At(1, 1), 1.0f);
}

TEST(PseudoInverseTest, AgreesWithNumpyOnFullAndDeficientRank)
{
    REQUIRE_NUMERICS_PEER();
    std::mt19937 engine(23);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    struct Shape {
        std::size_t rows, columns;
        bool deficient;
    };
    for (const Shape shape : {Shape{6, 4, false}, Shape{4, 6, false}, Shape{5, 4, true}}) {
        DoubleMatrix a(shape.rows, shape.columns);
        for (std::size_t i = 0; i < shape.rows; ++i)
            for (std::size_t j = 0; j < shape.columns; ++j)
                a.At(i, j) = uniform(engine);
        if (shape.deficient)
            for (std::size_t i = 0; i < shape.rows; ++i)
                a.At(i, 3) = a.At(i, 0) - 2 * a.At(i, 1);
        std::vector<double> input{double(shape.rows), double(shape.columns)};
        input.insert(input.end(), a.data(), a.data() + shape.rows * shape.columns);
        const auto peer = numerics_peer::Run("pinv", input);
        ASSERT_EQ(peer.size(), 1u);
        const DoubleMatrix inverse = PseudoInverse(a);
        ASSERT_EQ(peer[0].size(), shape.rows * shape.columns);
        for (std::size_t i = 0; i < shape.columns; ++i)
            for (std::size_t j = 0; j < shape.rows; ++j)
                EXPECT_NEAR(inverse(i, j), peer[0][i * shape.rows + j], 1e-10);
    }
}

TEST(ExpandMaskTest, CarriesVerdictsBackToTheSelectedPositions)
{
    struct Case {
        BitVector mask, sub, expected;
    };
    const Case cases[] = {
        {{1, 0, 1, 1, 0}, {0, 1, 1}, {0, 0, 1, 1, 0}},
        {{1, 0, 1, 1, 0}, {1}, {1, 0, 0, 0, 0}},
        {{0, 0, 0}, {1, 1}, {0, 0, 0}},
        {{1, 1}, {1, 1, 1, 1}, {1, 1}},
        {{}, {1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandMask(c.mask, c.sub), c.expected);
}

} // namespace
