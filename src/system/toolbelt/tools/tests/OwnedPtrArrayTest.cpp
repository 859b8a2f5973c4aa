#include "system/toolbelt/tools/OwnedPtrArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts live elements, so tests see which operations delete and which hand elements over.
struct Tracked {
    static inline int alive = 0;
    int value = 0;
    Tracked() { ++alive; }
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked& other) : value(other.value) { ++alive; }
    ~Tracked() { --alive; }
};

class OwnedPtrArrayTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "elements leaked or deleted twice"; }
};

using Array = TOwnedPtrArray<Tracked>;

std::vector<int> Values(const TCollection<Tracked>& array)
{
    std::vector<int> values;
    for (UINT i = 0; i < array.GetCount(); ++i) {
        values.push_back(array.GetAtChecked(i)->value);
    }
    return values;
}

void Fill(Array& array, std::initializer_list<int> values)
{
    for (int v : values) {
        array.Add(new Tracked(v));
    }
}

TEST_F(OwnedPtrArrayTest, PositionsWalkForwardAndBackward)
{
    Array array(10);
    for (int v : {1, 2, 3}) {
        array.AddTail(new Tracked(v));
    }
    std::vector<int> forward;
    for (POSITION p = array.GetHeadPosition(); p != nullptr;) {
        forward.push_back(array.GetNextAt(p)->value);
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3}));

    std::vector<int> backward;
    for (POSITION p = array.GetTailPosition(); p != nullptr;) {
        backward.push_back(array.GetPrev(p)->value);
    }
    EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));

    Array empty(10);
    EXPECT_EQ(empty.GetHeadPosition(), nullptr);
    EXPECT_EQ(empty.GetTailPosition(), nullptr);
    EXPECT_EQ(empty.GetHead(), nullptr);
    EXPECT_EQ(empty.GetTail(), nullptr);
}

TEST_F(OwnedPtrArrayTest, PositionsOutsideTheSlotsAreRejected)
{
    Array array(10);
    Array other(10);
    Fill(array, {1, 2});
    Fill(other, {9});
    const POSITION foreign = other.GetHeadPosition();
    EXPECT_EQ(array.IndexOf(foreign), 0u);
    EXPECT_EQ(array.GetAtPosition(foreign), nullptr);
    POSITION p = foreign;
    EXPECT_EQ(array.GetNextAt(p), nullptr);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(array.InsertBefore(foreign, new Tracked(5)), nullptr);
    EXPECT_EQ(array.PositionOf(2), nullptr);
    EXPECT_EQ(array.IndexOf(array.PositionOf(1)), 1u);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2}));
}

TEST_F(OwnedPtrArrayTest, InsertPlacesElements)
{
    Array array(10);
    Fill(array, {1, 3});
    EXPECT_EQ(array.InsertAt(1, new Tracked(2)), 1);
    EXPECT_EQ(array.InsertAt(9, new Tracked(4)), 3);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3, 4}));

    const POSITION head = array.AddHead(new Tracked(0));
    EXPECT_EQ(array.GetAtPosition(head)->value, 0);
    const POSITION after = array.InsertAfter(array.PositionOf(4), new Tracked(5));
    EXPECT_EQ(array.IndexOf(after), 5u);
    const POSITION before = array.InsertBefore(array.PositionOf(1), new Tracked(-1));
    EXPECT_EQ(array.IndexOf(before), 1u);
    EXPECT_EQ(Values(array), (std::vector<int>{0, -1, 1, 2, 3, 4, 5}));
}

TEST_F(OwnedPtrArrayTest, DetachHandsOverWhileRemoveDeletes)
{
    Array array(10);
    Fill(array, {1, 2, 3, 4});
    std::unique_ptr<Tracked> first(array.DetachAt(0));
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(Tracked::alive, 4);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.DetachAt(3), nullptr);

    std::unique_ptr<Tracked> tail(array.RemoveTail());
    EXPECT_EQ(tail->value, 4);
    std::unique_ptr<Tracked> head(array.RemoveHead());
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(Values(array), (std::vector<int>{3}));

    Tracked* element = array.GetAtChecked(0);
    EXPECT_TRUE(array.RemoveElement(element));
    EXPECT_FALSE(array.RemoveElement(first.get()));
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(Tracked::alive, 3);
}

