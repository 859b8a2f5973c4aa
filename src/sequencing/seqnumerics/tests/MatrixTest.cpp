#include "sequencing/seqnumerics/Matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

TEST(MatrixTest, MultiplyShapesAndBuffers) {
    Matrix product;
    product.Multiply(MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6}), MakeMatrix(2, 2, {1, 0, 0, 1}));
    EXPECT_TRUE(product.HasShape(2, 2));  // inner dimension 2
    EXPECT_EQ(Values(product), (std::vector<double>{1, 2, 4, 5}));

    // B x A into A is written into A's own buffer, column by column.
    Matrix a = MakeMatrix(2, 2, {1, 2, 3, 4});
    const Matrix b = MakeMatrix(2, 2, {0, 1, 1, 0});
    const double* buffer = a.GetData();
    a.Multiply(b, a);
    EXPECT_EQ(a.GetData(), buffer);
    EXPECT_EQ(Values(a), (std::vector<double>{3, 4, 1, 2}));
    // A x B into A and A x A into A get a new buffer, with the right result.
    a = MakeMatrix(2, 2, {1, 2, 3, 4});
    a.MultiplyBy(b);
    EXPECT_EQ(Values(a), (std::vector<double>{2, 1, 4, 3}));
    a = MakeMatrix(2, 2, {1, 2, 3, 4});
    a.Multiply(a, a);
    EXPECT_EQ(Values(a), (std::vector<double>{7, 10, 15, 22}));
}

