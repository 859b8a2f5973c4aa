#include "dbase/rowbase/BaseColumnQueue.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Columns(const BaseColumnQueue& queue)
{
    std::vector<int> columns;
    for (int i = 0; queue[i] != nullptr; ++i)
        columns.push_back(queue[i]->column);
    return columns;
}

TEST(BaseColumnQueueTest, KeepsOrderAndDropsTheOldestWhenFull)
{
    COLUMNSPEC slots[4] = {};
    BaseColumnQueue queue(slots, 4);
    for (int column : {10, 11, 12})
        queue.Add({column, nullptr});
    ASSERT_NE(queue[0], nullptr);
    EXPECT_EQ(queue[0]->column, 10);
    EXPECT_EQ(queue[2]->column, 12);
    EXPECT_EQ(queue[3], nullptr);
    queue.Add({13, nullptr});
    EXPECT_EQ(Columns(queue), (std::vector<int>{11, 12, 13}));
    queue.Add({14, nullptr});
    EXPECT_EQ(Columns(queue), (std::vector<int>{12, 13, 14}));
}

TEST(BaseColumnQueueTest, CapacityOneNeverHoldsAnEntry)
{
    COLUMNSPEC slot[1] = {};
    BaseColumnQueue queue(slot, 1);
    queue.Add({5, nullptr});
    EXPECT_EQ(queue[0], nullptr);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(BaseColumnQueueTest, ClearStartsAtSlotZeroAgain)
{
    COLUMNSPEC slots[4] = {};
    BaseColumnQueue queue(slots, 4);
    queue.Add({1, nullptr});
    queue.Add({2, nullptr});
    queue.ClearQueue();
    EXPECT_EQ(queue[0], nullptr);
    queue.Add({7, nullptr});
    EXPECT_EQ(slots[0].column, 7);
    EXPECT_EQ(Columns(queue), (std::vector<int>{7}));
}

TEST(BaseColumnQueueTest, DuplicatesAndTablesAreKept)
{
    COLUMNSPEC slots[5] = {};
    BaseColumnQueue queue(slots, 5);
    auto* table = reinterpret_cast<BaseTable*>(&slots[4]);
    queue.Add({3, table});
    queue.Add({3, nullptr});
    EXPECT_EQ(Columns(queue), (std::vector<int>{3, 3}));
    EXPECT_EQ(queue[0]->table, table);
    EXPECT_EQ(queue[-1], nullptr);
    EXPECT_EQ(queue[9], nullptr);
}

TEST(BaseColumnQueueTest, AssignmentSharesTheArray)
{
    COLUMNSPEC slots[4] = {};
    BaseColumnQueue first(slots, 4);
    first.Add({1, nullptr});
    COLUMNSPEC other[2] = {};
    BaseColumnQueue second(other, 2);
    second = first;
    EXPECT_EQ(second[0], first[0]);
    first.Add({2, nullptr});
    EXPECT_EQ(Columns(second), (std::vector<int>{1})); // positions were copied, not shared
}

} // namespace
