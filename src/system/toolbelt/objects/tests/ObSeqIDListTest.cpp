#include "system/toolbelt/objects/ObSeqIDList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "system/toolbelt/objects/ObSeqList.h"
#include "system/toolbelt/objects/ObSeqMaps.h"
#include "system/toolbelt/objects/TypedIDLists.h"

namespace {

// An element that reports its deletion.
class Tracked : public CObSeq {
public:
    explicit Tracked(int* deletions) : m_deletions(deletions) {}
    ~Tracked() override { ++*m_deletions; }

private:
    int* m_deletions;
};

std::vector<LONG> Types(const CObSeqIDList& list)
{
    std::vector<LONG> types;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        types.push_back(list.GetNext(position)->GetObType());
    }
    return types;
}

// --- CObSeqIDList ---

TEST(CObSeqIDListTest, InsertKeepsOrderAndPutsEqualsBehind)
{
    CObSeqIDList list;
    auto first = std::make_unique<CObSeqID>("Same", 1, 3001, 0);
    auto second = std::make_unique<CObSeqID>("Same", 2, 1002, 0);
    auto third = std::make_unique<CObSeqID>("Same", 3, 3001, 0);
    list.Insert(*first);
    list.Insert(*second);
    const POSITION thirdPosition = list.Insert(*third);
    first.reset(); // the list holds clones
    second.reset();
    third.reset();
    EXPECT_EQ(Types(list), (std::vector<LONG>{1002, 3001, 3001}));
    EXPECT_EQ(list.GetAt(thirdPosition)->GetObToken(), 3);
    EXPECT_EQ(list.GetTail()->GetObToken(), 3);
}

TEST(CObSeqIDListTest, InsertClonesIntoTheTypedClass)
{
    CObSeqIDList list;
    list.Insert(CMethodID("Run"));
    EXPECT_NE(dynamic_cast<CMethodID*>(list.GetHead()), nullptr);
}

TEST(CObSeqIDListTest, NodeLevels)
{
    CObSeqIDList list;
    const POSITION leveled = list.AddTail(new CObSeqID("A", 0x0203, 3001, 0x1000000));
    const POSITION plain = list.AddTail(new CObSeqID("B", 0x0203, 3001, 0));
    const POSITION empty = list.AddTail(nullptr);
    EXPECT_EQ(list.GetNodeLevel(leveled), 3);
    EXPECT_EQ(list.GetNodeLevel(plain), 1);
    EXPECT_EQ(list.GetNodeLevel(empty), 1);
    EXPECT_EQ(list.GetNodeLevel(POSITION{}), 10000);
    EXPECT_EQ(list.GetNodeLevel(list.GetHead()), 3);
    const CObSeqID stranger("A", 0x0203, 3001, 0x1000000);
    EXPECT_EQ(list.GetNodeLevel(&stranger), 10000);
}

TEST(CObSeqIDListTest, Searches)
{
    CObSeqIDList list;
    list.AddTail(new CObSeqID("Alpha", 1, 3001, 7));
    list.AddTail(new CObSeqID("beta", 2, 1002, 5));
    list.AddTail(new CObSeqID("Beta", 3, 3001, 0x1000005));
    auto tokenAt = [&list](POSITION position) { return position != nullptr ? list.GetAt(position)->GetObToken() : -1; };

    EXPECT_EQ(tokenAt(list.FindAttrFlags(5, FALSE)), 1); // 7 has the bits of 5
    EXPECT_EQ(tokenAt(list.FindAttrFlags(5, TRUE)), 2);
    EXPECT_EQ(tokenAt(list.FindNextAttrFlags(list.FindAttrFlags(5, TRUE), 5, FALSE)), 3);
    EXPECT_EQ(tokenAt(list.FindNextAttrFlags(nullptr, 5, TRUE)), 2);
    EXPECT_EQ(tokenAt(list.FindObIndex(0x1000005)), 3);
    EXPECT_EQ(tokenAt(list.FindToken(2)), 2);
    EXPECT_EQ(tokenAt(list.FindToken(9)), -1);
    EXPECT_EQ(tokenAt(list.FindType(3001)), 1);
    EXPECT_EQ(tokenAt(list.FindNextType(list.FindType(3001), 3001)), 3);
    EXPECT_EQ(tokenAt(list.FindName("Beta")), 3);
    EXPECT_EQ(tokenAt(list.FindNameI("BETA")), 2);
    EXPECT_EQ(tokenAt(list.FindNextNameI(list.FindNameI("BETA"), "BETA")), 3);
    EXPECT_EQ(tokenAt(list.FindNextName(list.FindName("Beta"), "Beta")), -1);
    EXPECT_EQ(tokenAt(list.FindMatch(CObSeqID("Beta", 99, 3001, 5, "other", "barcode"))), 3);
    EXPECT_EQ(list.GetAtName("Alpha")->GetObToken(), 1);
    EXPECT_EQ(list.GetAtToken(42), nullptr);
}

