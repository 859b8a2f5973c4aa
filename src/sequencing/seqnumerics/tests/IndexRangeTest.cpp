#include "sequencing/seqnumerics/IndexRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencing/seqnumerics/NumericError.h"

namespace {

TEST(IndexRangeTest, OneBasedVectorsAndRowViews) {
    RangeVector<double> v(1, 4);
    for (int i = 1; i <= 4; ++i) v[i] = i * 10;
    EXPECT_EQ(v[1], 10);
    EXPECT_EQ(v[4], 40);
    EXPECT_EQ(v.Offset()[3], 30);

    std::vector<double> block = {1, 2, 3, 4, 5, 6};
    {
        RowPointerView<double> rows(block.data(), 1, 2, 1, 3);
        EXPECT_EQ(rows[2][1], 4);  // a[(2 - 1) * 3 + (1 - 1)]
        EXPECT_EQ(rows[1][3], 3);
        rows[2][3] = 60;
    }
    // Releasing the view leaves the block as the routine left it.
    EXPECT_EQ(block[5], 60);

    RangeMatrix<int> m(0, 1, 5, 6);
    m[1][6] = 7;
    EXPECT_EQ(m[1][6], 7);
    EXPECT_EQ(m[0][5], 0);
}

TEST(IndexRangeTest, NumericErrorWritesThreeLinesAndReturns) {
    ResetNumericErrorCount();
    testing::internal::CaptureStderr();
    NumericError("allocation failure in dvector()");
    NumericError("second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quillwork run-time error...\nallocation failure in dvector()\n...now exiting to system...\n"
              "Quillwork run-time error...\nsecond\n...now exiting to system...\n");
    EXPECT_EQ(NumericErrorCount(), 2);
}

}  // namespace