TEST(MatrixTest, TransposeAndViews) {
    Matrix m = MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    MatrixView view = Transposed(m);
    EXPECT_EQ(view.GetRowCount(), 3);
    EXPECT_EQ(Values(view), (std::vector<double>{1, 4, 2, 5, 3, 6}));
    view.Transpose();  // only clears the flag
    EXPECT_EQ(Values(view), Values(m));
    m.Transpose();
    EXPECT_TRUE(m.HasShape(3, 2));
    EXPECT_EQ(Values(m), (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST(MatrixTest, ReductionsAndElementFunctions) {
    EXPECT_EQ(MakeMatrix(1, 3, {-5, 2, 3}).MinElement(kStatisticAbsolute), 2.0);
    EXPECT_EQ(MakeMatrix(1, 3, {1, 3, 3}).RowArgMax(0, kStatisticValue), 1);
    EXPECT_EQ(MakeMatrix(2, 2, {1, 2, 3, 4}).Cofactor(0, 1), -3.0);
    Matrix m = MakeMatrix(1, 2, {1, 2});
    m -= 1.0;
    EXPECT_EQ(Values(m), (std::vector<double>{0, 1}));
    Matrix logs = MakeMatrix(1, 3, {0, -2, 1});
    logs.Log();
    EXPECT_EQ(Values(logs), (std::vector<double>{-69.07755279, -69.07755279, 0}));
    const Matrix empty(2, 0);
    EXPECT_EQ(Values(empty.ReduceRowsMean(kStatisticValue)), (std::vector<double>{0, 0}));
    const Matrix grid = MakeMatrix(2, 3, {1, -2, 3, 4, 5, -6});
    EXPECT_EQ(Values(grid.ReduceColumns(kStatisticValue)), (std::vector<double>{5, 3, -3}));
    EXPECT_EQ(Values(grid.ReduceRowsMax(kStatisticAbsolute)), (std::vector<double>{3, 6}));
    EXPECT_EQ(grid.Trace(kStatisticSquare), 26.0);
    EXPECT_EQ(grid.RowSum(5, kStatisticValue), 0.0);
}

TEST(MatrixTest, RowsColumnsAndVectors) {
    Matrix m = MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Values(m.MultiplyVector(Constant(2, 1.0))), (std::vector<double>{3, 9}));   // shorter
    EXPECT_EQ(Values(m.MultiplyVector(Constant(5, 1.0))), (std::vector<double>{6, 15}));  // longer
    DoubleVector& first = m.RowView(0);
    DoubleVector& second = m.RowView(1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Values(second), (std::vector<double>{4, 5, 6}));
    m.SetColumn(1, Constant(5, 9.0));
    EXPECT_EQ(Values(m.GetColumnCopy(1)), (std::vector<double>{9, 9}));
    EXPECT_EQ(Values(m.GetColumnCopy(7)), (std::vector<double>{0, 0}));
    EXPECT_EQ(Values(m.Diagonal()), (std::vector<double>{1, 9}));
    const int rows[] = {1, 7, 0};
    Matrix selected;
    m.SelectRows(selected, rows, 3);
    EXPECT_EQ(Values(selected), (std::vector<double>{4, 9, 6, 1, 9, 3}));
}

TEST(MatrixTest, PolynomialDesignMatrixAndItsQR) {
    const DoubleVector x(1.0, 1.0, 3), ones = Constant(3, 1.0);
    Matrix design, q, r;
    BuildPolynomialQR(design, x, 2, ones, q, r);
    EXPECT_EQ(Values(design), (std::vector<double>{1, 1, 1, 4, 2, 1, 9, 3, 1}));
    ASSERT_TRUE(q.HasShape(3, 3));
    ASSERT_TRUE(r.HasShape(3, 3));
    const Matrix back = q.Product(r);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.GetData()[k], design.GetData()[k], 1e-12);
    const Matrix identity = Transposed(q).Product(q);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(identity.At(i, j), i == j ? 1.0 : 0.0, 1e-12);
    EXPECT_EQ(r.At(1, 0), 0.0);
    EXPECT_EQ(r.At(2, 1), 0.0);
}

std::vector<unsigned char> Blob(std::int32_t rows, std::int32_t cols, int values) {
    std::vector<unsigned char> blob(20 + 8 * values, 0);
    const std::int32_t header[3] = {static_cast<std::int32_t>(blob.size()), rows, cols};
    std::memcpy(blob.data() + 8, header, sizeof header);
    for (int k = 0; k < values; ++k) {
        const double value = k + 1;
        std::memcpy(blob.data() + 20 + 8 * k, &value, 8);
    }
    return blob;
}

TEST(MatrixTest, BlobRoundTripAndLayout) {
    const Matrix m = MakeMatrix(2, 2, {1.5, -2, 3, 4});
    int size = 0;
    void* blob = m.GetBlob(size);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(size, 52);
    EXPECT_EQ(std::memcmp(blob, Blob(2, 2, 0).data(), 8), 0);
    std::int32_t header[3];
    std::memcpy(header, static_cast<char*>(blob) + 8, sizeof header);
    EXPECT_EQ(header[0], 52);
    EXPECT_EQ(header[1], 2);
    EXPECT_EQ(header[2], 2);
    Matrix back;
    back.ReadBlob(blob, static_cast<unsigned>(size));
    EXPECT_EQ(Values(back), Values(m));
    delete[] static_cast<unsigned char*>(blob);
}

TEST(MatrixTest, TruncatedAndHostileBlobs) {
    struct Case {
        const char* name;
        std::vector<unsigned char> blob;
        int rows, cols;
    };
    std::vector<Case> cases = {
        {"3 x 4 with 7 doubles", Blob(3, 4, 7), 1, 4},
        {"3 x 4 with 3 doubles", Blob(3, 4, 3), 1, 3},
        {"header plus 7 bytes", Blob(3, 4, 1), 0, 0},
        {"negative counts", Blob(-3, 4, 2), 0, 0},
        {"counts whose product overflows 32 bits", Blob(0x7fffffff, 0x7fffffff, 2), 1, 2},
        {"huge rows, few values", Blob(0x7fffffff, 2, 4), 2, 2},
    };
    cases[2].blob.pop_back();
    for (const Case& c : cases) {
        Matrix m = MakeMatrix(1, 1, {9});
        m.ReadBlob(c.blob.data(), static_cast<unsigned>(c.blob.size()));
        EXPECT_EQ(m.GetRowCount(), c.rows) << c.name;
        EXPECT_EQ(m.GetColumnCount(), c.cols) << c.name;
        if (c.rows * c.cols > 0) {
            EXPECT_EQ(m.At(0, 0), 1.0) << c.name;
        }
    }
}

}  // namespace