TEST(CObSeqIDListTest, ReplaceAndRemoveHandBackTheElement)
{
    CObSeqIDList list;
    list.AddTail(new CObSeqID("A", 1, 3001, 0));
    std::unique_ptr<CObSeqID> old(list.GetAtToken(1));
    EXPECT_TRUE(list.ReplaceAtToken(1, new CObSeqID("B", 2, 3001, 0)));
    EXPECT_EQ(list.GetHead()->GetObName(), "B");
    EXPECT_FALSE(list.ReplaceAtToken(1, nullptr));
    std::unique_ptr<CObSeqID> removed(list.GetAtToken(2));
    EXPECT_TRUE(list.RemoveAtToken(2));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.RemoveAtToken(2));
}

TEST(CObSeqIDListTest, CopiesCloneElementsAndListValues)
{
    CObSeqIDList list;
    list.SetValue1(4);
    list.GetListID().SetObName("Owner");
    list.Insert(CSampleDataID("D"));
    const CObSeqIDList copy(list);
    EXPECT_EQ(copy.GetValue1(), 4);
    EXPECT_EQ(copy.GetListID().GetObName(), "Owner");
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetHead(), list.GetHead());
    EXPECT_NE(dynamic_cast<CSampleDataID*>(copy.GetHead()), nullptr);
    list = list; // cloning into itself keeps the list
    EXPECT_EQ(list.GetCount(), 1);
}

// --- CObSeqIDArray ---

TEST(CObSeqIDArrayTest, SearchesFromTheEnd)
{
    CObSeqIDArray array;
    array.Add(new CObSeqID("A", 4, 3001, 0));
    array.Add(new CObSeqID("B", 9, 3001, 0));
    array.Add(new CObSeqID("C", 4, 3001, 0));
    EXPECT_EQ(array.FindToken(4), 2);
    EXPECT_EQ(array.FindToken(5), -1);
    EXPECT_EQ(array.FindName("B"), 1);
    EXPECT_EQ(array.FindName("b"), -1); // bytes
    EXPECT_EQ(array.GetAtToken(9)->GetObName(), "B");

    const CObSeqID replacement("R", 7, 3001, 0);
    EXPECT_TRUE(array.ReplaceAtToken(9, &replacement));
    EXPECT_EQ(array.GetAt(1)->GetObName(), "R");
    EXPECT_NE(array.GetAt(1), &replacement);
    EXPECT_FALSE(array.ReplaceAt(1, nullptr));
    EXPECT_FALSE(array.ReplaceAt(7, &replacement));

    std::unique_ptr<CObSeqID> removed(array.GetAt(2));
    EXPECT_TRUE(array.RemoveAtToken(4));
    EXPECT_EQ(array.GetSize(), 2);
}

// --- CObSeq containers ---

