#include "system/toolbelt/objects/BaseImpObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/tests/StoredTestObject.h"

namespace {

using toolbelt_test::CTestImp;
using toolbelt_test::CTestStored;
using toolbelt_test::StoredTally;
using toolbelt_test::TestImp;
using toolbelt_test::TestStored;

using StoredPtr = TComSmartPtr<CTestStored>;

TEST(CBaseImpObjectTest, PendingReferencesGoToTheOwnerWhenBound)
{
    StoredTally tally;
    StoredPtr owner(new TestStored(&tally));
    owner->Init(nullptr);
    auto imp = std::make_unique<TestImp>(&tally);
    EXPECT_EQ(imp->AddRef(), 1u);
    EXPECT_EQ(imp->AddRef(), 2u);
    EXPECT_EQ(imp->GetPendingRefs(), 2);
    imp->Init(nullptr); // no owner yet: the references stay pending
    EXPECT_EQ(imp->GetPendingRefs(), 2);

    imp->Init(owner.Get());
    EXPECT_EQ(imp->GetPendingRefs(), 0);
    EXPECT_EQ(owner->GetRefCount(), 3);
    EXPECT_EQ(imp->GetOwner(), owner.Get());

    // References now count on the owner.
    imp->AddRef();
    EXPECT_EQ(owner->GetRefCount(), 4);
    EXPECT_EQ(imp->Release(), 1u);
    imp->Release();
    imp->Release();
    EXPECT_EQ(owner->GetRefCount(), 1);
    EXPECT_EQ(tally.impsDestroyed, 0); // an implementation object never deletes itself
}

TEST(CBaseImpObjectTest, PendingReferencesAreGivenBackFirst)
{
    StoredTally tally;
    auto imp = std::make_unique<TestImp>(&tally);
    imp->AddRef();
    EXPECT_EQ(imp->Release(), 1u);
    EXPECT_EQ(imp->GetPendingRefs(), 0);
    EXPECT_EQ(imp->Release(), 1u); // nothing pending, no owner
    EXPECT_EQ(imp->GetPendingRefs(), 0);
}

TEST(CBaseImpObjectTest, ForwardsToTheOwner)
{
    StoredTally tally;
    StoredPtr owner(new TestStored(&tally));
    owner->Init(nullptr);
    auto imp = std::make_unique<TestImp>(&tally);
    EXPECT_EQ(imp->GetObjType(), 0);
    imp->Init(owner.Get());
    EXPECT_EQ(imp->GetObjType(), 41001);

    imp->SetProjectID(CProjectID("Via imp"));
    CProjectID project;
    owner->GetProjectID(project);
    EXPECT_EQ(project.GetObName(), "Via imp");
    std::string text;
    imp->GetProjectString(text);
    EXPECT_EQ(text, "Via imp");

    owner->SetModified(TRUE);
    EXPECT_EQ(imp->Erase(), 0);
    EXPECT_EQ(owner->IsModified(), FALSE);
}

} // namespace
