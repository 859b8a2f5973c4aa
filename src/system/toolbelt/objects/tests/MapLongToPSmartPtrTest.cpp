#include "system/toolbelt/objects/MapLongToPSmartPtr.h"

#include <gtest/gtest.h>

#include <memory>

#include "system/toolbelt/objects/tests/CountedObject.h"

namespace {

using toolbelt_test::CCountedObject;
using toolbelt_test::CountedObject;
using toolbelt_test::Tally;

using CountedPtr = TComSmartPtr<CCountedObject>;

std::unique_ptr<CComSmartPtr> Holding(CCountedObject* object)
{
    return std::make_unique<CountedPtr>(object);
}

TEST(CMapLongToPSmartPtrTest, SetAtUnderOneKeyReleasesTheFirst)
{
    Tally tally;
    auto* first = new CountedObject(&tally);
    auto* second = new CountedObject(&tally);
    CMapLongToPSmartPtr map;
    map.SetAt(5, Holding(first));
    map.SetAt(5, Holding(second));
    EXPECT_EQ(tally.destroyed, 1); // first had no other holder
    EXPECT_EQ(map.GetCount(), 1);
    CComSmartPtr* found = nullptr;
    ASSERT_TRUE(map.Lookup(5, found));
    EXPECT_TRUE(*found == second);
    EXPECT_FALSE(map.Lookup(6, found));
}

TEST(CMapLongToPSmartPtrTest, DestroyReleasesAndKillDoesNot)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CountedPtr keeper(object);
    CMapLongToPSmartPtr map;
    map.SetAt(0, Holding(object));
    map.SetAt(-4, Holding(object));
    map.SetAt(100000, Holding(object));
    EXPECT_EQ(object->Count(), 4u);

    EXPECT_TRUE(map.RemoveKey(-4));
    EXPECT_FALSE(map.RemoveKey(-4));
    EXPECT_EQ(object->Count(), 3u);

    map.Kill();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(object->Count(), 3u);
    object->Release(); // the two references the map gave up
    object->Release();

    map.SetAt(1, Holding(object));
    map.SetAt(2, Holding(object));
    map.Destroy();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(object->Count(), 1u);
}

TEST(CMapLongToPSmartPtrTest, CopiesCloneUnderTheSameKeys)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CMapLongToPSmartPtr map;
    map.SetAt(17, Holding(object));
    map.SetAt(34, Holding(object));
    {
        CMapLongToPSmartPtr copy(map);
        EXPECT_EQ(object->Count(), 4u);
        CComSmartPtr* original = nullptr;
        CComSmartPtr* cloned = nullptr;
        ASSERT_TRUE(map.Lookup(34, original));
        ASSERT_TRUE(copy.Lookup(34, cloned));
        EXPECT_NE(original, cloned);
        EXPECT_TRUE(*cloned == object);

        CMapLongToPSmartPtr assigned;
        assigned.SetAt(1, Holding(object));
        assigned = map;
        EXPECT_FALSE(assigned.Lookup(1, cloned));
        EXPECT_EQ(assigned.GetCount(), 2);
        EXPECT_EQ(object->Count(), 6u);
    }
    EXPECT_EQ(object->Count(), 2u);
}

TEST(CMapLongToPSmartPtrTest, DestructionReleasesEveryEntry)
{
    Tally tally;
    {
        CMapLongToPSmartPtr map;
        map.SetAt(1, Holding(new CountedObject(&tally)));
        map.SetAt(2, Holding(new CountedObject(&tally)));
    }
    EXPECT_EQ(tally.destroyed, 2);
}

} // namespace