TEST(CObSeqListTest, DestructorAndRemoveAllKeepElementsDestroyDeletes)
{
    int deletions = 0;
    Tracked kept(&deletions);
    {
        CObSeqList list;
        list.AddTail(&kept);
    }
    {
        CObSeqList list;
        list.AddTail(&kept);
        list.RemoveAll();
    }
    EXPECT_EQ(deletions, 0);
    CObSeqList list;
    list.AddTail(new Tracked(&deletions));
    list.AddTail(new Tracked(&deletions));
    list.Destroy();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CObSeqListTest, CloneListOfThePlainListGivesNullEntries)
{
    int deletions = 0;
    CObSeqList list;
    for (int i = 0; i < 3; ++i) {
        list.AddTail(new Tracked(&deletions));
    }
    CObSeqList target;
    list.CloneList(target);
    ASSERT_EQ(target.GetCount(), 3);
    for (POSITION position = target.GetHeadPosition(); position != nullptr;) {
        EXPECT_EQ(target.GetNext(position), nullptr);
    }
    list.Destroy();
}

TEST(CObSeqListTest, PositionsAndListOperations)
{
    int deletions = 0;
    Tracked a(&deletions), b(&deletions), c(&deletions);
    CObSeqList list;
    const POSITION pb = list.AddTail(&b);
    list.InsertBefore(pb, &a);
    list.InsertAfter(pb, &c);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &c);
    EXPECT_EQ(list.Find(&c), list.GetTailPosition());
    EXPECT_EQ(list.Find(&a, list.GetHeadPosition()), nullptr);
    EXPECT_EQ(list.FindIndex(1), pb);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    POSITION walk = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(walk), &c);
    EXPECT_EQ(walk, pb);
    list.RemoveAt(pb);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_THROW(list.RemoveHead(), std::out_of_range);
    EXPECT_EQ(deletions, 0);
}

TEST(CObSeqStackTest, StackAndQueueAnswerNullWhenEmpty)
{
    int deletions = 0;
    CObSeqStack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
    auto* first = new Tracked(&deletions);
    auto* second = new Tracked(&deletions);
    stack.Push(first);
    stack.Push(second);
    EXPECT_EQ(stack.Peek(), second);
    EXPECT_EQ(stack.Pop(), second);
    delete second;
    stack.DeleteContents();
    EXPECT_EQ(deletions, 2);

    CObSeqQueue queue;
    EXPECT_EQ(queue.GetFromFront(), nullptr);
    auto* front = new Tracked(&deletions);
    queue.AddToEnd(front);
    queue.AddToEnd(new Tracked(&deletions));
    EXPECT_EQ(queue.GetFromFront(), front);
    delete front;
    queue.DeleteContents();
    EXPECT_EQ(deletions, 4);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(CObSeqArrayTest, ArrayOperations)
{
    int deletions = 0;
    Tracked a(&deletions), b(&deletions);
    CObSeqArray array;
    EXPECT_EQ(array.Add(&a), 0);
    array.SetAtGrow(3, &b);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array.GetAt(2), nullptr);
    array.InsertAt(1, &b, 2);
    EXPECT_EQ(array.GetSize(), 6);
    EXPECT_EQ(array[2], &b);
    array.RemoveAt(1, 2);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_THROW(array.GetAt(4), std::out_of_range);
    EXPECT_THROW(array.RemoveAt(3, 2), std::out_of_range);
    array.InsertAt(0, array);
    EXPECT_EQ(array.GetSize(), 8);
    EXPECT_EQ(array.GetUpperBound(), 7);
}

TEST(CObSeqMapTest, WordMapFindUniqueKey)
{
    struct Case {
        std::vector<WORD> keys;
        WORD key;
        BOOL result;
        WORD after;
    };
    const std::vector<Case> cases = {
        {{5, 6}, 5, TRUE, 7},
        {{5}, 5, TRUE, 6},
        {{15999}, 15999, FALSE, 15999},
        {{}, 5, TRUE, 5},
        {{4}, 5, TRUE, 5},
    };
    for (const Case& c : cases) {
        CObSeqWordMap map;
        for (WORD key : c.keys) {
            map.SetAt(key, nullptr);
        }
        WORD key = c.key;
        EXPECT_EQ(map.FindUniqueKey(key), c.result);
        EXPECT_EQ(key, c.after);
    }
}

