#pragma once
// What the tests of the fragment-analysis table classes share: a test on each engine this system
// runs on, in which every table keeps its own name (the stored procedures and the workstation's
// tables are named in SQL); a probe that opens the statement pieces of a generated class; and
// reading rows outside the table classes. Archive bytes, comparison reports and a connection that
// records statements come from ObjectTableTestSupport.h.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DbTestServers.h"

namespace fragtest {

// Opens what the table framework calls on a generated class.
template <class Table>
class Probe : public Table {
public:
    explicit Probe(DbConnection& connection) : Table(connection) {}

    using Table::OrderByClause;
    using Table::RowValues;
    using Table::SelectColumns;
    using Table::UpdateClause;
    using Table::WherePrimaryKey;
    using Table::WhereSubset;

    SQLHSTMT Statement() const { return this->m_hstmt; }
};

// One of the two engines, by the test parameter ("SQLite", "PostgreSQL"). On PostgreSQL, whose
// database every test process shares, the test works in a schema of its own that its
// connections search first, so tables keep the names the suite gives them.
class FragEngineTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool OnPostgres() const;
    // The name the procedures know the test's database by.
    const std::string& DatabaseName() const { return databaseName_; }
    // A further connection to the same database, in the same schema.
    std::unique_ptr<DbConnection> Connect();
    // A connection to a second, empty database (another file, or another schema).
    std::unique_ptr<DbConnection> ConnectOther();

    // Creates the table of `table` afresh; `connection` is the one the table object is on.
    void Create(BaseTable& table, DbConnection* connection = nullptr);
    // Runs a statement outside the table classes; false when it failed.
    bool RunSql(const std::string& statement, DbConnection* connection = nullptr);
    // The rows of a query, each as its columns' texts (trailing blanks removed, NULL as "NULL")
    // joined by "|".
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
// (a Probe of it, or Opened when the test needs more of the class).
template <class Table, class Opened = Probe<Table>>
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

std::string EngineName(const ::testing::TestParamInfo<const char*>& info);

tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second);

} // namespace fragtest

#define FRAGTEST_ON_EVERY_ENGINE(fixture)                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::Values("SQLite", "PostgreSQL"), fragtest::EngineName)
