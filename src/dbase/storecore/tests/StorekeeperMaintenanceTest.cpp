// Maintenance of an open database: temporary close and reopen, compact, restore from the master
// file, renaming an entry; and maintenance of a database file while another program writes into
// it, which either waits for the file or refuses it as in use, and loses none of that program's
// rows.
#include "dbase/storecore/Storekeeper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <sys/stat.h>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "platform/base/FixedText.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Projects(DbConnection& connection)
{
    CDbLock lock(&connection);
    return dbtest::Rows(connection, "SELECT strProjectName FROM tblProject ORDER BY strProjectName");
}

bool AddProject(DbConnection& connection, int key, const std::string& name)
{
    CDbLock lock(&connection);
    return dbtest::RunSql(connection, "INSERT INTO tblProject (nIdProject, strProjectName) VALUES (" +
                                          std::to_string(key) + ", '" + name + "')");
}

// A main database on each engine, opened through a registry of the test's own.
class StorekeeperMaintenanceTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        database_.Make(OnPostgres(), storecoretest::TestStem());
        if (IsSkipped() || HasFatalFailure())
            return;
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        keeper_.emplace(*registry_);
        connection_ = keeper_->OpenDatabase(2, database_.Name().c_str(), id_, database_.IsDsn());
        ASSERT_NE(connection_, nullptr);
    }

    void TearDown() override
    {
        keeper_.reset();
        registry_.reset();
    }

    storecoretest::NamedMainDatabase database_;
    int id_ = 0;
    std::unique_ptr<CStorekeeperDLL> registry_;
    std::optional<CStorekeeper> keeper_;
    CDbBaseConnection* connection_ = nullptr;
};

TEST_P(StorekeeperMaintenanceTest, ATemporaryCloseKeepsTheDatabaseRegisteredAndShared)
{
    CStorekeeper& keeper = *keeper_;
    ASSERT_TRUE(AddProject(*connection_, 7, "Kept"));
    EXPECT_EQ(keeper.TempClose(id_, 0), 1);
    EXPECT_EQ(keeper.IsOpen(id_, 0), 0);
    EXPECT_FALSE(connection_->IsOpen());
    DATABASE_DEF def{};
    EXPECT_EQ(keeper.FindDatabase(id_, def, 0), 1);
    EXPECT_EQ(registry_->View()->aEntries[0].nUseCount, 1u);
    // Whoever opens it meanwhile gets the same (closed) connection, not a second one.
    EXPECT_EQ(keeper.OpenDatabase(id_, 0), connection_);

    EXPECT_EQ(keeper.ReOpen(id_, 0), 1);
    EXPECT_EQ(keeper.IsOpen(id_, 0), 1);
    EXPECT_EQ(Projects(*connection_), (std::vector<std::string>{"Default", "Kept"}));
}

TEST_P(StorekeeperMaintenanceTest, CompactKeepsTheData)
{
    CStorekeeper& keeper = *keeper_;
    ASSERT_TRUE(AddProject(*connection_, 7, "Compacted"));
    EXPECT_EQ(keeper.CompactDatabase(id_, 0), 1);
    EXPECT_EQ(keeper.IsOpen(id_, 0), 1);
    EXPECT_EQ(Projects(*connection_), (std::vector<std::string>{"Compacted", "Default"}));
}

TEST_P(StorekeeperMaintenanceTest, ARepairListsTheDamagedObjects)
{
    CStorekeeper& keeper = *keeper_;
    // A method without its method row and time program.
    ASSERT_GT(CDbObjectMgr(connection_).CreateHeader("Broken", OBTYPE_METHOD, nullptr, nullptr, nullptr), 0);
    keeper.SetDefaultDatabaseID(id_, 0);
    CObSeqIDList damaged;
    EXPECT_EQ(keeper.RepairDatabase(id_, &damaged, 0), 1);
    ASSERT_EQ(damaged.GetCount(), 1);
    EXPECT_EQ(damaged.GetHead()->GetObName(), "Broken");
    EXPECT_EQ(keeper.RepairDatabase(id_, nullptr, 0), 1);
    EXPECT_EQ(keeper.IsOpen(id_, 0), 1);
}

TEST_P(StorekeeperMaintenanceTest, OperationsOnADatabaseThisProcessHasNotOpenedFail)
{
    CStorekeeper& keeper = *keeper_;
    const int unknown = id_ + 1000;
    EXPECT_EQ(keeper.TempClose(unknown, 0), 0);
    EXPECT_EQ(keeper.ReOpen(unknown, 0), 0);
    EXPECT_EQ(keeper.CompactDatabase(unknown, 0), 0);
    EXPECT_EQ(keeper.RepairDatabase(unknown, nullptr, 0), 0);
    EXPECT_EQ(keeper.RestoreDatabase(unknown, 0), 0);
    // Id 0 stands for the process default, and there is none.
    EXPECT_EQ(keeper.TempClose(0, 0), 0);
    EXPECT_EQ(keeper.IsOpen(id_, 0), 1);
}

