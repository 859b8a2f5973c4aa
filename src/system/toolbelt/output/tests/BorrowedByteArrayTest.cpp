#include "system/toolbelt/output/BorrowedByteArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(BorrowedByteArrayTest, WorksOnTheBlockInPlace)
{
    std::vector<BYTE> block = {1, 2, 3, 4};
    {
        CBorrowedByteArray array(block.data(), static_cast<std::ptrdiff_t>(block.size()));
        EXPECT_EQ(array.GetData(), block.data());
        EXPECT_EQ(array.GetSize(), 4);
        EXPECT_EQ(array.GetUpperBound(), 3);
        EXPECT_EQ(array.GetAt(2), 3);
        array.SetAt(0, 9);
        array[3] = 8;
        ++array.ElementAt(1);
    }
    // The array is gone and the block, still its owner's, holds what was written through it.
    EXPECT_EQ(block, (std::vector<BYTE>{9, 3, 3, 8}));
}

TEST(BorrowedByteArrayTest, IndexOutsideTheBlockIsRefused)
{
    BYTE block[3] = {7, 7, 7};
    CBorrowedByteArray array(block, 3);
    for (const std::ptrdiff_t index : {std::ptrdiff_t{-1}, std::ptrdiff_t{3}, std::ptrdiff_t{1000}}) {
        EXPECT_THROW(array.GetAt(index), std::out_of_range) << index;
        EXPECT_THROW(array.SetAt(index, 0), std::out_of_range) << index;
        EXPECT_THROW(array.ElementAt(index), std::out_of_range) << index;
    }
    EXPECT_EQ(block[0] + block[1] + block[2], 21);
}

TEST(BorrowedByteArrayTest, NullBlockOrNegativeSizeIsEmpty)
{
    BYTE block[2] = {};
    const CBorrowedByteArray noBlock(nullptr, 5);
    const CBorrowedByteArray negative(block, -2);
    for (const CBorrowedByteArray* array : {&noBlock, &negative}) {
        EXPECT_TRUE(array->IsEmpty());
        EXPECT_EQ(array->GetSize(), 0);
        EXPECT_EQ(array->GetUpperBound(), -1);
        EXPECT_EQ(array->GetData(), nullptr);
        EXPECT_THROW(array->GetAt(0), std::out_of_range);
    }
}

} // namespace
