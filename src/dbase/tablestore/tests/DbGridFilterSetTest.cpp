#include "dbase/tablestore/DbGridFilterSet.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/ReachableDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"
#include "platform/base/Format.h"

namespace {

using fragtest::FragEngineTest;
using dbtest::Time;

class DbGridFilterSetTest : public fragtest::TableTest<DbGridFilterSet> {
protected:
    void SetUp() override
    {
        fragtest::TableTest<DbGridFilterSet>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Store(3, "Peaks", Time(2004, 5, 6, 7, 8, 9));
        Store(5, "Results", Time(2004, 5, 7, 0, 0, 0));
        Store(8, "Later", Time(2004, 5, 9, 12, 0, 0));
    }

    void Store(std::int32_t id, const char* name, const tagTIMESTAMP_STRUCT& created)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(id);
        table_->SetClassTypeID(77);
        table_->SetDateCreated(created, 0);
        table_->SetGridFilterSetName(name);
        table_->SetGridFilterSetTypeID(1007);
        table_->SetInactive("0");
        table_->SetLastModified(Time(2005, 1, 2, 3, 4, 5), 0);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }

    std::vector<std::string> Sets()
    {
        return Rows("SELECT GridFilterSetID, GridFilterSetName, ClassTypeID, GridFilterSetTypeID, Inactive "
                    "FROM GridFilterSet ORDER BY GridFilterSetID");
    }
};

TEST_P(DbGridFilterSetTest, CopyKeepsQuotesAndSqlInTheNameAsData)
{
    const std::string name = "It's x'); DELETE FROM GridFilterSet; --";
    ASSERT_EQ(table_->CopyXFilterSet(3, DatabaseName(), DatabaseName(), name), DBERR_SUCCESS);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"3|Peaks|77|1007|0", "5|Results|77|1007|0", "8|Later|77|1007|0",
                                                "9|" + name + "|77|1007|0"}));
    // The copy is a filter set like any other: found by its name.
    table_->ClearFilter();
    table_->SetGridFilterSetName(name.c_str());
    ASSERT_EQ(table_->GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetGridFilterSetID(), 9);
    const tagTIMESTAMP_STRUCT created = table_->GetDateCreated();
    EXPECT_EQ(created.day, 6);
    EXPECT_EQ(created.second, 9);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(DbGridFilterSetTest, CopyRefusesDatabasesItCannotReach)
{
    const std::string own = DatabaseName();
    const std::string cases[][2] = {
        {"other", own},
        {own, own + "'; DROP TABLE GridFilterSet; --"},
        {own + "' || '", own},
        {"", own},
    };
    for (const auto& c : cases) {
        reporter_.errors.clear();
        EXPECT_EQ(table_->CopyXFilterSet(3, c[0], c[1], "Copy"), DBERR_QUERY_FAILED) << c[0] << " -> " << c[1];
        EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
        ASSERT_EQ(reporter_.errors.size(), 1u);
        EXPECT_NE(reporter_.errors[0].driverMessage.find("cannot reach the database"), std::string::npos)
            << reporter_.errors[0].driverMessage;
    }
    EXPECT_EQ(Sets().size(), 3u);
}

TEST_P(DbGridFilterSetTest, CopyWaitsForAnOpenFetchAndCopiesNothingUnknown)
{
    ASSERT_EQ(table_->GetAllRows(1), DBERR_SUCCESS);
    EXPECT_EQ(table_->CopyXFilterSet(3, DatabaseName(), DatabaseName(), "Copy"), DBERR_BUSY);
    EXPECT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetGridFilterSetID(), 5);
    ASSERT_EQ(table_->EndFetch(), DBERR_SUCCESS);
    EXPECT_EQ(table_->CopyXFilterSet(99, DatabaseName(), DatabaseName(), "Copy"), DBERR_SUCCESS);
    EXPECT_EQ(Sets().size(), 3u);
}