TEST_P(StorekeeperMaintenanceTest, RenamingAnEntryRewritesItsSlot)
{
    CStorekeeper& keeper = *keeper_;
    DATABASE_DEF def{};
    EXPECT_EQ(keeper.RenameDatabaseEntry(id_, def, "renamed", 0), 1);
    EXPECT_EQ(def.nDatabaseId, id_);
    EXPECT_EQ(platform::FieldText(registry_->View()->aEntries[0].szPath), database_.Name());

    EXPECT_EQ(keeper.RenameDatabaseEntry(id_, def, "renamed", 1), 1);
    const DATABASE_DEF& slot = registry_->View()->aEntries[0];
    EXPECT_EQ(slot.nDatabaseId, id_);
    EXPECT_EQ(platform::FieldText(slot.szDsn), "renamed");
    EXPECT_EQ(platform::FieldText(slot.szPath), "renamed");
    EXPECT_EQ(slot.nUseCount, 0u);
    EXPECT_EQ(registry_->View()->nEntries, 1);
    // The process keeps its copy.
    std::string name;
    keeper.GetDatabaseName(id_, name, 0, 0);
    EXPECT_NE(name, "renamed");

    EXPECT_EQ(keeper.RenameDatabaseEntry(id_ + 1000, def, "other", 1), 1); // unknown: nothing, still 1
    EXPECT_EQ(registry_->View()->nEntries, 1);
}

ON_EACH_ENGINE(StorekeeperMaintenanceTest);

// Restoring replaces a database file; on a data-source database there is nothing to restore.
class StorekeeperRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = storecoretest::CreateMainDatabaseFile("restored");
        ASSERT_FALSE(path_.empty());
        master_ = (fs::path(path_).parent_path() / "Vaz-Master.xdb").string();
        fs::remove(master_);
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        keeper_.emplace(*registry_);
        connection_ = keeper_->OpenDatabase(2, path_.c_str(), id_, 0);
        ASSERT_NE(connection_, nullptr);
        ASSERT_TRUE(AddProject(*connection_, 7, "Working"));
    }

    void TearDown() override { fs::remove(master_); }

    // A master file: a main database with a project of its own.
    void MakeMaster()
    {
        const std::string made = storecoretest::CreateMainDatabaseFile("master");
        ASSERT_FALSE(made.empty());
        {
            DbConnection master(ConnectString::ForSqlite(made)->Text().c_str(), 1, -1);
            ASSERT_TRUE(AddProject(master, 9, "FromMaster"));
        }
        fs::rename(made, master_);
    }

    std::vector<std::string> LeftOver() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".restore-") != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    std::string path_;
    std::string master_;
    int id_ = 0;
    std::unique_ptr<CStorekeeperDLL> registry_;
    std::optional<CStorekeeper> keeper_;
    CDbBaseConnection* connection_ = nullptr;
};

