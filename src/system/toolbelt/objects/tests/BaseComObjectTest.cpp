#include "system/toolbelt/objects/BaseComObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "inc/BaseImpOutputObject.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ToolbeltModule.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/tests/StoredTestObject.h"

namespace {

using toolbelt_test::CTestImp;
using toolbelt_test::CTestStored;
using toolbelt_test::StoredTally;
using toolbelt_test::TestImp;
using toolbelt_test::TestStored;

using StoredPtr = TComSmartPtr<CTestStored>;
using ImpPtr = TComSmartPtr<CTestImp>;

class CBaseComObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        locksBefore = CToolbeltModule::Instance().GetLockCount();
        holder = StoredPtr(new TestStored(&tally));
        holder->Init(nullptr);
    }

    StoredTally tally;
    LONG locksBefore = 0;
    StoredPtr holder;
};

TEST_F(CBaseComObjectTest, KeptImplementationIsMadeOnceAndCountsNothing)
{
    CComSmartPtr* first = holder->GetImpSmartPtr(CTestStored::ImpKey);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(holder->GetRefCount(), 1);
    CComSmartPtr* second = holder->GetImpSmartPtr(CTestStored::ImpKey);
    EXPECT_EQ(second, first);
    EXPECT_EQ(holder->GetRefCount(), 1);
    EXPECT_EQ(tally.impsMade, 1);

    CBaseImpObject* imp = holder->GetImpObjectPtr(CTestStored::ImpKey);
    EXPECT_TRUE(*first == imp);
    EXPECT_EQ(imp->GetOwner(), holder.Get());
    EXPECT_EQ(first->GetObjType(), 41001);

    // The last outside reference still destroys the object, with its implementation.
    holder.Delete();
    EXPECT_EQ(tally.objectsDestroyed, 1);
    EXPECT_EQ(tally.impsDestroyed, 1);
    EXPECT_EQ(CToolbeltModule::Instance().GetLockCount(), locksBefore);
}

TEST_F(CBaseComObjectTest, KeyZeroIsTheObjectItself)
{
    EXPECT_EQ(holder->GetImpObjectPtr(0), nullptr);
    CComSmartPtr* base = holder->GetImpSmartPtr(0);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(*base == holder.Get());
    EXPECT_EQ(holder->GetImpSmartPtr(0), base);
    EXPECT_EQ(holder->GetRefCount(), 1);
    EXPECT_EQ(tally.impsMade, 0);
    holder.Delete();
    EXPECT_EQ(tally.objectsDestroyed, 1);
}

TEST_F(CBaseComObjectTest, OutputImplementationsAreNewEachTimeAndTheCallers)
{
    std::unique_ptr<CComSmartPtr> first(holder->GetImpSmartPtr(IMPKEY_OUTPUT));
    std::unique_ptr<CComSmartPtr> second(holder->GetImpSmartPtr(IMPKEY_OUTPUT));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(tally.impsMade, 2);
    auto* firstImp = static_cast<ImpPtr*>(first.get())->Get();
    auto* secondImp = static_cast<ImpPtr*>(second.get())->Get();
    EXPECT_NE(firstImp, secondImp);
    // Each caller's pointer counts a real reference on the owner.
    EXPECT_EQ(holder->GetRefCount(), 3);

    std::unique_ptr<CBaseImpObject> direct(holder->GetImpObjectPtr(IMPKEY_OUTPUT));
    std::unique_ptr<CBaseImpObject> again(holder->GetImpObjectPtr(IMPKEY_OUTPUT));
    ASSERT_NE(direct, nullptr);
    EXPECT_NE(direct.get(), again.get());
    EXPECT_EQ(tally.impsMade, 4);

    first.reset();
    second.reset();
    EXPECT_EQ(holder->GetRefCount(), 1);
    delete firstImp;
    delete secondImp;
    EXPECT_EQ(tally.impsDestroyed, 2);
}

TEST_F(CBaseComObjectTest, UnknownKeysGiveNothing)
{
    EXPECT_EQ(holder->GetImpObjectPtr(6), nullptr);
    EXPECT_EQ(holder->GetImpSmartPtr(6), nullptr);
    EXPECT_EQ(holder->GetRefCount(), 1);
}

TEST_F(CBaseComObjectTest, FailuresWhileMakingGiveNull)
{
    holder->failToMake = true;
    EXPECT_EQ(holder->GetImpObjectPtr(CTestStored::ImpKey), nullptr);
    EXPECT_EQ(holder->GetImpSmartPtr(CTestStored::ImpKey), nullptr);
    EXPECT_EQ(holder->GetRefCount(), 1);
    holder->failToMake = false;
    EXPECT_NE(holder->GetImpSmartPtr(CTestStored::ImpKey), nullptr);
}

TEST_F(CBaseComObjectTest, ImplementationMadeBeforeItsOwnerIsKept)
{
    auto* imp = new TestImp(&tally);
    imp->AddRef(); // pending until bound
    StoredTally ownerTally;
    auto* owner = new TestStored(&ownerTally);
    StoredPtr ownerHolder(owner);
    owner->Init(imp, 9, nullptr);
    imp->Init(owner);
    EXPECT_EQ(owner->GetRefCount(), 2);
    EXPECT_EQ(owner->GetImpObjectPtr(9), imp);
    imp->Release();
    ownerHolder.Delete();
    EXPECT_EQ(ownerTally.objectsDestroyed, 1);
    EXPECT_EQ(tally.impsDestroyed, 1); // deleted with its owner
}

TEST_F(CBaseComObjectTest, PlaceholdersSayWhatIsMissing)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Base Com Object Properties", MB_OK | MB_ICONINFORMATION, IDOK)
        .ExpectMessageBox("Base Com Object ExportToYxFile", IDOK)
        .ExpectMessageBox("Base Com Object ImportFromYxFile", IDOK)
        .ExpectMessageBox("Base Com Object Serialize", IDOK);
    platform::ScopedPrompter scope(prompter);
    holder->DisplayProperties();
    EXPECT_EQ(holder->ExportToYxFile("file.txt"), FALSE);
    EXPECT_EQ(holder->ImportFromYxFile("file.txt", 0), FALSE);
    CMemArchive archive(platform::Archive::store);
    holder->Serialize(archive);
    EXPECT_TRUE(prompter.Problems().empty());
}

class CRefusedID : public CObSeqID {
public:
    BOOL Validate() override { return FALSE; }
};

TEST(ValidateComNameTest, AnswersWhatTheIdSays)
{
    CProjectID accepted("Name");
    CRefusedID refused;
    EXPECT_EQ(ValidateComName(accepted), TRUE);
    EXPECT_EQ(ValidateComName(refused), FALSE);
}

} // namespace
