// A process killed in the middle of saving an object: the save's rows (header with its blob,
// method row, time-program events) are one transaction, so the database then holds the object
// as it was before the save, or, once the save has committed, the whole new one; never a part.
#include "dbase/storecore/BasePermStgObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;
using persisttest::MethodPtr;
using persisttest::NewMethod;
using persisttest::TimeEvent;

// The step after which the child stops once its save has committed.
constexpr const char* AfterCommit = "committed";

std::vector<TimeEvent> Version(const std::string& tag, int count)
{
    std::vector<TimeEvent> events;
    for (int i = 0; i < count; ++i)
        events.push_back({i + 1, 10.0 * i, tag + " " + std::to_string(i)});
    return events;
}

// The rows of the method's header key as its own connection sees them: header rows of the name,
// and the events of the first one.
std::pair<int, int> VisibleRows(DbConnection& connection, const std::string& name)
{
    const auto keys = dbtest::Rows(connection, "SELECT nIdObHeader FROM tblObHeader WHERE nIdfCOM_Type = 3001 AND "
                                               "strObName = '" + name + "'");
    if (keys.empty())
        return {0, 0};
    const auto events = dbtest::Rows(connection, "SELECT nListOrder FROM tblTimePgmEvent WHERE nIdfMethod = " + keys[0]);
    return {static_cast<int>(keys.size()), static_cast<int>(events.size())};
}

// Blocks the child until it is killed; a child nobody kills fails.
[[noreturn]] void WaitToBeKilled(platform::NamedEvent& never)
{
    never.Wait(ChildWaitMs);
    ADD_FAILURE() << "the child was not killed";
    ipctest::FinishChild();
}

// The child: saves version "v2" (6 events) of the named method on a connection of its own and
// stops after the step it is told, in the middle of the save or after its commit, until killed.
TEST(DISABLED_PersistChild, SavesUntilKilled)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto inside = platform::NamedEvent::Open(ChildSetting("PERSIST_INSIDE"), true, false);
    auto never = platform::NamedEvent::Open(ChildSetting("PERSIST_INSIDE") + ".never", true, false);
    ASSERT_TRUE(inside && never);
    DbConnection connection(ChildSetting("PERSIST_CONNECT").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    const std::string name = ChildSetting("PERSIST_NAME");
    const std::string stop = ChildSetting("PERSIST_STOP");

    MethodPtr method = NewMethod(name, 1, Version("v2", 6));
    method->Storage().saveHook = [&](const std::string& step) {
        if (step != stop)
            return;
        // Half of the save is written, seen only by this connection's transaction.
        const auto [headers, events] = VisibleRows(connection, name);
        EXPECT_EQ(headers, 1);
        EXPECT_EQ(events, 4);
        inside->Set();
        WaitToBeKilled(*never);
    };
    ASSERT_EQ(method->Storage().Save(&connection), 1);
    ASSERT_EQ(stop, AfterCommit);
    inside->Set();
    WaitToBeKilled(*never);
}

class BasePermStgObjectProcessTest : public storecoretest::MainDatabaseTest {
protected:
    // Runs the child's save of `name`, kills it once it reached `stop`. False when it did not.
    bool KillSaveAt(const std::string& name, const std::string& stop)
    {
        const std::string insideName = ipctest::TestObjectName("." + name);
        return ipctest::KillChildWhenReached("DISABLED_PersistChild.SavesUntilKilled",
                                             {{"PERSIST_CONNECT", database_.ConnectString()},
                                              {"PERSIST_NAME", name},
                                              {"PERSIST_STOP", stop},
                                              {"PERSIST_INSIDE", insideName}},
                                             insideName, stop);
    }

    // The stored events of the method, or nothing when it is not stored; checks that what is
    // stored is one whole object.
    std::optional<std::vector<TimeEvent>> Stored(const std::string& name)
    {
        CDbLock lock(connection_);
        const auto [headers, events] = VisibleRows(*connection_, name);
        if (headers == 0) {
            EXPECT_EQ(events, 0);
            return std::nullopt;
        }
        EXPECT_EQ(headers, 1);
        MethodPtr method = NewMethod(name, databaseId_, {});
        if (method->Storage().Load(connection_) != 1) {
            ADD_FAILURE() << name << " has a header but does not load";
            return std::nullopt;
        }
        EXPECT_EQ(static_cast<int>(method->events.size()), events);
        return method->events;
    }
};

TEST_P(BasePermStgObjectProcessTest, KilledFirstSaveLeavesNoneOfTheObject)
{
    ASSERT_TRUE(KillSaveAt("New", "event 3"));
    EXPECT_EQ(Stored("New"), std::nullopt);
    // Nor a header key left reserved by the save.
    CDbLock lock(connection_);
    EXPECT_EQ(dbtest::Rows(*connection_, "SELECT nIdObHeader FROM tblObHeader WHERE strObName = ''").size(), 0u);
}

TEST_P(BasePermStgObjectProcessTest, KilledResaveLeavesTheOldVersionWhole)
{
    MethodPtr old = NewMethod("Stored", databaseId_, Version("v1", 3));
    ASSERT_EQ(old->Storage().Save(connection_), 1);
    ASSERT_TRUE(KillSaveAt("Stored", "event 3"));
    EXPECT_EQ(Stored("Stored"), Version("v1", 3));

    // The database goes on working: a save after the killed one succeeds.
    old->events = Version("v3", 2);
    ASSERT_EQ(old->Storage().Save(connection_), 1);
    EXPECT_EQ(Stored("Stored"), Version("v3", 2));
}

TEST_P(BasePermStgObjectProcessTest, KillAfterTheCommitLeavesTheWholeNewVersion)
{
    MethodPtr old = NewMethod("Committed", databaseId_, Version("v1", 3));
    ASSERT_EQ(old->Storage().Save(connection_), 1);
    ASSERT_TRUE(KillSaveAt("Committed", AfterCommit));
    EXPECT_EQ(Stored("Committed"), Version("v2", 6));
}

ON_EACH_ENGINE(BasePermStgObjectProcessTest);

} // namespace
