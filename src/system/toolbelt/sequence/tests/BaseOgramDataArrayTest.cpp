#include "system/toolbelt/sequence/BaseOgramDataArray.h"

#include <gtest/gtest.h>

#include <memory>

#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/sequence/tests/ChannelSets.h"
#include "system/toolbelt/sequence/tests/FakeOgramData.h"

namespace {

using seqtest::CFakeOgramData;
using seqtest::Members;
using seqtest::SetOf;
using DataPtr = CBaseOgramDataArray::DataPtr;
// Without an owner a data object never deletes itself; each test keeps its objects.
using FakeData = TComObject<CFakeOgramData>;

std::unique_ptr<FakeData> MakeData(double start, double end, LONG points)
{
    return std::make_unique<FakeData>(start, end, points);
}

TEST(CBaseOgramDataArrayTest, ChannelsHoldTheirOwnReferences)
{
    auto data = MakeData(1.0, 50.0, 100);
    CBaseOgramDataArray array;
    {
        const DataPtr smart(data.get());
        EXPECT_EQ(array.AddInterface(3, smart), 0);
        EXPECT_EQ(data->GetPendingRefs(), 2);
    }
    EXPECT_EQ(data->GetPendingRefs(), 1);
    EXPECT_EQ(array.GetInterface(3).Get(), data.get());
    EXPECT_EQ(array.GetInterface(YX_DATACHANNEL_ID{0, 3}).Get(), data.get());
    EXPECT_EQ(Members([&] {
                  CBitVector channels;
                  array.GetChanList(channels);
                  return channels;
              }()),
              (std::vector<int>{3}));

    EXPECT_EQ(array.RemoveInterface(YX_DATACHANNEL_ID{0, 3}), 0);
    EXPECT_EQ(data->GetPendingRefs(), 0);
    EXPECT_TRUE(array.GetInterface(3).IsEmpty());
    EXPECT_EQ(array.GetNumberOfMembers(), 0);
}

TEST(CBaseOgramDataArrayTest, IdsAreConvertedToSequentialIndexes)
{
    auto data = MakeData(0.0, 1.0, 2);
    CBaseOgramDataArray array;
    EXPECT_EQ(array.AddInterface(YX_DATACHANNEL_ID{2, 5}, DataPtr(data.get())), 0);
    EXPECT_EQ(array.GetInterface(27).Get(), data.get());
    // A type above 10 has no index.
    EXPECT_EQ(array.AddInterface(YX_DATACHANNEL_ID{2, 11}, DataPtr(data.get())), CIUnknownArray::IndexOutOfRange);
    EXPECT_EQ(array.AddInterface(128, DataPtr(data.get())), CIUnknownArray::IndexOutOfRange);
    EXPECT_EQ(array.RemoveInterface(-1), CIUnknownArray::IndexOutOfRange);
    EXPECT_EQ(array.GetNumberOfMembers(), 1);
}

TEST(CBaseOgramDataArrayTest, EmptyChannelsAnswerTheEmptySmartPointer)
{
    auto data = MakeData(0.0, 1.0, 2);
    auto stray = MakeData(0.0, 1.0, 2);
    CBaseOgramDataArray array;
    array.AddInterface(0, DataPtr(data.get()));

    DataPtr& empty = array.GetInterface(5);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(&array.GetInterface(200), &empty);
    EXPECT_EQ(&array.GetInterface(YX_DATACHANNEL_ID{-1, -1}), &empty);

    // Whatever a caller put into it is gone at the next lookup.
    empty = stray.get();
    EXPECT_EQ(stray->GetPendingRefs(), 1);
    EXPECT_TRUE(array.GetInterface(6).IsEmpty());
    EXPECT_EQ(stray->GetPendingRefs(), 0);
}

TEST(CBaseOgramDataArrayTest, IteratesByIndexAndById)
{
    auto first = MakeData(0.0, 1.0, 2);
    auto second = MakeData(0.0, 1.0, 2);
    CBaseOgramDataArray array;
    array.AddInterface(YX_DATACHANNEL_ID{8, 5}, DataPtr(second.get())); // index 93
    array.AddInterface(YX_DATACHANNEL_ID{1, 2}, DataPtr(first.get()));  // index 13

    int index = 0;
    EXPECT_EQ(array.GetFirstInterface(index).Get(), first.get());
    EXPECT_EQ(index, 13);
    EXPECT_EQ(array.GetNextInterface(index).Get(), second.get());
    EXPECT_EQ(index, 93);
    EXPECT_TRUE(array.GetNextInterface(index).IsEmpty());
    EXPECT_EQ(index, -1);

    YX_DATACHANNEL_ID id;
    EXPECT_EQ(array.GetFirstInterface(id).Get(), first.get());
    EXPECT_EQ(id, (YX_DATACHANNEL_ID{1, 2}));
    EXPECT_EQ(array.GetNextInterface(id).Get(), second.get());
    EXPECT_EQ(id, (YX_DATACHANNEL_ID{8, 5}));
    EXPECT_TRUE(array.GetNextInterface(id).IsEmpty());
    EXPECT_EQ(id, (YX_DATACHANNEL_ID{0, -1})); // the conversion of index -1

    CBaseOgramDataArray empty;
    EXPECT_TRUE(empty.GetFirstInterface(id).IsEmpty());
    EXPECT_EQ(id, (YX_DATACHANNEL_ID{0, -1}));
}

TEST(CBaseOgramDataArrayTest, CopiesTakeReferencesAndDestroyGivesThemBack)
{
    auto data = MakeData(0.0, 1.0, 2);
    CBaseOgramDataArray array;
    array.AddInterface(4, DataPtr(data.get()));
    {
        const CBaseOgramDataArray copy(array);
        CBaseOgramDataArray assigned;
        assigned = array;
        EXPECT_EQ(data->GetPendingRefs(), 3);
        EXPECT_EQ(assigned.GetInterface(4).Get(), data.get());
    }
    EXPECT_EQ(data->GetPendingRefs(), 1);
    array.Destroy();
    EXPECT_EQ(data->GetPendingRefs(), 0);
    EXPECT_EQ(array.GetNumberOfMembers(), 0);
}

struct RunRange {
    double start = -1.0;
    double end = -1.0;
    LONG points = -1;
};

TEST(CBaseOgramDataArrayTest, CombinesTheRunTimeRanges)
{
    auto wide = MakeData(1.0, 50.0, 100);
    auto narrow = MakeData(3.0, 40.0, 80);
    auto late = MakeData(5.0, 60.0, 10);
    CBaseOgramDataArray array; // after its objects: it gives its references back first
    array.AddInterface(7, DataPtr(narrow.get()));
    array.AddInterface(2, DataPtr(wide.get()));

    RunRange shared;
    EXPECT_EQ(array.GetMinRunTimePoints(shared.start, shared.end, shared.points, nullptr, -2, 1), 0);
    EXPECT_EQ(shared.start, 3.0);
    EXPECT_EQ(shared.end, 40.0);
    EXPECT_EQ(shared.points, 80);
    EXPECT_EQ(wide->m_lastCollectionType, -2);
    EXPECT_EQ(wide->m_lastFlag, 1);

    RunRange covering;
    EXPECT_EQ(array.GetMaxRunTimePoints(covering.start, covering.end, covering.points, nullptr, 4, 0), 0);
    EXPECT_EQ(covering.start, 1.0);
    EXPECT_EQ(covering.end, 50.0);
    EXPECT_EQ(covering.points, 100);
    EXPECT_EQ(narrow->m_lastCollectionType, 4);
    EXPECT_EQ(narrow->m_lastFlag, 0);

    // Each bound is taken on its own, not from one channel.
    array.AddInterface(9, DataPtr(late.get()));
    EXPECT_EQ(array.GetMinRunTimePoints(shared.start, shared.end, shared.points, nullptr, -2, 0), 0);
    EXPECT_EQ(shared.start, 5.0);
    EXPECT_EQ(shared.end, 40.0);
    EXPECT_EQ(shared.points, 10);
    EXPECT_EQ(array.GetMaxRunTimePoints(covering.start, covering.end, covering.points, nullptr, -2, 0), 0);
    EXPECT_EQ(covering.start, 1.0);
    EXPECT_EQ(covering.end, 60.0);
    EXPECT_EQ(covering.points, 100);
}

TEST(CBaseOgramDataArrayTest, GivenChannelsAreWalkedAndEmptyOnesSkipped)
{
    auto wide = MakeData(1.0, 50.0, 100);
    auto narrow = MakeData(3.0, 40.0, 80);
    CBaseOgramDataArray array;
    array.AddInterface(2, DataPtr(wide.get()));
    array.AddInterface(7, DataPtr(narrow.get()));

    CBitVector channels = SetOf({0, 7, 100});
    RunRange range;
    array.GetMaxRunTimePoints(range.start, range.end, range.points, &channels, -2, 0);
    EXPECT_EQ(range.start, 3.0);
    EXPECT_EQ(range.end, 40.0);
    EXPECT_EQ(range.points, 80);
    EXPECT_EQ(wide->m_calls, 0);

    CBitVector nothing = SetOf({5, 6});
    range = RunRange{};
    array.GetMinRunTimePoints(range.start, range.end, range.points, &nothing, -2, 0);
    EXPECT_EQ(range.start, 0.0);
    EXPECT_EQ(range.end, 0.0);
    EXPECT_EQ(range.points, 0);

    const CBaseOgramDataArray emptyArray;
    CBaseOgramDataArray empty(emptyArray);
    range = RunRange{};
    empty.GetMaxRunTimePoints(range.start, range.end, range.points, nullptr, -2, 0);
    EXPECT_EQ(range.start, 0.0);
    EXPECT_EQ(range.end, 0.0);
    EXPECT_EQ(range.points, 0);
}

} // namespace