TEST_P(DbGridFilterSetTest, DateCreatedFiltersOnARangeWithBothEndsIncluded)
{
    auto selected = [this] {
        std::vector<std::int32_t> ids;
        for (DBERR result = table_->GetSubsetRows(); result == DBERR_SUCCESS; result = table_->GetNextRow())
            ids.push_back(table_->GetGridFilterSetID());
        return ids;
    };
    table_->ClearFilter();
    table_->SetDateCreated(Time(2004, 5, 6, 7, 8, 9), 0);
    table_->OrderBy(DBGRIDFILTERSET_GridFilterSetID);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{3});

    table_->SetDateCreated(Time(2004, 5, 7, 0, 0, 0), 1);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{3, 5}));

    // A first call that moves only the upper end keeps the all-zero lower end, which SQLite
    // orders before every date. PostgreSQL refuses a date of year 0 (the framework binds the
    // bound as it stands), so there the range needs both ends.
    if (OnPostgres())
        return;
    table_->ClearFilter();
    table_->SetDateCreated(Time(2004, 5, 8, 0, 0, 0), 1);
    table_->OrderBy(DBGRIDFILTERSET_GridFilterSetID);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{3, 5}));
}

TEST(DbGridFilterSetStatementTest, UpperEndAloneKeepsTheZeroLowerEnd)
{
    dbtest::RecordingConnection literal;
    dbtest::StatementProbe<DbGridFilterSet> sets(literal.Connection());
    sets.ClearFilter();
    sets.SetLastModified(Time(2004, 5, 8, 13, 14, 15), 1);
    // The generic kind's literal: month, day, year.
    EXPECT_EQ(sets.WhereSubset().Text(),
              " WHERE LastModified >= {ts '0-0-0  0:00:00'} AND LastModified <= {ts '5-8-2004 13:14:15'}");
    sets.SetLastModified(Time(2004, 5, 1, 0, 0, 0), 0);
    sets.SetLastModified(Time(2004, 5, 8, 13, 14, 15), 1);
    sets.SetGridFilterSetName("a'b");
    EXPECT_EQ(sets.WhereSubset().Text(), " WHERE GridFilterSetName = 'a''b' AND LastModified >= {ts '5-1-2004  "
                                         "0:00:00'} AND LastModified <= {ts '5-8-2004 13:14:15'}");
    EXPECT_EQ(sets.GetLastModified().day, 8);
}

TEST_P(DbGridFilterSetTest, TextsAreCutToTheirWidths)
{
    table_->ClearRow();
    table_->SetGridFilterSetName(std::string(60, 'n').c_str());
    EXPECT_EQ(std::string(table_->GetGridFilterSetName()), std::string(50, 'n'));
    table_->SetInactive("10");
    EXPECT_STREQ(table_->GetInactive(), "1");
    table_->SetInactive("");
    EXPECT_STREQ(table_->GetInactive(), "");
}

TEST_P(DbGridFilterSetTest, ComparisonNamesTheClassAndReportsTimesThatDiffer)
{
    auto other = ConnectOther();
    ASSERT_TRUE(other->IsOpen());
    DbGridFilterSet theirs(*other);
    Create(theirs, other.get());
    ASSERT_EQ(table_->GetRow(3), DBERR_SUCCESS);
    theirs.DuplicateRowData(*table_);
    theirs.SetDateCreated(Time(2004, 5, 6, 7, 8, 10), 0);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetRow(5), DBERR_SUCCESS);
    theirs.DuplicateRowData(*table_);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);

    DbGridFilterSet mine(*connection_);
    const std::string written = dbtest::ComparisonReport(mine, *other);
    // Rows come in the order the engine gives them; each row's lines stay together.
    EXPECT_EQ(written.rfind("********* DbGridFilterSet *********\n", 0), 0u) << written;
    EXPECT_NE(written.find("Row 3 --------------------------------\nDateCreated: times differ.\n"), std::string::npos)
        << written;
    EXPECT_NE(written.find("Row 5 --------------------------------\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Row 8 --------------------------------\nGridFilterSet(8) Row Not Exist.\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.size(), std::string("********* DbGridFilterSet *********\n"
                                          "Row 3 --------------------------------\nDateCreated: times differ.\n"
                                          "Row 5 --------------------------------\n"
                                          "Row 8 --------------------------------\nGridFilterSet(8) Row Not Exist.\n")
                                  .size());
}

