#include "system/toolbelt/objects/IUnknownArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "system/toolbelt/objects/tests/CountedObject.h"

namespace {

using toolbelt_test::CCountedObject;
using toolbelt_test::CountedObject;
using toolbelt_test::Tally;

using CountedPtr = TComSmartPtr<CCountedObject>;

TEST(CIUnknownArrayTest, IndicesOutsideTheSlotsAreRefused)
{
    Tally tally;
    CountedPtr smart(new CountedObject(&tally));
    CIUnknownArray array;
    for (int index : {-1, 128, 1000}) {
        EXPECT_EQ(array.AddInterface(index, &smart), -30996) << index;
        EXPECT_EQ(array.RemoveInterface(index), -30996) << index;
        EXPECT_EQ(array.GetInterface(index), nullptr) << index;
    }
    EXPECT_EQ(array.GetNumberOfMembers(), 0);
    EXPECT_EQ(smart->Count(), 1u);
}

TEST(CIUnknownArrayTest, SlotsKeepTheirOwnCopies)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CIUnknownArray array;
    {
        CountedPtr smart(object);
        EXPECT_EQ(array.AddInterface(3, &smart), 0);
        EXPECT_EQ(array.AddInterface(127, &smart), 0);
        EXPECT_EQ(object->Count(), 3u);
        ASSERT_NE(array.GetInterface(3), nullptr);
        EXPECT_NE(array.GetInterface(3), &smart);
        EXPECT_TRUE(*array.GetInterface(3) == object);
    }
    EXPECT_EQ(object->Count(), 2u);
    EXPECT_EQ(array.GetNumberOfMembers(), 2);

    // A slot given back its own pointer stays filled.
    EXPECT_EQ(array.AddInterface(3, array.GetInterface(3)), 0);
    EXPECT_EQ(object->Count(), 2u);

    EXPECT_EQ(array.AddInterface(3, nullptr), 0);
    EXPECT_EQ(array.GetInterface(3), nullptr);
    CBitVector channels;
    array.GetChanList(channels);
    EXPECT_FALSE(channels[3]);
    EXPECT_TRUE(channels[127]);
    EXPECT_EQ(object->Count(), 1u);

    EXPECT_EQ(array.RemoveInterface(127), 0);
    EXPECT_EQ(array.GetNumberOfMembers(), 0);
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(CIUnknownArrayTest, IteratesOverTheMembers)
{
    Tally tally;
    CountedPtr smart(new CountedObject(&tally));
    CIUnknownArray array;
    int index = 99;
    EXPECT_EQ(array.GetFirstInterface(index), nullptr);
    EXPECT_EQ(index, -1);

    for (int member : {64, 0, 5}) {
        array.AddInterface(member, &smart);
    }
    std::vector<int> seen;
    for (CComSmartPtr* slot = array.GetFirstInterface(index); slot != nullptr; slot = array.GetNextInterface(index)) {
        EXPECT_EQ(slot, array.GetInterface(index));
        seen.push_back(index);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 64}));
    EXPECT_EQ(index, -1);
}

TEST(CIUnknownArrayTest, ChannelListIsSetWithoutTouchingSlots)
{
    Tally tally;
    CountedPtr smart(new CountedObject(&tally));
    CIUnknownArray array;
    array.AddInterface(2, &smart);
    CBitVector channels;
    channels.SetAll(0);
    channels += 9;
    EXPECT_EQ(array.SetChanList(channels), 0);
    EXPECT_EQ(array.GetNumberOfMembers(), 1);
    EXPECT_NE(array.GetInterface(2), nullptr);
    int index = 0;
    EXPECT_EQ(array.GetFirstInterface(index), nullptr); // 9 is a member without a slot
    EXPECT_EQ(index, 9);
}

TEST(CIUnknownArrayTest, CopiesCloneEverySlotAndDestroyReleasesThem)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CountedPtr smart(object);
    CIUnknownArray array;
    array.AddInterface(1, &smart);
    array.AddInterface(40, &smart);
    {
        CIUnknownArray copy(array);
        EXPECT_EQ(object->Count(), 5u);
        EXPECT_NE(copy.GetInterface(40), array.GetInterface(40));
        EXPECT_EQ(copy.GetNumberOfMembers(), 2);

        CIUnknownArray assigned;
        assigned.AddInterface(7, &smart);
        assigned = array;
        EXPECT_EQ(assigned.GetInterface(7), nullptr);
        EXPECT_NE(assigned.GetInterface(1), nullptr);
        EXPECT_EQ(object->Count(), 7u);
    }
    EXPECT_EQ(object->Count(), 3u);
    array.Destroy();
    EXPECT_EQ(array.GetNumberOfMembers(), 0);
    EXPECT_EQ(object->Count(), 1u);
}

} // namespace