TEST(CObSeqMapTest, StringMapFindUniqueKey)
{
    CObSeqStringMap map;
    map.SetAt("Sample", nullptr);
    map.SetAt("Sample:1", nullptr);
    std::string key = "Sample";
    EXPECT_TRUE(map.FindUniqueKey(key));
    EXPECT_EQ(key, "Sample:2");
    char buffer[16] = "Sample";
    EXPECT_TRUE(map.FindUniqueKey(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Sample:2");
    char tight[8] = "Sample";
    EXPECT_FALSE(map.FindUniqueKey(tight, sizeof tight)); // "Sample:2" needs 9 bytes
    EXPECT_STREQ(tight, "Sample");

    CObSeqStringPtrMap full;
    full.SetAt("S", nullptr);
    for (int i = 1; i <= 999; ++i) {
        full.SetAt("S:" + std::to_string(i), nullptr);
    }
    std::string taken = "S";
    EXPECT_FALSE(full.FindUniqueKey(taken));
    EXPECT_EQ(taken, "S");
}

TEST(CObSeqMapTest, DestroyDeletesValuesAndIterationVisitsEveryEntry)
{
    int deletions = 0;
    CObSeqWordPtrMap map;
    map.SetAt(1, new Tracked(&deletions));
    map.SetAt(2, nullptr);
    map[3] = new Tracked(&deletions);
    int visited = 0;
    for (POSITION position = map.GetStartPosition(); position != nullptr;) {
        WORD key = 0;
        CObSeq* value = nullptr;
        map.GetNextAssoc(position, key, value);
        ++visited;
    }
    EXPECT_EQ(visited, 3);
    CObSeqWordMap target;
    map.CloneMap(target); // the plain maps clone into null values
    EXPECT_EQ(target.GetCount(), 2);
    map.Destroy();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(map.IsEmpty());
}

// --- typed lists ---

TEST(CSampleIDListTest, NodeLevelsFollowTheSampleData)
{
    CSampleDataID data("Data");
    CSampleIDList list;
    list.AddTail(new CSampleID(data));
    CSampleID second(data);
    second.SetObName("Second");
    list.AddTail(new CSampleID(second));
    list.AddTail(new CSampleID(CSampleDataID("Other")));
    list.AddTail(new CMethodID("Method"));
    POSITION position = list.GetHeadPosition();
    std::vector<int> levels;
    while (position != nullptr) {
        levels.push_back(list.GetNodeLevel(position));
        list.GetNext(position);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 1, 1}));
    // Asking again gives the same answers.
    EXPECT_EQ(list.GetNodeLevel(list.FindIndex(1)), 2);
    EXPECT_EQ(list.GetNodeLevel(POSITION{}), 10000);
}

TEST(CSampleIDListTest, FindNextSampleDataWalksOn)
{
    CSampleDataID data("Data");
    CSampleIDList list;
    list.AddTail(new CSampleID(data));
    list.AddTail(new CSampleID(CSampleDataID("Other")));
    CSampleID second(data);
    second.SetObName("Second");
    list.AddTail(new CSampleID(second));
    POSITION position = nullptr;
    EXPECT_EQ(list.FindNextSampleData(position, &data)->GetObName(), "Data");
    EXPECT_EQ(list.FindNextSampleData(position, &data)->GetObName(), "Second");
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(list.FindNextSampleData(position, nullptr), nullptr);
}

TEST(CSampleIDListTest, TypedListsCloneIntoTheirElementClass)
{
    CInstrumentIDList instruments;
    CInstrumentID instrument(8001, "Inst");
    instrument.SetSerialNumber("SN");
    instruments.Insert(instrument);
    const CInstrumentIDList copy(instruments);
    const auto* cloned = dynamic_cast<const CInstrumentID*>(copy.GetHead());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetSerialNumber(), "SN");

    CMethodIDList methods;
    methods.Insert(CMethodID("M"));
    EXPECT_EQ(CMethodQuery().DoQuery(methods), 0);
    EXPECT_TRUE(methods.IsEmpty());
}

} // namespace
