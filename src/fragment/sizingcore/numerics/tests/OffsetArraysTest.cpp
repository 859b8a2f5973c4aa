#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/NumericError.h"
#include "fragment/sizingcore/numerics/OffsetArrays.h"

namespace {

// Under the address sanitizer these tests also show that every element in range may be used
// and that each release frees exactly its blocks.

TEST(OffsetArraysTest, VectorsAreIndexedOverTheRequestedBounds)
{
    float* v = vector(1, 5);
    for (int i = 1; i <= 5; ++i)
        v[i] = float(i) * 2;
    EXPECT_EQ(v[5], 10.0f);
    free_vector(v, 1, 5);

    double* d = dvector(-3, 3);
    for (int i = -3; i <= 3; ++i)
        d[i] = i;
    EXPECT_EQ(d[-3] + d[3], 0.0);
    free_dvector(d, -3, 3);

    std::int32_t* iv = ivector(0, 9);
    iv[0] = 7;
    iv[9] = 8;
    EXPECT_EQ(iv[0] + iv[9], 15);
    free_ivector(iv, 0, 9);

    unsigned char* c = cvector(10, 12);
    c[10] = 1;
    c[12] = 2;
    free_cvector(c, 10, 12);
    std::int32_t* l = lvector(1, 1);
    l[1] = -1;
    free_lvector(l, 1, 1);

    float* empty = vector(1, 0);
    free_vector(empty, 1, 0);
}

TEST(OffsetArraysTest, MatrixRowsLieOneAfterAnotherInOneBlock)
{
    float** m = matrix(1, 3, 1, 4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            m[r][c] = float(10 * r + c);
    EXPECT_EQ(m[2] - m[1], 4);
    EXPECT_EQ(&m[1][4] + 1, &m[2][1]);
    EXPECT_EQ(m[3][4], 34.0f);

    // A window on rows 2..3 and columns 2..4 with new lower bounds 1 and 1.
    float** s = submatrix(m, 2, 3, 2, 4, 1, 1);
    EXPECT_EQ(s[1][1], m[2][2]);
    EXPECT_EQ(s[2][3], m[3][4]);
    s[1][1] = -1.0f;
    EXPECT_EQ(m[2][2], -1.0f);
    free_submatrix(s, 1, 2, 1, 3);
    free_matrix(m, 1, 3, 1, 4);

    double** d = dmatrix(0, 1, 0, 1);
    d[1][1] = 2.5;
    free_dmatrix(d, 0, 1, 0, 1);
    std::int32_t** im = imatrix(1, 2, 1, 2);
    im[2][2] = 4;
    free_imatrix(im, 1, 2, 1, 2);
    float** none = matrix(1, 0, 1, 3);
    free_matrix(none, 1, 0, 1, 3);
}

TEST(OffsetArraysTest, ConvertedMatricesAndTensors)
{
    float block[6] = {1, 2, 3, 4, 5, 6};
    float** m = convert_matrix(block, 1, 2, 1, 3);
    EXPECT_EQ(m[1][1], 1.0f);
    EXPECT_EQ(m[2][3], 6.0f);
    free_convert_matrix(m, 1, 2, 1, 3);

    float*** t = f3tensor(1, 2, 1, 3, 1, 4);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 4; ++k)
                t[i][j][k] = float(100 * i + 10 * j + k);
    EXPECT_EQ(t[2][3][4], 234.0f);
    EXPECT_EQ(&t[1][3][4] + 1, &t[2][1][1]);
    free_f3tensor(t, 1, 2, 1, 3, 1, 4);
}

TEST(OffsetArraysTest, AnAllocationThatCannotBeMadeStopsWithItsMessage)
{
    struct Case {
        std::function<void()> allocate;
        const char* message;
    };
    const Case cases[] = {
        {[] { vector(5, 2); }, "allocation failure in vector()"},
        {[] { dvector(1, -1); }, "allocation failure in dvector()"},
        {[] { ivector(0, -5); }, "allocation failure in ivector()"},
        {[] { matrix(3, 1, 1, 2); }, "allocation failure 1 in matrix()"},
        {[] { dmatrix(1, 2, 5, 1); }, "allocation failure 2 in matrix()"},
        {[] { f3tensor(1, 2, 1, 2, 4, 1); }, "allocation failure 3 in f3tensor()"},
        {[] { f3tensor(3, 1, 1, 2, 1, 1); }, "allocation failure 1 in f3tensor()"},
    };
    for (const Case& c : cases) {
        try {
            c.allocate();
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const NumericError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(numeric_error("any text"), NumericError);
}

} // namespace
