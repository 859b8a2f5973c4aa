#pragma once
// A database of the test's own on each engine, for tests of table classes that address their
// tables by fixed names (tests that run side by side must not share one): a fresh SQLite file, or
// a database made on the PostgreSQL test cluster and dropped again with the object.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DbTestServers.h"
#include "dbase/rowbase/DbConnection.h"

namespace dbtest {

class PrivateDatabase {
public:
    // A new SQLite file in the test's writable root, named after the stem.
    static std::unique_ptr<PrivateDatabase> Sqlite(const std::string& stem);
    // A new database on the cluster that serverConnectString reaches; null when it cannot be made.
    static std::unique_ptr<PrivateDatabase> Postgres(const std::string& serverConnectString);
    ~PrivateDatabase();
    PrivateDatabase(const PrivateDatabase&) = delete;
    PrivateDatabase& operator=(const PrivateDatabase&) = delete;

    std::unique_ptr<DbConnection> Connect(DbErrorReporter* reporter);
    const std::string& ConnectString() const { return connectString_; }

private:
    PrivateDatabase() = default;

    std::string connectString_;
    std::string serverConnectString_; // PostgreSQL: where the database is dropped from
    std::string postgresName_;
};

// A test on each engine (ON_EACH_ENGINE) with a database of its own and a connection to it.
// Without a PostgreSQL cluster those cases are skipped (failed under CI=true).
class PrivateDatabaseTest : public EngineParamTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection to a further database of the test's own on the same engine, kept until the
    // test ends: comparison reports find their table under the same name there. Throws when the
    // engine cannot make one.
    DbConnection& OtherDatabase();

    RecordingReporter reporter_;
    std::unique_ptr<PrivateDatabase> database_;
    std::unique_ptr<DbConnection> connection_;

private:
    std::vector<std::unique_ptr<PrivateDatabase>> otherDatabases_;
    std::vector<std::unique_ptr<DbConnection>> otherConnections_;
};

} // namespace dbtest
