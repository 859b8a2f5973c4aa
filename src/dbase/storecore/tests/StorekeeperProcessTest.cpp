// Two processes on one database through the registry: they share its entry and count one use
// each, and the entry goes when both have closed it, also when one of them was killed.
#include "dbase/storecore/Storekeeper.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

bool Works(DbConnection& connection)
{
    CDbLock lock(&connection);
    return dbtest::Rows(connection, "SELECT nVersion FROM tblVersion").size() > 0;
}

// The second process: opens the database the parent names, tells it so, and closes on request
// (or is killed before).
TEST(DISABLED_StorekeeperChild, OpensAndCloses)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    const std::string server = ChildSetting("STORECORE_SERVER");
    if (!server.empty())
        CSystemManager().SetSQLServerName(server);
    auto registry = storecoretest::TestRegistry(ChildSetting("STORECORE_BLOCK"), ChildSetting("STORECORE_MUTEX"));
    auto opened = platform::NamedEvent::Open(ChildSetting("STORECORE_OPENED"), true, false);
    auto close = platform::NamedEvent::Open(ChildSetting("STORECORE_CLOSE"), true, false);
    ASSERT_TRUE(opened && close);

    CStorekeeper keeper(*registry);
    int id = 0;
    const int isDsn = ChildSetting("STORECORE_DSN") == "1";
    CDbBaseConnection* connection = keeper.OpenDatabase(2, ChildSetting("STORECORE_NAME").c_str(), id, isDsn);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(id, std::atoi(ChildSetting("STORECORE_ID").c_str()));
    EXPECT_TRUE(Works(*connection));
    EXPECT_EQ(registry->View()->aEntries[0].nUseCount, 2u);
    opened->Set();

    ASSERT_EQ(close->Wait(ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(keeper.CloseDatabase(id, 0, 0), 1);
    ipctest::FinishChild();
}

class StorekeeperProcessTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        database_.Make(OnPostgres(), "shared");
        if (IsSkipped() || HasFatalFailure())
            return;
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        opened_ = platform::NamedEvent::Open(ipctest::TestObjectName(".opened"), true, false);
        close_ = platform::NamedEvent::Open(ipctest::TestObjectName(".close"), true, false);
        ASSERT_TRUE(opened_ && close_);
    }

    // Opens the database here, then in a child, and waits until the child has it.
    std::optional<ipctest::TestChild> OpenInBothProcesses(CStorekeeper& keeper, int& id)
    {
        CDbBaseConnection* connection = keeper.OpenDatabase(2, database_.Name().c_str(), id, database_.IsDsn());
        EXPECT_NE(connection, nullptr);
        EXPECT_EQ(id, 1002);
        if (connection == nullptr || !Works(*connection))
            return std::nullopt;
        auto child = ipctest::SpawnTestChild("DISABLED_StorekeeperChild.OpensAndCloses",
                                             {{"STORECORE_BLOCK", storecoretest::TestBlockName()},
                                              {"STORECORE_MUTEX", storecoretest::TestMutexName()},
                                              {"STORECORE_OPENED", ipctest::TestObjectName(".opened")},
                                              {"STORECORE_CLOSE", ipctest::TestObjectName(".close")},
                                              {"STORECORE_NAME", database_.Name()},
                                              {"STORECORE_DSN", std::to_string(database_.IsDsn())},
                                              {"STORECORE_ID", std::to_string(id)},
                                              {"STORECORE_SERVER", database_.Server()}});
        EXPECT_TRUE(child.has_value());
        if (child && opened_->Wait(ChildWaitMs) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the child did not open the database; it ended with " << child->ExitCode();
            return std::nullopt;
        }
        return child;
    }

    DATABASE_DEF& Entry() { return registry_->View()->aEntries[0]; }

    storecoretest::NamedMainDatabase database_;
    std::unique_ptr<CStorekeeperDLL> registry_;
    std::optional<platform::NamedEvent> opened_;
    std::optional<platform::NamedEvent> close_;
};

TEST_P(StorekeeperProcessTest, EntryGoesWhenBothHaveClosed)
{
    CStorekeeper keeper(*registry_);
    int id = 0;
    auto child = OpenInBothProcesses(keeper, id);
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(registry_->View()->nEntries, 1);
    EXPECT_EQ(Entry().nUseCount, 2u);

    close_->Set();
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
    EXPECT_EQ(Entry().nDatabaseId, 1002);
    EXPECT_EQ(Entry().nUseCount, 1u);

    EXPECT_EQ(keeper.CloseDatabase(id, 0, 0), 1);
    EXPECT_EQ(Entry().nDatabaseId, -1);
    EXPECT_EQ(registry_->View()->nEntries, 0);
}

TEST_P(StorekeeperProcessTest, KilledProcessGivesItsUseBack)
{
    CStorekeeper keeper(*registry_);
    int id = 0;
    auto child = OpenInBothProcesses(keeper, id);
    ASSERT_TRUE(child.has_value());
    ASSERT_TRUE(child->Process().Terminate(9));
    ASSERT_EQ(child->Process().WaitForExit(ChildWaitMs), WAIT_OBJECT_0);

    EXPECT_EQ(keeper.IsOpen(id, 0), 1); // takes the registry lock, which gives the dead use back
    EXPECT_EQ(Entry().nUseCount, 1u);
    EXPECT_EQ(keeper.CloseDatabase(id, 0, 0), 1);
    EXPECT_EQ(Entry().nDatabaseId, -1);
    EXPECT_EQ(registry_->View()->nEntries, 0);
}

ON_EACH_ENGINE(StorekeeperProcessTest);

} // namespace
