#pragma once
// The databases the tests run on: SQLite files in the test's private VAZ_HOME, and the throw-away
// PostgreSQL cluster that scripts/pg-test-server starts (its settings come in VAZ_TEST_PG_*).
// Without those settings the PostgreSQL cases are skipped, except with CI=true, where they fail.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/DbErrorReporter.h"
#include "platform/testing/PeerRequirement.h"

namespace dbtest {

// A connect string for a fresh SQLite file named `name` in the test's writable root.
std::string SqliteConnectString(const std::string& name);

// The connect string of the test cluster, or nothing when no cluster is configured.
std::optional<std::string> PostgresConnectString();

// A name unique to this test process, for tables on the shared PostgreSQL database.
std::string UniqueName(const std::string& stem);

// Keeps every report, for tests that check what reached the user.
class RecordingReporter : public DbErrorReporter {
public:
    void Report(const DbError& error) override { errors.push_back(error); }
    std::vector<DbError> errors;
};

// A test on each engine this system runs on, named by its parameter ("SQLite", "PostgreSQL");
// instantiate it with ON_EACH_ENGINE.
class EngineParamTest : public ::testing::TestWithParam<const char*> {
protected:
    bool OnPostgres() const { return std::string(GetParam()) == "PostgreSQL"; }
};

// The name of an engine test's case: its engine.
std::string EngineName(const ::testing::TestParamInfo<const char*>& info);

} // namespace dbtest

#define ON_EACH_ENGINE(fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::Values("SQLite", "PostgreSQL"), dbtest::EngineName)

// Ends the test when there is no PostgreSQL cluster: skipped, or failed under CI.
#define REQUIRE_POSTGRES_OR_SKIP(connectString)                                                   \
    const auto connectString##Optional = dbtest::PostgresConnectString();                          \
    SKIP_OR_FAIL_WITHOUT(connectString##Optional.has_value(),                                      \
                         "no PostgreSQL test cluster (run scripts/pg-test-server start)");         \
    const std::string connectString = *connectString##Optional
