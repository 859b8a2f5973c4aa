#pragma once
// What the tests of the fragment-analysis table classes share besides the table framework's test
// support: a test on each engine this system runs on, in which every table keeps its own name (the
// stored procedures and the workstation's tables are named in SQL), and a test of one table made
// afresh.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace fragtest {

// One of the two engines, by the test parameter ("SQLite", "PostgreSQL"). On PostgreSQL, whose
// database every test process shares, the test works in a schema of its own that its
// connections search first, so tables keep the names the suite gives them.
class FragEngineTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The name the procedures know the test's database by.
    const std::string& DatabaseName() const { return databaseName_; }
    // A further connection to the same database, in the same schema.
    std::unique_ptr<DbConnection> Connect();
    // A connection to a second, empty database (another file, or another schema).
    std::unique_ptr<DbConnection> ConnectOther();

    // Creates the table of `table` afresh; `connection` is the one the table object is on.
    void Create(BaseTable& table, DbConnection* connection = nullptr);
    // dbtest::RunSql and dbtest::Rows on `connection`, or on the test's own connection when null.
    bool RunSql(const std::string& statement, DbConnection* connection = nullptr);
    std::vector<std::string> Rows(const std::string& query, DbConnection* connection = nullptr);

    dbtest::RecordingReporter reporter_;
    std::unique_ptr<DbConnection> connection_;

private:
    std::unique_ptr<DbConnection> Open(const std::string& connectString, const std::string& schema);

    std::string connectString_;
    std::string databaseName_;
    std::string otherConnectString_;
    std::vector<std::string> schemas_;
};

// A test on each engine with one table of class Table made afresh, reached through `table_`
// (a StatementProbe of it, or Opened when the test needs more of the class).
template <class Table, class Opened = dbtest::StatementProbe<Table>>
class TableTest : public FragEngineTest {
protected:
    void SetUp() override
    {
        FragEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table_ = std::make_unique<Opened>(*connection_);
        Create(*table_);
    }

    void TearDown() override
    {
        table_.reset();
        FragEngineTest::TearDown();
    }

    std::unique_ptr<Opened> table_;
};

} // namespace fragtest