TEST_F(OwnedPtrArrayTest, RemoveRangeStopsAtTheEnd)
{
    Array array(10);
    Fill(array, {1, 2, 3});
    array.RemoveRange(1, 10);
    EXPECT_EQ(Values(array), (std::vector<int>{1}));
    EXPECT_EQ(Tracked::alive, 1);
    array.RemoveRange(5, 1);
    EXPECT_EQ(array.GetCount(), 1u);

    Fill(array, {2, 3, 4});
    array.RemoveAtPosition(array.PositionOf(1));
    EXPECT_EQ(Values(array), (std::vector<int>{1, 3, 4}));
}

TEST_F(OwnedPtrArrayTest, SetAtReplacesAndDeletes)
{
    Array array(10);
    Fill(array, {1, 2});
    EXPECT_EQ(array.SetAt(0, new Tracked(10)), 0);
    EXPECT_EQ(array.SetCopyAt(1, Tracked(20)), 0);
    EXPECT_EQ(array.SetAtPosition(array.PositionOf(1), new Tracked(21)), 0);
    EXPECT_EQ(Values(array), (std::vector<int>{10, 21}));
    EXPECT_EQ(Tracked::alive, 2);

    // No slot at the count: the handed-over element is not kept.
    EXPECT_NE(array.SetAt(2, new Tracked(30)), 0);
    EXPECT_NE(array.SetAtPositionChecked(array.PositionOf(0), nullptr), 0);
    EXPECT_EQ(Values(array), (std::vector<int>{10, 21}));
    EXPECT_EQ(Tracked::alive, 2);
}

TEST_F(OwnedPtrArrayTest, GetAtPastTheEndGivesTheCallerANewElement)
{
    Array array(10);
    Fill(array, {7});
    EXPECT_EQ(array.GetAt(0)->value, 7);
    std::unique_ptr<Tracked> fresh(array.GetAt(1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(array.GetCount(), 1u);
    EXPECT_EQ(array.GetAtIndex(1), nullptr);
    Tracked* added = array.AddNew();
    EXPECT_EQ(array.GetTail(), added);
}

TEST_F(OwnedPtrArrayTest, StorageGrowsByTheStep)
{
    Array array(10);
    EXPECT_EQ(array.GetCapacity(), 0u);
    for (int i = 0; i < 11; ++i) {
        array.Add(new Tracked(i));
    }
    EXPECT_EQ(array.GetCapacity(), 20u);
    array.RemoveRange(0, 11);
    EXPECT_EQ(array.GetCapacity(), 20u);
    array.RemoveAll();
    EXPECT_EQ(array.GetCapacity(), 0u);
}

TEST_F(OwnedPtrArrayTest, CopiesAreIndependent)
{
    TOwnedPtrArray<std::string> source(10);
    source.Add(new std::string("alpha"));
    source.Add(new std::string("beta"));
    TOwnedPtrArray<std::string> target(4);
    target.Add(new std::string("old"));
    source.CopyTo(target);
    ASSERT_EQ(target.GetCount(), 2u);
    *target.GetAtChecked(0) = "changed";
    EXPECT_EQ(*source.GetAtChecked(0), "alpha");
    EXPECT_EQ(*target.GetAtChecked(1), "beta");

    const auto clone = source.Clone();
    ASSERT_EQ(clone->GetCount(), 2u);
    EXPECT_NE(clone->GetAtChecked(1), source.GetAtChecked(1));
    EXPECT_EQ(*clone->GetAtChecked(1), "beta");
    EXPECT_EQ(static_cast<const TOwnedPtrArray<std::string>&>(*clone).GetGrowStep(), 10);
}

TEST_F(OwnedPtrArrayTest, InsertCopiesPutsCopiesInOrder)
{
    Array array(2);
    Fill(array, {1, 5});
    Array more(2);
    Fill(more, {2, 3, 4});
    array.InsertCopies(1, more);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3, 4, 5}));
    array.AddHeadCopies(more);
    array.AddTailCopies(more);
    EXPECT_EQ(Values(array), (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 5, 2, 3, 4}));

    Array self(2);
    Fill(self, {1, 2});
    self.InsertCopies(1, self);
    EXPECT_EQ(Values(self), (std::vector<int>{1, 1, 2, 2}));
}

} // namespace
