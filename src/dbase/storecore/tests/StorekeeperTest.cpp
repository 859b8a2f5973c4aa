#include "dbase/storecore/Storekeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

// The handle on a registry of the test's own, with a SQLite main database.
class StorekeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        path_ = storecoretest::CreateMainDatabaseFile(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(path_.empty());
    }

    DATABASE_REGISTRY& Table() { return *registry_->View(); }

    std::unique_ptr<CStorekeeperDLL> registry_;
    std::string path_;
};

TEST_F(StorekeeperTest, OneSharedConnectionPerDatabaseAndOneClose)
{
    CStorekeeper keeper(*registry_);
    int id = 0;
    CDbBaseConnection* first = keeper.OpenDatabase(2, path_.c_str(), id, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(id, 1002);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->DatabaseId(), 1002);
    {
        CDbLock lock(first);
        EXPECT_EQ(dbtest::Rows(*first, "SELECT COUNT(*) FROM tblVersion").size(), 1u);
    }

    CStorekeeper other(*registry_);
    int again = 0;
    EXPECT_EQ(other.OpenDatabase(2, path_.c_str(), again, 0), first);
    EXPECT_EQ(again, 1002);
    EXPECT_EQ(other.OpenDatabase(1002, 1), first); // by id, whatever the kind
    EXPECT_EQ(Table().aEntries[0].nUseCount, 1u);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 1);

    // Open under another type while connected: refused.
    EXPECT_EQ(other.OpenDatabase(3, path_.c_str(), again, 0), nullptr);

    EXPECT_EQ(keeper.CloseDatabase(1002, 0, 0), 1);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 0);
    EXPECT_EQ(Table().nEntries, 0);
    DATABASE_DEF def{};
    EXPECT_EQ(keeper.FindDatabase(1002, def, 0), 0);
}

TEST_F(StorekeeperTest, DefaultsStandForSmallIds)
{
    CStorekeeper keeper(*registry_);
    DATABASE_DEF def{};
    ASSERT_EQ(keeper.RegisterDatabase(2, path_.c_str(), def, 0), 1);
    EXPECT_EQ(def.nDatabaseId, 1002);
    EXPECT_EQ(Table().aEntries[0].nUseCount, 1u); // registered for the process, not connected

    EXPECT_EQ(keeper.OpenDefaultDatabase(-1, 0), nullptr); // no default yet
    EXPECT_EQ(keeper.SetDefaultDatabaseID(1002, 0), 0);
    EXPECT_EQ(keeper.GetDefaultDatabaseType(0), 2);
    EXPECT_EQ(keeper.GetValidDatabaseID(2, 0), 1002);
    EXPECT_EQ(keeper.GetValidDatabaseID(0, 0), 1002);
    EXPECT_EQ(keeper.GetValidDatabaseID(-5, 0), 1002);
    EXPECT_EQ(keeper.GetValidDatabaseID(1, 0), 0); // no default of type 1
    EXPECT_EQ(keeper.GetValidDatabaseID(2, 1), 0); // nor of the data kind
    EXPECT_EQ(keeper.GetValidDatabaseID(7777, 1), 7777);

    CDbBaseConnection* connection = keeper.OpenDatabase(2, 0);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(keeper.OpenDatabase(0, 0), connection);
    EXPECT_EQ(keeper.OpenDefaultDatabase(-1, 0), connection);

    // A process default survives a close that keeps defaults, and goes with one that does not.
    EXPECT_EQ(keeper.CloseDatabase(0, 1, 0), 1);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 1);
    EXPECT_EQ(keeper.CloseDatabase(0, 0, 0), 1);
    EXPECT_EQ(keeper.IsOpen(1002, 0), 0);
    EXPECT_EQ(Table().nEntries, 0);
}

TEST_F(StorekeeperTest, MachineDefaultsAreSharedValues)
{
    CStorekeeper keeper(*registry_);
    EXPECT_EQ(keeper.GetDefaultSystemDatabaseType(0), 2);
    EXPECT_EQ(keeper.SetDefaultSystemDatabaseID(3005, 1), 0);
    EXPECT_EQ(keeper.GetDefaultSystemDatabaseType(1), 5);
    EXPECT_EQ(keeper.GetDefaultSystemDatabaseID(-1, 1), 3005);
    EXPECT_EQ(keeper.SetDefaultSystemDatabaseID(4005, 1), 3005);
    EXPECT_EQ(Table().anDataDefault[5], 4005);
    EXPECT_EQ(keeper.SetDefaultSystemDatabaseType(7, 0), 2);
    EXPECT_EQ(Table().nSysType, 7);
    // Out-of-range values change nothing.
    EXPECT_EQ(keeper.SetDefaultSystemDatabaseID(1077, 0), 0);
    EXPECT_EQ(keeper.SetDefaultSystemDatabaseType(50, 0), 7);
    EXPECT_EQ(keeper.SetDefaultDatabaseType(-2, 0), 2);
    EXPECT_EQ(keeper.GetDefaultDatabaseType(0), 2);
}

