#pragma once
// What the storecore tests share: main databases at the newest schema (so that they pass the
// schema check of their first open), a registry of the test's own, the fixtures that give a test
// a fresh main database on each engine, and the name lists the catalogue tests compare.
#include <memory>
#include <string>
#include <vector>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace storecoretest {

// Every table of the main database with its seed and version rows; false when the database list
// could not make them.
bool CreateMainDatabase(const std::string& connectString);

// A new SQLite main database in the test's writable root; its path, empty on failure.
std::string CreateMainDatabaseFile(const std::string& stem);

// A started registry on blocks and a mutex named after the running test (and the suffix), so
// that tests never share one; another process opens the same by the same names.
std::unique_ptr<CStorekeeperDLL> TestRegistry(const std::string& blockName, const std::string& mutexName);
std::string TestBlockName(const std::string& suffix = {});
std::string TestMutexName(const std::string& suffix = {});

// The running test's name, fit for a file name.
std::string TestStem();

// A new SQLite main database file opened through the process's registry and made its default
// system and data database; `id` gets its id. Null, with the test failed, when it cannot be had.
CDbBaseConnection* OpenDefaultMainDatabaseFile(const std::string& stem, int& id);

// The object names of the list, in the list's order.
std::vector<std::string> Names(const CObSeqIDList& list);
std::vector<std::string> Sorted(std::vector<std::string> names);

// A main database that the registry opens by name: a SQLite file by its path, or a database on
// the PostgreSQL test cluster by its data-source name, in which case the system manager names the
// cluster as its server until the object goes.
class NamedMainDatabase {
public:
    NamedMainDatabase() = default;
    ~NamedMainDatabase();
    NamedMainDatabase(const NamedMainDatabase&) = delete;
    NamedMainDatabase& operator=(const NamedMainDatabase&) = delete;

    // Makes it on the engine (the SQLite file is named after the stem). Without a PostgreSQL
    // cluster the test is skipped (failed under CI): callers check IsSkipped() and
    // HasFatalFailure() afterwards.
    void Make(bool onPostgres, const std::string& stem);

    // What the registry opens it by: a file path, or a data-source name.
    const std::string& Name() const { return name_; }
    int IsDsn() const { return isDsn_; }
    // For a connection of its own, or a child process.
    const std::string& ConnectString() const { return connectString_; }
    // The cluster's socket folder that the system manager names; empty on SQLite.
    const std::string& Server() const { return server_; }

private:
    std::unique_ptr<dbtest::PrivateDatabase> postgres_;
    std::string name_;
    int isDsn_ = 0;
    std::string connectString_;
    std::string server_;
};

// A main database on the test's engine (ON_EACH_ENGINE), registered in the process's registry
// and made its default system and data database.
class MainDatabaseTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override;
    void TearDown() override;

    NamedMainDatabase database_;
    int databaseId_ = 0;
    DbConnection* connection_ = nullptr; // the registry's
};

// A fresh main database on the test's engine (ON_EACH_ENGINE) with a connection of the test's
// own whose errors reporter_ keeps; no registry takes part.
class MainDatabaseConnectionTest : public dbtest::EngineParamTest {
protected:
    // The connection carries that database id.
    explicit MainDatabaseConnectionTest(LONG connectionDatabaseId = -1) : connectionDatabaseId_(connectionDatabaseId) {}

    void SetUp() override;
    void TearDown() override;

    // Runs the statement on the connection; a failure ends the test.
    void Sql(const std::string& statement);
    std::vector<std::string> Rows(const std::string& query);

    dbtest::RecordingReporter reporter_;
    std::unique_ptr<dbtest::PrivateDatabase> database_;
    std::unique_ptr<DbConnection> connection_;

private:
    LONG connectionDatabaseId_;
};

} // namespace storecoretest
