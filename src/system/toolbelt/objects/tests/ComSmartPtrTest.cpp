#include "system/toolbelt/objects/ComSmartPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "system/toolbelt/objects/tests/CountedObject.h"

namespace {

using toolbelt_test::CCountedObject;
using toolbelt_test::CountedObject;
using toolbelt_test::Tally;

using CountedPtr = TComSmartPtr<CCountedObject>;

TEST(CComSmartPtrTest, HoldsOneReferenceAndGivesItBackOnce)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    {
        CountedPtr first(object);
        EXPECT_EQ(object->Count(), 1u);
        {
            CountedPtr second(first);
            EXPECT_EQ(object->Count(), 2u);
            EXPECT_EQ(second.Get(), object);
            EXPECT_EQ(second->GetObjType(), 77);
        }
        EXPECT_EQ(object->Count(), 1u);
        EXPECT_EQ(tally.destroyed, 0);
    }
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(CComSmartPtrTest, AssignmentMovesExactlyOneReference)
{
    Tally tally;
    auto* a = new CountedObject(&tally);
    auto* b = new CountedObject(&tally);
    CountedPtr holdsA(a);
    CountedPtr alsoA(a);
    CountedPtr holdsB(b);
    EXPECT_EQ(a->Count(), 2u);

    alsoA = holdsA; // the same object: nothing changes
    EXPECT_EQ(a->Count(), 2u);
    alsoA = alsoA;
    EXPECT_EQ(a->Count(), 2u);

    alsoA = holdsB; // a released once, b gains one
    EXPECT_EQ(a->Count(), 1u);
    EXPECT_EQ(b->Count(), 2u);
    EXPECT_TRUE(alsoA == b);

    holdsA = holdsB; // a's last reference goes
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(b->Count(), 3u);

    CountedPtr empty;
    holdsA = empty;
    EXPECT_TRUE(holdsA.IsEmpty());
    EXPECT_EQ(b->Count(), 2u);
}

TEST(CComSmartPtrTest, AssigningTheOnlyHolderOfTheNewObjectKeepsItAlive)
{
    // The pointer holds a; the only reference to b sits in a second pointer that is then
    // assigned from the first: a must not go before b has its new reference.
    Tally tally;
    auto* a = new CountedObject(&tally);
    CountedPtr holder(a);
    holder = a; // raw assignment of the object already held
    EXPECT_EQ(a->Count(), 1u);
    auto* b = new CountedObject(&tally);
    holder = b;
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(b->Count(), 1u);
}

TEST(CComSmartPtrTest, KillLetsGoWithoutReleasingAndDeleteReleases)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CountedPtr owner(object);
    {
        CountedPtr killed(object);
        EXPECT_EQ(object->Count(), 2u);
        killed.Kill();
        EXPECT_TRUE(killed.IsEmpty());
    }
    EXPECT_EQ(object->Count(), 2u); // the killed reference is given up, not released
    EXPECT_EQ(object->Release(), 1u);
    owner.Delete();
    EXPECT_TRUE(owner.IsEmpty());
    EXPECT_EQ(tally.destroyed, 1);
    owner.Delete(); // empty: nothing to release
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(CComSmartPtrTest, ObjectTypeAndComparisons)
{
    Tally tally;
    CGenericComSmartPtr empty;
    EXPECT_EQ(empty.GetObjType(), 0);
    EXPECT_TRUE(empty == nullptr);
    auto* object = new CountedObject(&tally, 10002);
    CountedPtr held(object);
    EXPECT_EQ(held.GetObjType(), 10002);
    EXPECT_EQ(held == object, TRUE);
    EXPECT_EQ(held != object, FALSE);
    EXPECT_EQ(held != nullptr, TRUE);
}

TEST(CComSmartPtrTest, ClonesKeepTheirClassAndTheirOwnReference)
{
    Tally tally;
    auto* object = new CountedObject(&tally);
    CountedPtr typed(object);
    CGenericComSmartPtr generic;
    typed.CopyPtr(generic);
    EXPECT_EQ(object->Count(), 2u);
    EXPECT_TRUE(generic == object);

    std::unique_ptr<CComSmartPtr> typedClone = typed.ClonePtr();
    std::unique_ptr<CComSmartPtr> genericClone = generic.ClonePtr();
    EXPECT_EQ(typeid(*typedClone), typeid(CountedPtr));
    EXPECT_EQ(typeid(*genericClone), typeid(CGenericComSmartPtr));
    EXPECT_EQ(object->Count(), 4u);

    CGenericComSmartPtr copied(generic);
    EXPECT_EQ(object->Count(), 5u);
    genericClone.reset();
    typedClone.reset();
    EXPECT_EQ(object->Count(), 3u);
    generic.CopyPtr(typed); // the same object: unchanged
    EXPECT_EQ(object->Count(), 3u);
}

} // namespace