ON_EACH_ENGINE(DbGridFilterSetTest);

// Copies between databases of different engines: a SQLite database and a PostgreSQL one of the
// test's own, each with its filter sets, and a SQLite database without the table.
class DbGridFilterSetCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_POSTGRES_OR_SKIP(server);
        sqlite_ = dbtest::PrivateDatabase::Sqlite("filtersets");
        postgres_ = dbtest::PrivateDatabase::Postgres(server);
        bare_ = dbtest::PrivateDatabase::Sqlite("bare");
        ASSERT_TRUE(postgres_) << "cannot create a database on the PostgreSQL test cluster";
        lite_ = sqlite_->Connect(&reporter_);
        pg_ = postgres_->Connect(&reporter_);
        bareConnection_ = bare_->Connect(&reporter_);
        ASSERT_TRUE(lite_->IsOpen() && pg_->IsOpen() && bareConnection_->IsOpen());
        for (DbConnection* connection : {lite_.get(), pg_.get()}) {
            DbGridFilterSet table(*connection);
            ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS);
        }
        Store(*lite_, 3, "Peaks", 77, 1007, "0");
        Store(*lite_, 4, "Sizes", 78, 1006, "1");
        Store(*pg_, 1, "Existing", 79, 1005, "0");
    }

    void TearDown() override
    {
        lite_.reset();
        pg_.reset();
        bareConnection_.reset();
    }

    static void Store(DbConnection& connection, std::int32_t id, const char* name, std::int32_t classType,
                      std::int32_t type, const char* inactive)
    {
        DbGridFilterSet table(connection);
        table.ClearRow();
        table.SetGridFilterSetID(id);
        table.SetClassTypeID(classType);
        table.SetDateCreated(Time(2004, 5, 6, 7, 8, id), 0);
        table.SetGridFilterSetName(name);
        table.SetGridFilterSetTypeID(type);
        table.SetInactive(inactive);
        table.SetLastModified(Time(2005, 1, 2, 3, 4, 5 + id), 0);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
    }

    // Every filter set of the database, each with all its columns, in key order.
    static std::vector<std::string> Sets(DbConnection& connection)
    {
        std::vector<std::string> sets;
        DbGridFilterSet table(connection);
        for (DBERR result = table.GetAllRows(1); result == DBERR_SUCCESS; result = table.GetNextRow()) {
            const auto time = [](const tagTIMESTAMP_STRUCT& t) {
                return platform::Format("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                                        t.second);
            };
            sets.push_back(platform::Format("%ld|%s|%ld|%ld|%s|%s|%s", table.GetGridFilterSetID(),
                                            table.GetGridFilterSetName(), table.GetClassTypeID(),
                                            table.GetGridFilterSetTypeID(), table.GetInactive(),
                                            time(table.GetDateCreated()).c_str(),
                                            time(table.GetLastModified()).c_str()));
        }
        return sets;
    }

    dbtest::RecordingReporter reporter_;
    std::unique_ptr<dbtest::PrivateDatabase> sqlite_;
    std::unique_ptr<dbtest::PrivateDatabase> postgres_;
    std::unique_ptr<dbtest::PrivateDatabase> bare_;
    std::unique_ptr<DbConnection> lite_;
    std::unique_ptr<DbConnection> pg_;
    std::unique_ptr<DbConnection> bareConnection_;
};

