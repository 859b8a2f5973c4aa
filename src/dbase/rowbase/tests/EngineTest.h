#pragma once
// A test on each engine this system runs on ("SQLite", "PostgreSQL"): a fresh connection and an
// empty test table, dropped again afterwards.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DbTestServers.h"
#include "TestTable.h"

class EngineTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // dbtest::RunSql on the test's connection.
    bool RunSql(const std::string& statement);
    std::unique_ptr<DbConnection> Connect();

    std::string connectString_;
    std::string tableName_;
    dbtest::RecordingReporter reporter_;
    std::unique_ptr<DbConnection> connection_;
    std::unique_ptr<TestTable> table_;
};