TEST_F(StorekeeperRestoreTest, TheMasterReplacesTheFileAndTheConnectionComesBack)
{
    MakeMaster();
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);

    EXPECT_EQ(keeper_->RestoreDatabase(id_, 0), 1);
    EXPECT_EQ(keeper_->IsOpen(id_, 0), 1);
    EXPECT_EQ(Projects(*connection_), (std::vector<std::string>{"Default", "FromMaster"}));
    // The file itself took the master's content and kept its permissions and journal mode.
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::exists(master_));
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(StorekeeperRestoreTest, WithoutAMasterTheFileStaysAsItWas)
{
    EXPECT_EQ(keeper_->RestoreDatabase(id_, 0), 0);
    EXPECT_EQ(keeper_->IsOpen(id_, 0), 1);
    EXPECT_EQ(Projects(*connection_), (std::vector<std::string>{"Default", "Working"}));
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(StorekeeperRestoreTest, AFileInUseByAnotherConnectionIsNotReplaced)
{
    MakeMaster();
    DbConnection other(ConnectString::ForSqlite(path_)->Text().c_str(), 1, -1);
    ASSERT_TRUE(other.IsOpen());
    ASSERT_EQ(Projects(other).size(), 2u);

    EXPECT_EQ(keeper_->RestoreDatabase(id_, 0), 0);
    EXPECT_EQ(Projects(other), (std::vector<std::string>{"Default", "Working"}));
    EXPECT_EQ(keeper_->IsOpen(id_, 0), 1);
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(StorekeeperRestoreTest, ADataSourceDatabaseHasNothingToRestore)
{
    MakeMaster();
    DATABASE_DEF def{};
    ASSERT_EQ(keeper_->RegisterDatabase(2, "DSN=labdata", def, 0), 1);
    EXPECT_EQ(keeper_->RestoreDatabase(def.nDatabaseId, 0), 1);
    ASSERT_EQ(keeper_->RegisterDatabase(2, "labdata2", def, 1), 1);
    EXPECT_EQ(keeper_->RestoreDatabase(def.nDatabaseId, 0), 1);
    EXPECT_EQ(Projects(*connection_), (std::vector<std::string>{"Default", "Working"}));
}

TEST_F(StorekeeperRestoreTest, OnlyTheMainTypesAreCompactedOrRestored)
{
    MakeMaster();
    // The same kind of file registered as a GA database: maintenance leaves it alone.
    const std::string file = storecoretest::CreateMainDatabaseFile("labfile");
    int labId = 0;
    CDbBaseConnection* lab = keeper_->OpenDatabase(1, file.c_str(), labId, 0);
    ASSERT_NE(lab, nullptr);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    EXPECT_EQ(keeper_->CompactDatabase(labId, 0), 1);
    EXPECT_EQ(keeper_->RepairDatabase(labId, nullptr, 0), 1);
    EXPECT_EQ(keeper_->RestoreDatabase(labId, 0), 1);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // The generic type never connects, so nothing can be done on it.
    int genericId = 0;
    EXPECT_EQ(keeper_->OpenDatabase(0, storecoretest::CreateMainDatabaseFile("generic").c_str(), genericId, 0),
              nullptr);
    ASSERT_GT(genericId, 0);
    EXPECT_EQ(keeper_->CompactDatabase(genericId, 0), 0);
    EXPECT_EQ(keeper_->RestoreDatabase(genericId, 0), 0);
}

// The other program is a child process on SQLite's own interface. It opens the file before the
// first maintenance and writes only after it: the moment a file swapped under it would take its
// rows along.
using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

// Projects of the writer's rows are numbered from here.
constexpr int writerKeys = 1000;

sqlite3* OpenWriter(const std::string& file)
{
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(database, 30000);
    return database;
}

// The child: opens the file, says so, and once told writes projects 1 to WRITER_ROWS, each in a
// transaction of its own, on a new connection every WRITER_PER_CONNECTION rows (0: one connection
// for all). Each row it committed goes to the log. It says when it has written them all, and
// closes its connection when told.
TEST(DISABLED_SqliteWriterChild, WritesRows)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto ready = platform::NamedEvent::Open(ChildSetting("WRITER_READY"), true, false);
    auto go = platform::NamedEvent::Open(ChildSetting("WRITER_GO"), true, false);
    auto written = platform::NamedEvent::Open(ChildSetting("WRITER_WRITTEN"), true, false);
    auto close = platform::NamedEvent::Open(ChildSetting("WRITER_CLOSE"), true, false);
    ASSERT_TRUE(ready && go && written && close);
    const std::string file = ChildSetting("WRITER_FILE");
    const int rows = std::stoi(ChildSetting("WRITER_ROWS"));
    const int perConnection = std::stoi(ChildSetting("WRITER_PER_CONNECTION"));
    std::ofstream log(ChildSetting("WRITER_LOG"));

    sqlite3* database = OpenWriter(file);
    ready->Set();
    ASSERT_EQ(go->Wait(ChildWaitMs), DWORD(WAIT_OBJECT_0));
    for (int row = 1; row <= rows; ++row) {
        if (perConnection > 0 && row > 1 && (row - 1) % perConnection == 0) {
            EXPECT_EQ(sqlite3_close(database), SQLITE_OK);
            database = OpenWriter(file);
        }
        const std::string key = std::to_string(writerKeys + row);
        const std::string insert =
            "INSERT INTO tblProject (nIdProject, strProjectName) VALUES (" + key + ", 'Written " + key + "')";
        if (sqlite3_exec(database, insert.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            log << key << '\n' << std::flush;
        else
            ADD_FAILURE() << "row " << row << ": " << sqlite3_errmsg(database);
    }
    written->Set();
    EXPECT_EQ(close->Wait(ChildWaitMs), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(sqlite3_close(database), SQLITE_OK);
    ipctest::FinishChild();
}

class MaintenanceUnderWriterTest : public StorekeeperRestoreTest {
protected:
    static constexpr int rows = 300;

    // Starts the writer and waits until it has the file open.
    std::optional<ipctest::TestChild> StartWriter(int perConnection)
    {
        log_ = platform::WritableRoot() / (storecoretest::TestStem() + ".log");
        const std::string readyName = ipctest::TestObjectName(".ready");
        const std::string goName = ipctest::TestObjectName(".go");
        const std::string writtenName = ipctest::TestObjectName(".written");
        const std::string closeName = ipctest::TestObjectName(".close");
        auto ready = platform::NamedEvent::Open(readyName, true, false);
        go_ = platform::NamedEvent::Open(goName, true, false);
        written_ = platform::NamedEvent::Open(writtenName, true, false);
        close_ = platform::NamedEvent::Open(closeName, true, false);
        if (!ready || !go_ || !written_ || !close_)
            return std::nullopt;
        auto writer = ipctest::SpawnTestChild("DISABLED_SqliteWriterChild.WritesRows",
                                              {{"WRITER_FILE", path_},
                                               {"WRITER_LOG", log_.string()},
                                               {"WRITER_ROWS", std::to_string(rows)},
                                               {"WRITER_PER_CONNECTION", std::to_string(perConnection)},
                                               {"WRITER_READY", readyName},
                                               {"WRITER_GO", goName},
                                               {"WRITER_WRITTEN", writtenName},
                                               {"WRITER_CLOSE", closeName}});
        if (writer && ready->Wait(ChildWaitMs) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the writer did not open the file; it ended with " << writer->ExitCode();
            return std::nullopt;
        }
        return writer;
    }

    // Lets the writer write and runs the maintenance again and again until it has written all.
    void MaintainWhileWriting(ipctest::TestChild& writer, const std::function<int()>& maintenance)
    {
        go_->Set();
        int outcomes[2] = {};
        while (written_->Wait(0) != WAIT_OBJECT_0 && writer.Process().WaitForExit(0) != WAIT_OBJECT_0) {
            const int result = maintenance();
            ASSERT_TRUE(result == 0 || result == 1);
            ++outcomes[result];
            EXPECT_EQ(keeper_->IsOpen(id_, 0), 1);
        }
        std::printf("while writing: %d done, %d refused\n", outcomes[1], outcomes[0]);
    }

    // Ends the writer and checks the file as a program that opens it afterwards finds it: whole,
    // with every row the writer committed. Gives the names of the projects not written by it.
    std::vector<std::string> CheckFileAfter(ipctest::TestChild& writer)
    {
        close_->Set();
        EXPECT_EQ(writer.ExitCode(), ipctest::ChildPassed);
        EXPECT_EQ(keeper_->TempClose(id_, 0), 1);
        DbConnection fresh(ConnectString::ForSqlite(path_)->Text().c_str(), 1, -1);
        EXPECT_TRUE(fresh.IsOpen());
        CDbLock lock(&fresh);
        EXPECT_EQ(dbtest::Rows(fresh, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        std::set<std::string> stored;
        for (const std::string& key : dbtest::Rows(fresh, "SELECT nIdProject FROM tblProject"))
            stored.insert(key);
        std::ifstream log(log_);
        int committed = 0;
        for (std::string key; std::getline(log, key); ++committed)
            EXPECT_EQ(stored.count(key), 1u) << "project " << key << " was committed and is gone";
        EXPECT_EQ(committed, rows);
        return dbtest::Rows(fresh, "SELECT strProjectName FROM tblProject WHERE nIdProject < " +
                                       std::to_string(writerKeys) + " ORDER BY strProjectName");
    }

    fs::path log_;
    std::optional<platform::NamedEvent> go_;
    std::optional<platform::NamedEvent> written_;
    std::optional<platform::NamedEvent> close_;
};

TEST_F(MaintenanceUnderWriterTest, ARebuildWaitsOrRefusesAndLosesNoRow)
{
    auto writer = StartWriter(25);
    ASSERT_TRUE(writer);
    // The writer has the file open and has not used it yet.
    EXPECT_EQ(keeper_->CompactDatabase(id_, 0), 1);
    MaintainWhileWriting(*writer, [&] { return keeper_->CompactDatabase(id_, 0); });
    EXPECT_EQ(CheckFileAfter(*writer), (std::vector<std::string>{"Default", "Working"}));
}

TEST_F(MaintenanceUnderWriterTest, ARestoreWaitsOrRefusesAndLosesNoRow)
{
    MakeMaster();
    auto writer = StartWriter(0);
    ASSERT_TRUE(writer);
    EXPECT_EQ(keeper_->RestoreDatabase(id_, 0), 1);
    MaintainWhileWriting(*writer, [&] { return keeper_->RestoreDatabase(id_, 0); });
    // The writer's connection holds the file until it ends, and a restore would take its rows.
    EXPECT_EQ(keeper_->RestoreDatabase(id_, 0), 0);
    EXPECT_EQ(CheckFileAfter(*writer), (std::vector<std::string>{"Default", "FromMaster"}));
}

} // namespace
