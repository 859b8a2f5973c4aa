#include "system/toolbelt/sequence/SeqList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An element that counts how many of its kind are alive, so ownership mistakes show.
struct Tracked {
    static int alive;
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked& other) : value(other.value) { ++alive; }
    ~Tracked() { --alive; }
    int value;
};
int Tracked::alive = 0;

class TrackedList : public TSeqList<Tracked> {
public:
    Tracked* CloneElement(const Tracked* element) const override { return new Tracked(*element); }
};

class NumberList : public TSeqList<int> {
public:
    int* CloneElement(const int* element) const override { return new int(*element); }
};

std::vector<int> Values(const TrackedList& list)
{
    std::vector<int> values;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const Tracked* element = list.GetNext(position);
        values.push_back(element == nullptr ? -1 : element->value);
    }
    return values;
}

class SeqListTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "elements leaked or deleted twice"; }
};

TEST_F(SeqListTest, CloneListReplacesTheTargetWithCopies)
{
    TrackedList source;
    source.AddTail(new Tracked(1));
    source.AddTail(nullptr); // null elements are not cloned
    source.AddTail(new Tracked(3));
    TrackedList target;
    target.AddTail(new Tracked(9));

    source.CloneList(&target);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 3}));
    EXPECT_EQ(Tracked::alive, 4);
    EXPECT_NE(target.GetHead(), source.GetHead());
    target.GetHead()->value = 7;
    EXPECT_EQ(source.GetHead()->value, 1);

    source.CloneList(static_cast<CSeqList*>(nullptr));
    EXPECT_EQ(Values(source), (std::vector<int>{1, -1, 3}));
}

TEST_F(SeqListTest, AssignmentClonesAndSelfAssignmentKeepsTheElements)
{
    TrackedList source;
    source.AddTail(new Tracked(4));
    source.AddTail(new Tracked(5));
    TrackedList target;
    target = source;
    EXPECT_EQ(Values(target), (std::vector<int>{4, 5}));

    TrackedList& same = target;
    target = same;
    EXPECT_EQ(Values(target), (std::vector<int>{4, 5}));

    // Through the bare interface as well.
    CSeqList& asInterface = target;
    asInterface = static_cast<const CSeqList&>(target);
    EXPECT_EQ(Values(target), (std::vector<int>{4, 5}));
    EXPECT_EQ(Tracked::alive, 4);
}

TEST_F(SeqListTest, DestroyDeletesEveryElementAndEmptiesTheList)
{
    TrackedList list;
    list.AddTail(new Tracked(1));
    list.AddTail(new Tracked(2));
    list.Destroy();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SeqListTest, DestructorDeletesTheElements)
{
    {
        TrackedList list;
        list.AddTail(new Tracked(1));
        list.AddSeqElement(new Tracked(2));
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SeqListTest, ListsOfOtherElementsAreNotClonedIntoEachOther)
{
    TrackedList tracked;
    tracked.AddTail(new Tracked(1));
    NumberList numbers;
    numbers.AddTail(new int(42));
    EXPECT_THROW(tracked.CloneList(static_cast<CSeqList*>(&numbers)), std::invalid_argument);
    EXPECT_EQ(numbers.GetCount(), 1);
    EXPECT_EQ(*numbers.GetHead(), 42);
}

TEST_F(SeqListTest, InterfaceWalksTheListInOrder)
{
    TrackedList list;
    list.AddTail(new Tracked(1));
    list.AddTail(new Tracked(2));
    std::vector<int> seen;
    for (POSITION position = list.GetFirstSeqPosition(); position != nullptr;) {
        seen.push_back(static_cast<Tracked*>(list.GetNextSeqElement(position))->value);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
