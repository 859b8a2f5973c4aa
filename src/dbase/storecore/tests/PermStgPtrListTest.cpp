#include "dbase/storecore/PermStgPtrList.h"

#include <gtest/gtest.h>

#include "TestMethodStorage.h"

namespace {

using persisttest::MethodPtr;
using persisttest::NewMethod;

// References on a storage object count on its business object.
CBasePermStgPtr StoragePtr(const MethodPtr& method)
{
    return CBasePermStgPtr(&method->Storage());
}

TEST(PermStgPtrListTest, EachElementHoldsOneReference)
{
    MethodPtr first = NewMethod("first", 0, {});
    MethodPtr second = NewMethod("second", 0, {});
    const LONG firstBase = first->GetRefCount();
    const LONG secondBase = second->GetRefCount();
    {
        CPermStgPtrList list;
        list.AddTail(StoragePtr(first));
        list.AddTail(StoragePtr(second));
        EXPECT_EQ(first->GetRefCount(), firstBase + 1);
        EXPECT_EQ(list.GetCount(), 2);

        CPermStgPtrList copy(list);
        EXPECT_EQ(first->GetRefCount(), firstBase + 2);
        copy = list; // emptied first, so no reference is left behind
        EXPECT_EQ(first->GetRefCount(), firstBase + 2);
        EXPECT_EQ(second->GetRefCount(), secondBase + 2);

        copy.Destroy();
        EXPECT_EQ(copy.GetCount(), 0);
        EXPECT_EQ(first->GetRefCount(), firstBase + 1);
    }
    EXPECT_EQ(first->GetRefCount(), firstBase); // the list's destruction releases
    EXPECT_EQ(second->GetRefCount(), secondBase);
}

TEST(PermStgPtrListTest, KillForgetsWithoutReleasing)
{
    MethodPtr method = NewMethod("killed", 0, {});
    const LONG base = method->GetRefCount();
    CPermStgPtrList list;
    list.AddTail(StoragePtr(method));
    list.AddHead(StoragePtr(method));
    list.Kill();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(method->GetRefCount(), base + 2);
    // Give back by hand what the list was told to forget.
    method->Release();
    method->Release();
}

TEST(PermStgPtrListTest, SetAtMovesTheReference)
{
    MethodPtr before = NewMethod("before", 0, {});
    MethodPtr after = NewMethod("after", 0, {});
    const LONG beforeBase = before->GetRefCount();
    const LONG afterBase = after->GetRefCount();
    CPermStgPtrList list;
    const POSITION position = list.AddTail(StoragePtr(before));
    list.SetAt(position, StoragePtr(after));
    EXPECT_EQ(before->GetRefCount(), beforeBase);
    EXPECT_EQ(after->GetRefCount(), afterBase + 1);
    EXPECT_EQ(list.GetAt(position).Get(), &after->Storage());

    POSITION walk = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(walk).Get(), &after->Storage());
    EXPECT_EQ(walk, nullptr);
    list.RemoveAt(position);
    EXPECT_EQ(after->GetRefCount(), afterBase);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
