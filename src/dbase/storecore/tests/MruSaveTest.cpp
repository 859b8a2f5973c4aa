// Recording recent objects from anywhere in a program, and suspending it, by the application the
// program runs.
#include "dbase/storecore/MruSave.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dbase/storecore/VazApp.h"
#include "dbase/storecore/VazRecentFileList.h"
#include "platform/base/Registry.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

constexpr LONG SequenceResults = 10002;

std::vector<std::string> StoredNames()
{
    const platform::RegistryKey key =
        platform::RegistryKey::Open(HKEY_CURRENT_USER, CVazRecentFileList::RegistryKey, KEY_READ);
    if (!key.IsOpen())
        return {};
    const std::optional<std::vector<BYTE>> stored = key.ReadBinary(std::to_string(SequenceResults));
    if (!stored)
        return {};
    CMruObjectList list(SequenceResults);
    EXPECT_TRUE(list.Load(*stored));
    return {list.GetNames().begin(), list.GetNames().end()};
}

CObSeqID Result(const char* name)
{
    return CObSeqID(name, -1, SequenceResults, 0);
}

class MruSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CVazBaseApp::GetVazApp(), nullptr);
        Clear();
    }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        const LONG result = RegDeleteKey(HKEY_CURRENT_USER, CVazRecentFileList::RegistryKey);
        ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) << result;
    }
};

// A program of the suite that does not work on the database.
class OtherProgram : public CVazBaseApp {
public:
    OtherProgram() : CVazBaseApp(APP_ID_NONE, FALSE) {}
};

TEST_F(MruSaveTest, RecordsInTheDatabaseProgramsList)
{
    CVazApp app;
    app.GetMRUList().AddObjectType(SequenceResults);
    CMruSave(Result("first"));
    CMruSave(Result("second"));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(MruSaveTest, DoesNothingOutsideADatabaseProgram)
{
    CMruSave(Result("no application"));
    {
        OtherProgram other;
        ASSERT_EQ(CVazBaseApp::GetVazApp(), &other);
        CMruSave(Result("another program"));
        CMruDisable disable;
        disable.Enable();
    }
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(MruSaveTest, DisablingNestsAndEndsOnce)
{
    CVazApp app;
    CVazRecentFileList& list = app.GetMRUList();
    list.AddObjectType(SequenceResults);
    {
        CMruDisable outer;
        {
            CMruDisable inner;
            EXPECT_EQ(list.GetDisableCount(), 2);
            CMruSave(Result("batch 1"));
        }
        CMruSave(Result("batch 2"));
        // Enable and then the destructor count once.
        outer.Enable();
        EXPECT_EQ(list.GetDisableCount(), 0);
        outer.Enable();
        EXPECT_EQ(list.GetDisableCount(), 0);
        CMruSave(Result("after"));
    }
    EXPECT_EQ(list.GetDisableCount(), 0);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"after"}));
}

} // namespace
