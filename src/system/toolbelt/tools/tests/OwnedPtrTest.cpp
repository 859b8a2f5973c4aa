#include "system/toolbelt/tools/OwnedPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(TOwnedPtrTest, DeletesScalarsAndArraysWhenDestroyed)
{
    Counted::alive = 0;
    {
        TOwnedPtr<Counted> scalar(new Counted);
        TOwnedPtr<Counted> array(new Counted[3], TRUE);
        EXPECT_EQ(Counted::alive, 4);
        EXPECT_TRUE(scalar.IsValid());
        EXPECT_FALSE(array.IsNull());
        EXPECT_EQ(array.GetFlags(), static_cast<UINT>(TOwnedPtr<Counted>::isArray));
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(TOwnedPtrTest, ReleaseHandsOverAndFreeDeletesOnce)
{
    Counted::alive = 0;
    TOwnedPtr<Counted> holder(new Counted);
    Counted* released = holder.Release();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_TRUE(holder.IsBadRead());
    holder.Free();
    EXPECT_EQ(Counted::alive, 1);
    delete released;

    holder.Reset(new Counted);
    Counted* seen = nullptr;
    holder.GetInto(seen);
    EXPECT_EQ(seen, holder.Get());
    holder.Free();
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(Counted::alive, 0);
}

TEST(TOwnedPtrTest, CHeapMemoryIsReleasedWithFree)
{
    // Built as the registry read buffer is: with delete, then switched to the C heap. A wrong
    // release here is what the sanitizer build reports.
    TOwnedPtr<BYTE> buffer(static_cast<BYTE*>(std::malloc(16)), FALSE, TRUE);
    EXPECT_EQ(buffer.GetFlags(), 0u);
    buffer.SetDeleteMode(FALSE);
    EXPECT_EQ(buffer.GetFlags(), static_cast<UINT>(TOwnedPtr<BYTE>::cHeap));
    buffer.Get()[0] = 1;

    TOwnedPtr<BYTE> direct(static_cast<BYTE*>(std::malloc(4)), FALSE, FALSE);
    EXPECT_EQ(direct.GetFlags(), static_cast<UINT>(TOwnedPtr<BYTE>::cHeap));
    BYTE* kept = direct.Release();
    std::free(kept);
}

} // namespace