TEST_F(StorekeeperTest, DisplayNames)
{
    CStorekeeper keeper(*registry_);
    DATABASE_DEF def{};
    ASSERT_EQ(keeper.RegisterDatabase(2, path_.c_str(), def, 0), 1);
    ASSERT_EQ(keeper.RegisterDatabase(5, "DSN=labdata", def, 0), 1);
    EXPECT_EQ(def.nDatabaseId, 2005);

    struct NameCase {
        int id;
        int fileNameOnly;
        std::string name;
    };
    const NameCase cases[] = {
        {1002, 0, path_},
        {1002, 1, "DisplayNames.db"},
        {2005, 0, "dsn = labdata"},
        {2005, 1, "labdata"},
    };
    for (const NameCase& c : cases) {
        std::string name = "old";
        EXPECT_EQ(keeper.GetDatabaseName(c.id, name, c.fileNameOnly, 0), 1);
        EXPECT_EQ(name, c.name) << c.id << " " << c.fileNameOnly;
    }
    std::string name = "old";
    EXPECT_EQ(keeper.GetDatabaseName(9002, name, 0, 0), 0);
    EXPECT_EQ(name, "");
}

TEST_F(StorekeeperTest, GenericTypeNeverConnects)
{
    CStorekeeper keeper(*registry_);
    int id = 0;
    EXPECT_EQ(keeper.OpenDatabase(0, path_.c_str(), id, 0), nullptr);
    EXPECT_EQ(id, 1000);
    EXPECT_EQ(keeper.IsOpen(1000, 0), 0);
    // Still registered for the process, so that the database is known.
    DATABASE_DEF def{};
    EXPECT_EQ(keeper.FindDatabase(path_.c_str(), def, 0), 1);
}

TEST_F(StorekeeperTest, MissingFileIsToldAndNotRegistered)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    const std::string missing = (platform::WritableRoot() / "none.db").string();
    prompter.ExpectMessageBox(" The database file '" + missing + "' cannot be found or opened.", IDOK);
    CStorekeeper keeper(*registry_);
    int id = 0;
    EXPECT_EQ(keeper.OpenDatabase(2, missing.c_str(), id, 0), nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Table().nEntries, 0);
}

TEST_F(StorekeeperTest, ReadOnlyFileOnlyWithTheUsersConsent)
{
    namespace fs = std::filesystem;
    fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string question = " Database file " + path_ +
                                 " is marked READ ONLY by the operating system.\n Would you like to write-enable this "
                                 "file? (The application will not use this file if you select 'No')";
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CStorekeeper keeper(*registry_);

    prompter.ExpectMessageBox(question, IDNO);
    DATABASE_DEF def{};
    EXPECT_EQ(keeper.RegisterDatabase(2, path_.c_str(), def, 0), 0);
    EXPECT_EQ(keeper.ValidateDatabasePath(path_.c_str(), 0), 0); // silent: no question

    prompter.ExpectMessageBox(question, IDYES);
    EXPECT_EQ(keeper.RegisterDatabase(2, path_.c_str(), def, 0), 1);
    EXPECT_TRUE((fs::status(path_).permissions() & fs::perms::owner_write) != fs::perms::none);
}

TEST_F(StorekeeperTest, GaTypeIsAvailableWhenConfigured)
{
    CStorekeeper keeper(*registry_);
    EXPECT_EQ(keeper.IsDatabaseTypeAvailable(2), 1);
    EXPECT_EQ(keeper.IsDatabaseTypeAvailable(3), 0);
    EXPECT_EQ(keeper.IsDatabaseTypeAvailable(1), 0);
}

TEST(StorekeeperProcessRegistry, HandlesShareTheProcessRegistry)
{
    CStorekeeper first;
    CStorekeeper second;
    const int previous = first.SetDefaultDatabaseType(9, 1);
    EXPECT_EQ(second.GetDefaultDatabaseType(1), 9);
    first.SetDefaultDatabaseType(previous, 1);
}

} // namespace