TEST_F(DbGridFilterSetCopyTest, ACopyArrivesWholeFromSqliteToPostgresqlAndBack)
{
    const std::string liteName = OwnDatabaseName(*lite_);
    const std::string pgName = OwnDatabaseName(*pg_);
    const std::string name = "It's x'); DELETE FROM GridFilterSet; --";
    {
        ReachableDatabase offered(*pg_);
        dbtest::StatementProbe<DbGridFilterSet> sets(*lite_);
        EXPECT_EQ(sets.CopyXFilterSet(3, liteName, pgName, name), DBERR_SUCCESS);
        EXPECT_TRUE(sets.Statement() == SQL_NULL_HSTMT);
    }
    EXPECT_EQ(Sets(*pg_), (std::vector<std::string>{
                              "1|Existing|79|1005|0|2004-05-06 07:08:01|2005-01-02 03:04:06",
                              "2|" + name + "|77|1007|0|2004-05-06 07:08:03|2005-01-02 03:04:08"}));
    {
        ReachableDatabase offered(*lite_);
        DbGridFilterSet sets(*pg_);
        EXPECT_EQ(sets.CopyXFilterSet(2, pgName, liteName, std::string(60, 'b')), DBERR_SUCCESS);
    }
    EXPECT_EQ(Sets(*lite_), (std::vector<std::string>{
                                "3|Peaks|77|1007|0|2004-05-06 07:08:03|2005-01-02 03:04:08",
                                "4|Sizes|78|1006|1|2004-05-06 07:08:04|2005-01-02 03:04:09",
                                "5|" + std::string(50, 'b') + "|77|1007|0|2004-05-06 07:08:03|2005-01-02 03:04:08"}));
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_F(DbGridFilterSetCopyTest, AFailedCopyIsReportedAndLeavesTheTargetAsItWas)
{
    const std::string liteName = OwnDatabaseName(*lite_);
    const std::string pgName = OwnDatabaseName(*pg_);
    // The target names its sets uniquely, so a copy under a name it has cannot be written.
    ASSERT_TRUE(dbtest::RunSql(*pg_, "CREATE UNIQUE INDEX GridFilterSetNames ON GridFilterSet (GridFilterSetName)"));
    const std::vector<std::string> before = Sets(*pg_);
    struct Case {
        std::string source;
        std::string target;
        DbConnection* offered;
        const char* copyName;
        const char* reported; // in the report's message; empty: the driver's own words
    } cases[] = {
        {liteName, pgName, nullptr, "Copy", "cannot reach the database named as its target"},
        {"elsewhere", pgName, pg_.get(), "Copy", "cannot reach the database named as its source"},
        {liteName, OwnDatabaseName(*bareConnection_), bareConnection_.get(), "Copy",
         "the target database's filter sets cannot be read"},
        {liteName, pgName, pg_.get(), "Existing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.target + " as " + c.copyName);
        reporter_.errors.clear();
        std::optional<ReachableDatabase> offer;
        if (c.offered != nullptr)
            offer.emplace(*c.offered);
        DbGridFilterSet sets(*lite_);
        EXPECT_EQ(sets.CopyXFilterSet(3, c.source, c.target, c.copyName), DBERR_QUERY_FAILED);
        ASSERT_EQ(reporter_.errors.size(), 1u);
        if (*c.reported != '\0')
            EXPECT_NE(reporter_.errors[0].driverMessage.find(c.reported), std::string::npos)
                << reporter_.errors[0].driverMessage;
        else
            EXPECT_FALSE(reporter_.errors[0].sqlState.empty()) << reporter_.errors[0].Text();
        EXPECT_EQ(Sets(*pg_), before);
    }
    EXPECT_TRUE(dbtest::Rows(*bareConnection_, "SELECT name FROM sqlite_master").empty());

    // A set the source does not have copies nothing, as within one database.
    ReachableDatabase offered(*pg_);
    DbGridFilterSet sets(*lite_);
    EXPECT_EQ(sets.CopyXFilterSet(99, liteName, pgName, "Copy"), DBERR_SUCCESS);
    EXPECT_EQ(Sets(*pg_), before);
}

} // namespace
