#pragma once
// A database of the test's own on each engine, for tests that need the tables' real names (the
// comparison report and the installer address tables by the names their classes give them): a
// fresh SQLite file, or a database created on the PostgreSQL test cluster and dropped afterwards.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DbTestServers.h"

namespace tablestoretest {

class PrivateDatabase {
public:
    // A new SQLite file in the test's writable root.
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

// Runs a statement on the connection outside the table classes.
bool RunSql(DbConnection& connection, const std::string& statement);

// A test on each engine ("SQLite", "PostgreSQL") with a database of its own and a connection to
// it. Without a PostgreSQL cluster those cases are skipped (failed under CI=true).
class PrivateDatabaseTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;

    dbtest::RecordingReporter reporter_;
    std::unique_ptr<PrivateDatabase> database_;
    std::unique_ptr<DbConnection> connection_;
};

std::string EngineName(const ::testing::TestParamInfo<const char*>& info);

} // namespace tablestoretest

#define ON_EACH_PRIVATE_DATABASE(fixture)                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::Values("SQLite", "PostgreSQL"),         \
                             tablestoretest::EngineName)
