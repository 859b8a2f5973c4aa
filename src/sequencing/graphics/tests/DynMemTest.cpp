#include "sequencing/graphics/DynMem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

std::string Block(const CDynMem& memory)
{
    return std::string(reinterpret_cast<const char*>(memory.GetStrPtr()), memory.GetTotalUsage());
}

const BYTE* Bytes(const char* text) { return reinterpret_cast<const BYTE*>(text); }

TEST(DynMemTest, RowsStayContiguousInRowOrder)
{
    CDynMem memory(2, 16);
    ASSERT_NE(memory.SetRowData(0, Bytes("aaa"), 3), nullptr);
    ASSERT_NE(memory.SetRowData(1, Bytes("ZZ"), 2), nullptr);
    ASSERT_NE(memory.SetRowData(0, Bytes("bb"), 2), nullptr);
    EXPECT_EQ(Block(memory), "aaabbZZ");
    EXPECT_EQ(memory.GetRowLength(0), 5);
    EXPECT_EQ(memory.GetRowLength(1), 2);
    EXPECT_EQ(memory.GetRowStart(1), 5);
    EXPECT_EQ(memory.GetTotalUsage(), 7);
}

TEST(DynMemTest, AWriteThatDoesNotFitGrowsByLengthTimesRows)
{
    CDynMem memory(2, 4);
    memory.SetRowData(0, Bytes("0123"), 4);
    memory.SetRowData(1, Bytes("abcd"), 4);
    ASSERT_EQ(memory.GetTotalLength(), 8);
    ASSERT_NE(memory.SetRowData(0, Bytes("45678"), 5), nullptr);
    EXPECT_EQ(memory.GetTotalLength(), 8 + 5 * 2);
    EXPECT_EQ(Block(memory), "012345678abcd");
    // The next row can grow as much without another allocation.
    const BYTE* before = memory.GetStrPtr();
    memory.SetRowData(1, Bytes("efghi"), 5);
    EXPECT_EQ(memory.GetStrPtr(), before);
    EXPECT_EQ(Block(memory), "012345678abcdefghi");
}

TEST(DynMemTest, BadRowsAndLengthsChangeNothing)
{
    CDynMem memory(2, 8);
    memory.SetRowData(0, Bytes("x"), 1);
    EXPECT_EQ(memory.SetRowData(2, Bytes("y"), 1), nullptr) << "row equal to the row count";
    EXPECT_EQ(memory.SetRowData(-1, Bytes("y"), 1), nullptr);
    EXPECT_EQ(memory.SetRowData(0, Bytes("y"), -1), nullptr);
    EXPECT_EQ(Block(memory), "x");
    EXPECT_EQ(memory.GetTotalLength(), 16);
}

TEST(DynMemTest, ReservedFloatsAreFilledAndOffsetsCountElements)
{
    CDynMem memory(2, 64);
    const float first[2] = {1.0f, 2.0f};
    memory.SetRowData(1, first, 2);
    float* row = nullptr;
    LONG offset = -1;
    ASSERT_NE(memory.SetRowNullData(1, 3, &row, &offset, TRUE), nullptr);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(row[0], 1.0f) << "the row's own values stay";
    EXPECT_EQ(row[2], -9999.0f);
    EXPECT_EQ(row[4], -9999.0f);
    DWORD* colors = nullptr;
    ASSERT_NE(memory.SetRowNullData(0, 2, &colors, &offset, TRUE), nullptr);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(colors[1], 0u);
    EXPECT_EQ(memory.GetRowStart(1), 8);
}

TEST(DynMemTest, RowsAreInsertedRemovedAndReset)
{
    CDynMem memory(2, 4);
    memory.SetRowData(0, Bytes("aa"), 2);
    memory.SetRowData(1, Bytes("cc"), 2);
    ASSERT_TRUE(memory.AddRowAtIndex(1));
    EXPECT_EQ(memory.GetNoOfRows(), 3);
    memory.SetRowData(1, Bytes("b"), 1);
    EXPECT_EQ(Block(memory), "aabcc");
    ASSERT_TRUE(memory.RemoveRowAtIndex(0));
    EXPECT_EQ(memory.GetNoOfRows(), 2);
    EXPECT_EQ(Block(memory), "bcc");
    EXPECT_EQ(memory.GetRowLength(0), 1);
    EXPECT_FALSE(memory.RemoveRowAtIndex(2));
    memory.ResetData();
    EXPECT_EQ(memory.GetTotalUsage(), 0);
    EXPECT_EQ(memory.GetRowLength(1), 0);
}

TEST(DynMemTest, AnotherThreadCannotGrowTheBuffer)
{
    CDynMem memory(2, 4);
    memory.SetRowData(0, Bytes("ab"), 2);
    BYTE* fits = nullptr;
    BYTE* grows = nullptr;
    BOOL removed = TRUE;
    std::thread([&] {
        fits = memory.SetRowData(1, Bytes("c"), 1);
        grows = memory.SetRowData(1, Bytes("0123456789"), 10);
        removed = memory.RemoveRowAtIndex(0);
    }).join();
    EXPECT_NE(fits, nullptr) << "a write that fits needs no growth";
    EXPECT_EQ(grows, nullptr);
    EXPECT_FALSE(removed);
    EXPECT_EQ(Block(memory), "abc");
    EXPECT_EQ(memory.GetTotalLength(), 8);
    EXPECT_EQ(memory.GetRowLength(1), 1) << "nothing was reserved";
}

} // namespace
