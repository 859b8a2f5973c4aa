// A process killed between the rows of a save: the header, the class row and its value lists
// are one transaction, so the object is then stored whole as it was, or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SizingmodelTestSupport.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;
using platform::MakeComObject;

// The child: saves a standard of 30 fragments under the name in the database the parent names
// and stops after the step it is told, until killed.
TEST(DISABLED_ObjectSaveChild, SavesUntilKilled)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    if (const std::string server = ChildSetting("OBJECT_SERVER"); !server.empty())
        CSystemManager().SetSQLServerName(server);
    auto inside = platform::NamedEvent::Open(ChildSetting("OBJECT_INSIDE"), true, false);
    auto never = platform::NamedEvent::Open(ChildSetting("OBJECT_INSIDE") + ".never", true, false);
    ASSERT_TRUE(inside && never);
    CStorekeeper keeper;
    int id = 0;
    ASSERT_NE(keeper.OpenDatabase(2, ChildSetting("OBJECT_DATABASE").c_str(), id, ChildSetting("OBJECT_DSN") == "1"),
              nullptr);
    keeper.SetDefaultDatabaseID(id, 0);
    keeper.SetDefaultDatabaseID(id, 1);

    auto standard = MakeComObject<SizeStandard>();
    std::vector<std::int16_t> sizes;
    for (std::int16_t size = 10; size <= 300; size += 10)
        sizes.push_back(size);
    standard->PutFragments(static_cast<std::int16_t>(sizes.size()), sizes.data());
    const std::string stop = ChildSetting("OBJECT_STOP");
    standard->SetSaveStepHook([&](const std::string& step) {
        if (step != stop)
            return;
        inside->Set();
        never->Wait(ChildWaitMs);
        ADD_FAILURE() << "the child was not killed";
        ipctest::FinishChild();
    });
    LONG result = 0;
    standard->put_Name(ChildSetting("OBJECT_NAME"));
    standard->Save(&result);
    ADD_FAILURE() << "the save never reached " << stop;
    ipctest::FinishChild();
}

class ObjectSaveProcessTest : public sizingmodeltest::ObjectDatabaseTest {
protected:
    // Runs the child's save of `name` and kills it once it reached `stop`. False when it did not.
    bool KillSaveAt(const std::string& name, const std::string& stop)
    {
        const std::string insideName = ipctest::TestObjectName("." + name);
        return ipctest::KillChildWhenReached("DISABLED_ObjectSaveChild.SavesUntilKilled",
                                             {{"OBJECT_DATABASE", database_.Name()},
                                              {"OBJECT_DSN", std::to_string(database_.IsDsn())},
                                              {"OBJECT_SERVER", database_.Server()},
                                              {"OBJECT_NAME", name},
                                              {"OBJECT_STOP", stop},
                                              {"OBJECT_INSIDE", insideName}},
                                             insideName, stop);
    }

    std::vector<std::int16_t> Loaded(const std::string& name)
    {
        auto standard = MakeComObject<SizeStandard>();
        if (sizingmodeltest::LoadAs(*standard, name) != 0)
            return {};
        std::int16_t count = 0;
        standard->get_NumFragments(&count);
        std::vector<std::int16_t> sizes(static_cast<std::size_t>(count));
        if (count > 0)
            standard->GetFragments(count, sizes.data());
        return sizes;
    }
};

TEST_P(ObjectSaveProcessTest, AKilledFirstSaveLeavesNoObject)
{
    const std::vector<std::string> values = Rows("SELECT COUNT(*) FROM tblValueList");
    ASSERT_TRUE(KillSaveAt("Fresh", "fragments"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Fresh'"), std::vector<std::string>{"0"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblValueList"), values);
    EXPECT_EQ(Loaded("Fresh"), std::vector<std::int16_t>{});
}

TEST_P(ObjectSaveProcessTest, AKilledSaveOfAStoredObjectLeavesItAsItWas)
{
    auto standard = MakeComObject<SizeStandard>();
    standard->SetDefaultValues();
    ASSERT_EQ(sizingmodeltest::SaveAs(*standard, "Ladder"), 0);
    const std::vector<std::int16_t> before = Loaded("Ladder");
    ASSERT_EQ(before.size(), 21u);
    ASSERT_TRUE(KillSaveAt("Ladder", "fragments"));
    EXPECT_EQ(Loaded("Ladder"), before);

    // The database goes on working: the next save succeeds.
    const std::int16_t two[] = {5, 6};
    standard->PutFragments(2, two);
    ASSERT_EQ(sizingmodeltest::SaveAs(*standard, "Ladder"), 0);
    EXPECT_EQ(Loaded("Ladder"), (std::vector<std::int16_t>{5, 6}));
}

ON_EACH_ENGINE(ObjectSaveProcessTest);

} // namespace
