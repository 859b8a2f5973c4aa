#include "system/toolbelt/objects/BaseObject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/ToolbeltModule.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/tests/StoredTestObject.h"

namespace {

using toolbelt_test::CTestStored;
using toolbelt_test::StoredTally;
using toolbelt_test::TestStored;

using StoredPtr = TComSmartPtr<CTestStored>;

TEST(CBaseObjectTest, LastReleaseDeletesAndEveryReleaseAnswersOne)
{
    StoredTally tally;
    const LONG locksBefore = CToolbeltModule::Instance().GetLockCount();
    auto* object = new TestStored(&tally);
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(CToolbeltModule::Instance().GetLockCount(), locksBefore + 1);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(tally.objectsDestroyed, 0);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(tally.objectsDestroyed, 1);
    EXPECT_EQ(CToolbeltModule::Instance().GetLockCount(), locksBefore);
}

TEST(CBaseObjectTest, ReleaseAtCountZeroDeletes)
{
    StoredTally tally;
    auto* object = new TestStored(&tally);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(tally.objectsDestroyed, 1);
}

TEST(CBaseObjectTest, ReferencesFromManyThreadsBalance)
{
    StoredTally tally;
    StoredPtr holder(new TestStored(&tally));
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&holder] {
            for (int round = 0; round < kRounds; ++round) {
                StoredPtr copy(holder);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(holder->GetRefCount(), 1);
    EXPECT_EQ(tally.objectsDestroyed, 0);
}

TEST(CBaseObjectTest, HeaderOperationsNeedAHeader)
{
    StoredTally tally;
    StoredPtr object(new TestStored(&tally));
    CObjInfo info;
    EXPECT_EQ(object->SetObjInfo(info), -30993);
    EXPECT_EQ(object->GetObjInfo(info), -30993);
    EXPECT_EQ(object->IsModified(), FALSE);
    CProjectID project("Untouched");
    object->GetProjectID(project);
    EXPECT_EQ(project.GetObName(), "Untouched");
    object->SetProjectID(project);
    std::string text = "x";
    object->GetProjectString(text);
    EXPECT_EQ(text, "");

    object->Init(nullptr);
    ASSERT_NE(object->GetObjHeader(), nullptr);
    const platform::Time32 time(1234);
    info.SetCreateValues("Proj", "WS", &time);
    EXPECT_EQ(object->SetObjInfo(info), 0);
    EXPECT_EQ(object->IsModified(), TRUE);
    CObjInfo back;
    EXPECT_EQ(object->GetObjInfo(back), 0);
    EXPECT_EQ(back.GetCreateRecord().GetProjectName(), "Proj");
}

TEST(CBaseObjectTest, InitAdoptsTheHeaderGiven)
{
    StoredTally tally;
    StoredPtr object(new TestStored(&tally));
    auto header = std::make_unique<CObjHeader>();
    header->SetBarcode("given");
    const CObjHeader* given = header.get();
    object->Init(std::move(header));
    EXPECT_EQ(object->GetObjHeader(), given);
    EXPECT_EQ(object->GetObjHeader()->GetBarcode(), "given");
}

TEST(CBaseObjectTest, EraseResetsHeaderAndFlags)
{
    StoredTally tally;
    StoredPtr object(new TestStored(&tally));
    // Without a header, Erase makes one.
    EXPECT_EQ(object->Erase(), 0);
    ASSERT_NE(object->GetObjHeader(), nullptr);
    const platform::Time32 old(1000);
    object->GetObjHeader()->SetCreateValues("P", "S", &old);
    object->GetObjHeader()->SetHeaderWord(3);
    object->SetModified(TRUE);
    object->SetLoaded(TRUE);
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    EXPECT_EQ(object->SetDefaultValues(), 0);
    EXPECT_EQ(object->IsModified(), FALSE);
    EXPECT_EQ(object->IsLoaded(), FALSE);
    EXPECT_EQ(object->GetObjHeader()->GetHeaderWord(), 0);
    EXPECT_GE(object->GetObjHeader()->GetObjInfoPtr()->GetCreateRecord().GetTime(), before);
    EXPECT_EQ(object->GetObjHeader()->GetObjInfoPtr()->GetCreateRecord().GetProjectName(), "");
}

TEST(CBaseObjectTest, ProjectIdFollowsTheEditRecord)
{
    StoredTally tally;
    StoredPtr object(new TestStored(&tally));
    object->Init(nullptr);
    object->SetProjectID(CProjectID("First"));
    object->SetProjectID(CProjectID("Second"));
    const CObjInfo* info = object->GetObjHeader()->GetObjInfoPtr();
    // The creation record takes only the first project; the last edit every one.
    EXPECT_EQ(info->GetCreateRecord().GetProjectName(), "First");
    EXPECT_EQ(info->GetCreateRecord().GetProjectNameCopy(), "First");
    EXPECT_EQ(info->GetEditRecord().GetProjectName(), "Second");
    CProjectID project;
    object->GetProjectID(project);
    EXPECT_EQ(project.GetObName(), "Second");
    std::string text;
    object->GetProjectString(text);
    EXPECT_EQ(text, "Second");
}

} // namespace
