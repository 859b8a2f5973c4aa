#include "dbase/rowbase/BaseTable.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <vector>
#include <thread>

#include <gtest/gtest.h>

#include "DirectSql.h"
#include "EngineTest.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqlLiterals.h"
#include "platform/base/Roots.h"
#include "platform/ipc/ChildProcess.h"

namespace {

tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second)
{
    return {std::int16_t(year), std::uint16_t(month), std::uint16_t(day), std::uint16_t(hour),
            std::uint16_t(minute), std::uint16_t(second), 0};
}

bool SameTime(const tagTIMESTAMP_STRUCT& a, const tagTIMESTAMP_STRUCT& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Sets LC_NUMERIC for the life of the scope (a program's user locale may write "0,1").
class NumericLocale {
public:
    explicit NumericLocale(const char* name)
    {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
            previous_ = current;
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string previous_ = "C";
    bool active_ = false;
};

// The numbers of the stored rows of the test table, ascending.
std::set<std::int32_t> StoredNumbers(TestTable& table)
{
    std::set<std::int32_t> stored;
    for (DBERR r = table.GetAllRows(0); r == DBERR_SUCCESS; r = table.GetNextRow())
        stored.insert(table.Row().nIdTest);
    return stored;
}

class BaseTableTest : public EngineTest {
protected:
    // The test table made again with its key limited by the condition.
    bool RecreateTableWithKeyCheck(const std::string& condition)
    {
        table_->DropTable();
        return RunSql("CREATE TABLE " + tableName_ + " (nIdTest INTEGER PRIMARY KEY CHECK (" + condition +
                      "), bFlag SMALLINT, fSingle REAL, dDouble DOUBLE PRECISION, strNote VARCHAR(400), "
                      "dateWhen TIMESTAMP, blobData " + std::string(OnPostgres() ? "BYTEA" : "BLOB") + ")");
    }
};

TEST_P(BaseTableTest, EveryColumnTypeRoundTrips)
{
    const std::string longNote = [] {
        std::string text;
        while (text.size() < 400)
            text += "it's \"quoted\" ''; ";
        return text.substr(0, 400);
    }();
    struct Case {
        std::int32_t id;
        std::int16_t flag;
        float single;
        double dbl;
        std::string note;
        tagTIMESTAMP_STRUCT when;
        float storedSingle;
        double storedDouble;
    } cases[] = {
        {1, 32767, FLT_MAX, DBL_MAX, "", Time(1900, 1, 1, 0, 0, 0), FLT_MAX, DBL_MAX},
        {2, -32768, -FLT_MAX, -DBL_MAX, longNote, Time(2038, 1, 19, 3, 14, 7), -FLT_MAX, -DBL_MAX},
        {3, 0, FLT_MIN, DBL_MIN, "a'b''c", Time(1998, 7, 4, 9, 5, 0), FLT_MIN, DBL_MIN},
        {4, 1, std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity(), "x",
         Time(2099, 12, 31, 23, 59, 59), float(1e37), -1e37},
        {5, -1, std::nanf(""), 1e-310, " lead", Time(1980, 12, 1, 12, 0, 0), 0.0f, 0.0},
        {6, 2, -0.0f, 0.1, "caf\xC3\xA9", Time(2024, 2, 29, 13, 1, 2), 0.0f, 0.1},
        {7, 3, 1.0f / 3, 1.0 / 3, "third", Time(2000, 2, 29, 0, 0, 1), 1.0f / 3, 1.0 / 3},
    };
    for (const Case& c : cases) {
        table_->ClearRow();
        table_->Row().nIdTest = c.id;
        table_->SetbFlag(c.flag);
        table_->SetfSingle(c.single);
        table_->SetdDouble(c.dbl);
        table_->SetstrNote(c.note.c_str());
        table_->SetdateWhen(c.when, 0);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS) << c.id;
    }
    TestTable reader(*connection_, tableName_.c_str());
    for (const Case& c : cases) {
        ASSERT_EQ(reader.GetRow(c.id), DBERR_SUCCESS) << c.id;
        const TESTROW& row = reader.Row();
        EXPECT_EQ(row.bFlag, c.flag) << c.id;
        EXPECT_TRUE(SameBits(row.fSingle, c.storedSingle)) << c.id << ": " << row.fSingle;
        EXPECT_TRUE(SameBits(row.dDouble, c.storedDouble)) << c.id << ": " << row.dDouble;
        EXPECT_EQ(std::string(row.strNote), c.note) << c.id;
        EXPECT_TRUE(SameTime(row.dateWhen, c.when)) << c.id;
    }
    EXPECT_TRUE(reporter_.errors.empty());
}

// Writes the reals with bound values of their own, past the table class and its ValidizeReal,
// so that what the engine holds is exactly what was given.
class RealEdgeTest : public EngineTest {
protected:
    bool InsertReals(std::int32_t id, float single, double dbl)
    {
        SqlText sql("INSERT INTO " + tableName_ + " (nIdTest, fSingle, dDouble) VALUES (");
        sql += SqlLongValue(id) + ", " + SqlFloatValue(single) + ", " + SqlDoubleValue(dbl) + ")";
        SQLHSTMT statement = AllocateStatement(connection_->ConnectionHandle());
        const bool done = SQL_SUCCEEDED(ExecuteSql(statement, sql, connection_->Dialect()));
        ReleaseStatement(statement);
        return done;
    }
};

struct RealCase {
    float single;
    double dbl;
};

const RealCase realEdges[] = {
    {FLT_MAX, DBL_MAX},
    {-FLT_MAX, -DBL_MAX},
    {FLT_MIN, DBL_MIN},
    {-FLT_MIN, -DBL_MIN},
    {FLT_TRUE_MIN, DBL_TRUE_MIN},           // the smallest denormals
    {1e-40f, 1e-310},                       // denormals with many bits
    {std::nextafter(FLT_MIN, 0.0f), std::nextafter(DBL_MIN, 0.0)}, // the largest denormals
    {0.1f, 0.1},
    {1.0f / 3, 1.0 / 3},
    {-2.0f / 3, -2.0 / 3},
    {16777217.0f, 9007199254740993.0},      // past the integers the mantissa holds
    {3.4028233e38f, 0x1.8bbfcbc55add7p+1020}, // 17 rounded digits of this double miss it
    {1.17549449e-38f, 1.7976931348623155e308},
    {123456.789f, 123456789.12345679},
    {0.0f, 0.0},
};

TEST_P(RealEdgeTest, SinglesAndDoublesReadBackBitForBit)
{
    std::int32_t id = 0;
    for (const RealCase& c : realEdges)
        ASSERT_TRUE(InsertReals(++id, c.single, c.dbl)) << id;
    id = 0;
    for (const RealCase& c : realEdges) {
        ASSERT_EQ(table_->GetRow(++id), DBERR_SUCCESS) << id;
        EXPECT_TRUE(SameBits(table_->Row().fSingle, c.single)) << id << ": " << table_->Row().fSingle;
        EXPECT_TRUE(SameBits(table_->Row().dDouble, c.dbl)) << id << ": " << table_->Row().dDouble;
    }
    // A fetch reads them the same way.
    id = 0;
    for (DBERR r = table_->GetAllRows(1); r == DBERR_SUCCESS; r = table_->GetNextRow()) {
        ASSERT_LT(std::size_t(id), std::size(realEdges));
        EXPECT_TRUE(SameBits(table_->Row().dDouble, realEdges[id++].dbl)) << id;
    }
    EXPECT_EQ(std::size_t(id), std::size(realEdges));
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(RealEdgeTest, NegativeZeroKeepsItsSignWhereTheEngineStoresIt)
{
    ASSERT_TRUE(InsertReals(1, -0.0f, -0.0));
    ASSERT_EQ(table_->GetRow(1), DBERR_SUCCESS);
    // SQLite writes a REAL without a fraction as an integer, which has no negative zero.
    const bool keepsSign = OnPostgres();
    EXPECT_TRUE(SameBits(table_->Row().fSingle, keepsSign ? -0.0f : 0.0f)) << table_->Row().fSingle;
    EXPECT_TRUE(SameBits(table_->Row().dDouble, keepsSign ? -0.0 : 0.0)) << table_->Row().dDouble;
}

TEST_P(RealEdgeTest, InfinitiesReadBackAsInfinities)
{
    // The table class never writes one (ValidizeReal), but a row written otherwise is read.
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(InsertReals(1, inf, -std::numeric_limits<double>::infinity()));
    ASSERT_EQ(table_->GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(table_->Row().fSingle, inf);
    EXPECT_EQ(table_->Row().dDouble, -std::numeric_limits<double>::infinity());
}

TEST_P(RealEdgeTest, ReadsDoNotDependOnTheDecimalPointOfTheLocale)
{
    ASSERT_TRUE(InsertReals(1, 0.1f, 1.0 / 3));
    ASSERT_TRUE(InsertReals(2, -FLT_MAX, DBL_MAX));
    NumericLocale german("de_DE.UTF-8");
    if (!german.Active())
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    ASSERT_EQ(table_->GetRow(1), DBERR_SUCCESS);
    EXPECT_TRUE(SameBits(table_->Row().fSingle, 0.1f)) << table_->Row().fSingle;
    EXPECT_TRUE(SameBits(table_->Row().dDouble, 1.0 / 3)) << table_->Row().dDouble;
    ASSERT_EQ(table_->GetRow(2), DBERR_SUCCESS);
    EXPECT_TRUE(SameBits(table_->Row().fSingle, -FLT_MAX)) << table_->Row().fSingle;
    EXPECT_TRUE(SameBits(table_->Row().dDouble, DBL_MAX)) << table_->Row().dDouble;
}

TEST_P(RealEdgeTest, FiltersAndOrderStayNumeric)
{
    // As text, "-1..." < "1.0..." < "1.00000...e-05" < "2.5..." < "9..." < "1.0...e+01" would differ.
    const double values[] = {10.0, 9.0, -1.0, 2.5, 1e-5, 1.0 / 3, 1e300};
    std::int32_t id = 0;
    for (double value : values)
        ASSERT_TRUE(InsertReals(++id, 0.0f, value));
    TestTable ordered(*connection_, tableName_.c_str());
    ordered.OrderBy(TestTable::dDouble);
    std::vector<double> read;
    for (DBERR r = ordered.GetSubsetRows(); r == DBERR_SUCCESS; r = ordered.GetNextRow())
        read.push_back(ordered.Row().dDouble);
    EXPECT_EQ(read, (std::vector<double>{-1.0, 1e-5, 1.0 / 3, 2.5, 9.0, 10.0, 1e300}));

    TestTable third(*connection_, tableName_.c_str());
    third.SetdDouble(1.0 / 3);
    ASSERT_EQ(third.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(third.Row().nIdTest, 6);
    EXPECT_EQ(third.GetNextRow(), DBERR_NO_MORE_ROWS);
}

ON_EACH_ENGINE(RealEdgeTest);

TEST_P(BaseTableTest, TextThatLooksLikeSqlStaysData)
{
    const char* hostile = "x'); DROP TABLE tblRowTest; --";
    table_->ClearRow();
    table_->Row().nIdTest = 1;
    table_->SetstrNote(hostile);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);

    TestTable filter(*connection_, tableName_.c_str());
    filter.SetstrNote(hostile);
    ASSERT_EQ(filter.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_STREQ(filter.Row().strNote, hostile);
    EXPECT_EQ(filter.GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table_->Exists(), 1);
}

TEST_P(BaseTableTest, AnOpenFetchRefusesEveryOtherStatementOfTheObject)
{
    for (std::int32_t id = 1; id <= 3; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    ASSERT_EQ(table_->GetAllRows(1), DBERR_SUCCESS);
    EXPECT_EQ(table_->Row().nIdTest, 1);
    TestTable other(*connection_, tableName_.c_str());
    EXPECT_EQ(table_->GetAllRows(1), DBERR_BUSY);
    EXPECT_EQ(table_->GetSubsetRows(), DBERR_BUSY);
    EXPECT_EQ(table_->AddNewRow(), DBERR_BUSY);
    EXPECT_EQ(table_->UpdateRow(), DBERR_BUSY);
    EXPECT_EQ(table_->DeleteRow(), DBERR_BUSY);
    EXPECT_EQ(table_->DeleteAllRows(), DBERR_BUSY);
    EXPECT_EQ(table_->UpdateSubsetRows(other), DBERR_BUSY);
    EXPECT_EQ(table_->GetRow(2), DBERR_BUSY);
    EXPECT_EQ(table_->Exists(), 1); // on a statement of its own

    // A second object on the same connection changes rows meanwhile.
    other.ClearRow();
    other.Row().nIdTest = 4;
    EXPECT_EQ(other.AddNewRow(), DBERR_SUCCESS);

    EXPECT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->Row().nIdTest, 2);
    EXPECT_EQ(table_->EndFetch(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table_->EndFetch(), DBERR_SUCCESS);
}

TEST_P(BaseTableTest, AFetchEndsWithItsLastRowAndCanStartAgain)
{
    EXPECT_EQ(table_->GetAllRows(0), DBERR_NO_MORE_ROWS);
    EXPECT_FALSE(table_->HasOpenStatement());
    table_->ClearRow();
    table_->Row().nIdTest = 7;
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetAllRows(0), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_FALSE(table_->HasOpenStatement());
    EXPECT_EQ(table_->GetAllRows(0), DBERR_SUCCESS);
}

TEST_P(BaseTableTest, NullColumnsReadAsTheClearedRow)
{
    ASSERT_TRUE(RunSql("INSERT INTO " + tableName_ + " (nIdTest) VALUES (9)"));
    ASSERT_EQ(table_->GetRow(9), DBERR_SUCCESS);
    EXPECT_EQ(table_->Row().bFlag, 0);
    EXPECT_EQ(table_->Row().dDouble, 0.0);
    EXPECT_STREQ(table_->Row().strNote, "");
    EXPECT_TRUE(SameTime(table_->Row().dateWhen, TestTable::ClearedDate));
    std::int32_t length = -1;
    table_->Row().blobData.GetData(length);
    EXPECT_EQ(length, 0);
}

TEST_P(BaseTableTest, ADateRangeFromTheClearedDateSelectsEverythingUpToItsEnd)
{
    for (std::int32_t id = 1; id <= 4; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        table_->SetdateWhen(Time(2000, 1, id, 0, 0, 0), 0);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    TestTable filtered(*connection_, tableName_.c_str());
    filtered.SetdateWhen(tagTIMESTAMP_STRUCT{}, 0);
    filtered.SetdateWhen(Time(2000, 1, 3, 0, 0, 0), 1);
    std::vector<std::int32_t> ids;
    DBERR result = filtered.GetSubsetRows();
    for (; result == DBERR_SUCCESS; result = filtered.GetNextRow())
        ids.push_back(filtered.Row().nIdTest);
    EXPECT_EQ(result, DBERR_NO_MORE_ROWS);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(BaseTableTest, SubsetsSelectUpdateAndDeleteByFiltersAndSubselects)
{
    for (std::int32_t id = 1; id <= 6; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        table_->SetbFlag(std::int16_t(id % 2));
        table_->SetdDouble(10.0 - id);
        table_->SetdateWhen(Time(2000, 1, id, 0, 0, 0), 0);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    // Odd rows dated 2..5 January, newest double first: 5, 3.
    TestTable inner(*connection_, tableName_.c_str());
    inner.SetSelectSubsetColumn(TestTable::nIdTest);
    inner.SetbFlag(1);
    TestTable outer(*connection_, tableName_.c_str());
    outer.SetdateWhen(Time(2000, 1, 2, 0, 0, 0), 0);
    outer.SetdateWhen(Time(2000, 1, 5, 0, 0, 0), 1);
    outer.ExternalSubset(TestTable::nIdTest, &inner);
    outer.OrderBy(TestTable::dDouble);
    std::vector<std::int32_t> ids;
    for (DBERR r = outer.GetSubsetRows(); r == DBERR_SUCCESS; r = outer.GetNextRow())
        ids.push_back(outer.Row().nIdTest);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 3}));

    // Set bFlag 7 in the rows the outer filters select.
    TestTable values(*connection_, tableName_.c_str());
    values.SetbFlag(7);
    ASSERT_EQ(values.UpdateSubsetRows(outer), DBERR_SUCCESS);
    TestTable sevens(*connection_, tableName_.c_str());
    sevens.SetbFlag(7);
    ASSERT_EQ(sevens.DeleteSubsetRows(), DBERR_SUCCESS);
    ids.clear();
    for (DBERR r = table_->GetAllRows(1); r == DBERR_SUCCESS; r = table_->GetNextRow())
        ids.push_back(table_->Row().nIdTest);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 4, 6}));

    TestTable unfiltered(*connection_, tableName_.c_str());
    ASSERT_EQ(unfiltered.DeleteSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetAllRows(0), DBERR_NO_MORE_ROWS);
}

TEST_P(BaseTableTest, UpdateAndDeleteWorkOnTheKeyedRow)
{
    for (std::int32_t id = 1; id <= 2; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        table_->SetstrNote("before");
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    ASSERT_EQ(table_->GetRow(2), DBERR_SUCCESS);
    table_->SetstrNote("after");
    ASSERT_EQ(table_->UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetRow(1), DBERR_SUCCESS);
    EXPECT_STREQ(table_->Row().strNote, "before");
    ASSERT_EQ(table_->DeleteRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetRow(1), DBERR_NO_MORE_ROWS);
    ASSERT_EQ(table_->GetRow(2), DBERR_SUCCESS);
    EXPECT_STREQ(table_->Row().strNote, "after");
    // A row that is not there is no failure.
    table_->Row().nIdTest = 99;
    EXPECT_EQ(table_->UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->DeleteRow(), DBERR_SUCCESS);
}

TEST_P(BaseTableTest, AFailingStatementReportsTheDriverMessageAndTheStatement)
{
    table_->ClearRow();
    table_->Row().nIdTest = 1;
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->AddNewRow(), DBERR_UPDATE_FAILED); // the key is taken
    ASSERT_EQ(reporter_.errors.size(), 1u);
    EXPECT_FALSE(reporter_.errors[0].driverMessage.empty());
    EXPECT_EQ(reporter_.errors[0].statement.rfind("INSERT INTO " + tableName_ + " (", 0), 0u);
}

TEST_P(BaseTableTest, ExistsFindsTheTableRegardlessOfCase)
{
    std::string upper = tableName_;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    TestTable shouting(*connection_, upper.c_str());
    EXPECT_EQ(shouting.Exists(), 1);
    TestTable missing(*connection_, "tblNoSuchTable");
    EXPECT_EQ(missing.Exists(), 0);
}

// A SQLite file holds one set of tables; a PostgreSQL database holds a set per schema.
using ConnectionSchemaTest = BaseTableTest;

TEST_P(ConnectionSchemaTest, ExistsLooksOnlyInTheConnectionsSchema)
{
    // Another installation's (or a parallel test's) schema in the same database holds a table of
    // the name; the connection's own schema does not, until it is made there.
    const std::string other = dbtest::UniqueName("otherschema");
    const std::string name = tableName_ + "_elsewhere";
    ASSERT_TRUE(RunSql("DROP SCHEMA IF EXISTS " + other + " CASCADE"));
    ASSERT_TRUE(RunSql("CREATE SCHEMA " + other));
    ASSERT_TRUE(RunSql("CREATE TABLE " + other + "." + name + " (nId INTEGER)"));
    TestTable elsewhere(*connection_, name.c_str());
    EXPECT_EQ(elsewhere.Exists(), 0);
    ASSERT_TRUE(RunSql("CREATE TABLE " + name + " (nId INTEGER)"));
    EXPECT_EQ(elsewhere.Exists(), 1);
    ASSERT_TRUE(RunSql("DROP TABLE " + name));
    ASSERT_TRUE(RunSql("DROP SCHEMA " + other + " CASCADE"));
    EXPECT_TRUE(reporter_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionSchemaTest, ::testing::Values("PostgreSQL"), dbtest::EngineName);

TEST_P(BaseTableTest, ColumnsAreAddedAndDroppedAndTablesRenamedWithTheirRows)
{
    EXPECT_EQ(table_->AddColumn("strExtra", DBTYPE_TEXT, 64), DBERR_SUCCESS);
    EXPECT_TRUE(RunSql("UPDATE " + tableName_ + " SET strExtra = 'x'"));
    EXPECT_EQ(table_->DropColumn("strExtra"), DBERR_SUCCESS);
    EXPECT_EQ(table_->AddColumn("bad; DROP TABLE x", DBTYPE_LONG, 0), DBERR_UPDATE_FAILED);

    for (std::int32_t id = 1; id <= 3; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    const std::string newName = tableName_ + "_renamed";
    ASSERT_EQ(table_->RenameTable(newName.c_str()), DBERR_SUCCESS);
    EXPECT_EQ(table_->TableName(), newName);
    TestTable old(*connection_, tableName_.c_str());
    EXPECT_EQ(old.Exists(), 0);
    int rows = 0;
    for (DBERR r = table_->GetAllRows(0); r == DBERR_SUCCESS; r = table_->GetNextRow())
        ++rows;
    EXPECT_EQ(rows, 3);
}

TEST_P(BaseTableTest, NcAutonumberClaimsTheNextNumberAndGivesUpAfterItsTries)
{
    EXPECT_EQ(table_->Autonumber("nIdTest"), 1);
    EXPECT_EQ(table_->NcAutonumbernIdTest(), 1);
    EXPECT_EQ(table_->NcAutonumbernIdTest(), 2);
    EXPECT_EQ(table_->Autonumber("nIdTest"), 3);

    // A table that refuses every row: all tries fail quietly, the flag is as it was.
    ASSERT_TRUE(RecreateTableWithKeyCheck("nIdTest < 0"));
    reporter_.errors.clear();
    EXPECT_EQ(table_->NcAutonumbernIdTest(), 0);
    EXPECT_EQ(table_->ReportErrorsFlag(), 1);
    EXPECT_TRUE(reporter_.errors.empty());
}

// Run as a child by the test below: adds rows with NcAutonumber and lists the numbers it got.
TEST_P(BaseTableTest, AutonumberChild)
{
    const char* table = std::getenv("ROWTABLE_CHILD_TABLE");
    if (table == nullptr)
        GTEST_SKIP() << "runs only as a child of ConcurrentAutonumberLosesNothing";
    DbConnection shared(std::getenv("ROWTABLE_CHILD_CONNECT"), 1, -1, &reporter_);
    TestTable mine(shared, table);
    const std::filesystem::path start = platform::WritableRoot() / "autonumber-start";
    while (!std::filesystem::exists(start))
        std::this_thread::yield();
    std::ofstream out(std::getenv("ROWTABLE_CHILD_OUTPUT"));
    for (int i = 0; i < 100; ++i) {
        std::int32_t number = mine.NcAutonumbernIdTest();
        ASSERT_NE(number, 0);
        out << number << "\n";
    }
}

TEST_P(BaseTableTest, ConcurrentAutonumberLosesNothing)
{
    if (std::getenv("ROWTABLE_CHILD_TABLE") != nullptr)
        GTEST_SKIP();
    const std::filesystem::path root = platform::WritableRoot();
    std::filesystem::remove(root / "autonumber-start");
    const std::string filter = std::string("--gtest_filter=*/BaseTableTest.AutonumberChild/") + GetParam();
    std::vector<platform::ChildProcess> children;
    for (int child = 0; child < 2; ++child) {
        platform::SpawnOptions options;
        options.environment = {{"VAZ_TEST_CHILD", "1"},
                               {"ROWTABLE_CHILD_TABLE", tableName_},
                               {"ROWTABLE_CHILD_CONNECT", connectString_},
                               {"ROWTABLE_CHILD_OUTPUT", (root / ("numbers" + std::to_string(child))).string()}};
        auto process = platform::Spawn(std::filesystem::read_symlink("/proc/self/exe"), {filter}, options);
        ASSERT_TRUE(process);
        children.push_back(std::move(*process));
    }
    std::ofstream(root / "autonumber-start").put('\n');
    for (auto& child : children) {
        child.WaitForExit();
        DWORD code = 1;
        ASSERT_TRUE(child.GetExitCode(code));
        EXPECT_EQ(code, 0u);
    }
    std::set<std::int32_t> claimed;
    for (int child = 0; child < 2; ++child) {
        std::ifstream in(root / ("numbers" + std::to_string(child)));
        for (std::int32_t number; in >> number;)
            EXPECT_TRUE(claimed.insert(number).second) << number << " claimed twice";
    }
    EXPECT_EQ(claimed.size(), 200u);
    EXPECT_EQ(StoredNumbers(*table_), claimed);
}

// The test's connect string; on PostgreSQL the driver is told to leave a failed statement's
// transaction as the server leaves it, aborted, instead of undoing the statement alone: key
// reservations must not lean on the driver's own statement-level rollback, which a configured
// data source may turn off.
std::string WithoutDriverRollback(const std::string& connectString, bool onPostgres)
{
    if (!onPostgres)
        return connectString;
    auto text = ConnectString::Parse(connectString);
    text->Set("Protocol", "7.4-0");
    return text->Text();
}

TEST_P(BaseTableTest, NcAutonumberInsideASaveGoesOnPastARefusedNumber)
{
    ASSERT_TRUE(RecreateTableWithKeyCheck("nIdTest <> 2"));
    {
        DbConnection saving(WithoutDriverRollback(connectString_, OnPostgres()).c_str(), 1, -1, &reporter_);
        ASSERT_TRUE(saving.IsOpen());
        TestTable table(saving, tableName_.c_str());
        SaveTransaction save(saving.ConnectionHandle());
        EXPECT_EQ(table.NcAutonumbernIdTest(), 1);
        // 2 is refused; the failed try must not take the save's other work with it.
        EXPECT_EQ(table.NcAutonumbernIdTest(), 3);
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_EQ(StoredNumbers(*table_), (std::set<std::int32_t>{1, 3}));
}

ON_EACH_ENGINE(BaseTableTest);

// Two processes' saves that reserve a key at the same moment. Only PostgreSQL lets both write at
// once (SQLite lets one writer in at a time, the other waits before it reads the largest key).
using CompetingAutonumberTest = EngineTest;

// Waits until a session of the test cluster waits for a lock in a statement on the table; false
// when none does within a minute.
bool SomeoneWaitsForALock(DbConnection& observer, const std::string& table)
{
    const std::string query = "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                              "datname = current_database() AND query LIKE '%" + table + "%'";
    for (int poll = 0; poll < 6000; ++poll) {
        const auto rows = dbtest::Rows(observer, query);
        if (!rows.empty() && rows.front() != "0")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_P(CompetingAutonumberTest, BothReservationsInsideSavesSucceed)
{
    table_->SetPrimaryKey(10);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    const std::string connectString = WithoutDriverRollback(connectString_, true);
    DbConnection first(connectString.c_str(), 1, -1, &reporter_);
    ASSERT_TRUE(first.IsOpen());
    TestTable firstTable(first, tableName_.c_str());
    SaveTransaction firstSave(first.ConnectionHandle());
    ASSERT_EQ(firstTable.NcAutonumbernIdTest(), 11);

    // The second save writes a row of its own, then reads the same largest key and tries the same
    // number: that try waits for the first save's row and fails once the first save commits. The
    // save goes on with the next number and keeps its earlier row.
    std::int32_t secondNumber = -1;
    bool secondCommitted = false;
    dbtest::RecordingReporter secondReporter;
    std::thread second([&] {
        DbConnection connection(connectString.c_str(), 1, -1, &secondReporter);
        TestTable table(connection, tableName_.c_str());
        SaveTransaction save(connection.ConnectionHandle());
        table.SetPrimaryKey(5);
        if (table.AddNewRow() != DBERR_SUCCESS)
            return;
        secondNumber = table.NcAutonumbernIdTest();
        secondCommitted = save.Commit();
    });
    EXPECT_TRUE(SomeoneWaitsForALock(*connection_, tableName_));
    EXPECT_TRUE(firstSave.Commit());
    second.join();

    EXPECT_EQ(secondNumber, 12);
    EXPECT_TRUE(secondCommitted);
    EXPECT_TRUE(secondReporter.errors.empty());
    EXPECT_EQ(StoredNumbers(*table_), (std::set<std::int32_t>{5, 10, 11, 12}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CompetingAutonumberTest, ::testing::Values("PostgreSQL"), dbtest::EngineName);

BaseTable* AllocateNothing(void*, int flag)
{
    return flag == 42 ? nullptr : reinterpret_cast<BaseTable*>(0x1);
}

TEST(TableRegistryTest, KeepsEveryRegistrationInOrder)
{
    // Well past the 128 classes that once filled the registry.
    static const char first[] = "rowtest";
    static const char last[] = "rowtest-last";
    std::vector<const char*> earlier;
    for (int i = 0; i < BaseTable::NumAllocFunctions(); ++i)
        earlier.push_back(BaseTable::AllocName(i));
    const int before = BaseTable::NumAllocFunctions();
    for (int i = 0; i < 299; ++i)
        BaseTable::AddAllocFunction(AllocateNothing, first);
    BaseTable::AddAllocFunction(AllocateNothing, last);

    ASSERT_EQ(BaseTable::NumAllocFunctions(), before + 300);
    for (int i = 0; i < before; ++i)
        EXPECT_EQ(BaseTable::AllocName(i), earlier[std::size_t(i)]);
    EXPECT_EQ(BaseTable::AllocName(before + 128), first); // the pointer itself
    EXPECT_EQ(BaseTable::AllocName(before + 299), last);
    EXPECT_EQ(BaseTable::AllocFunction(before + 299, nullptr, 42), nullptr);
    EXPECT_EQ(BaseTable::AllocFunction(before + 299, nullptr, 0), reinterpret_cast<BaseTable*>(0x1));
    EXPECT_EQ(BaseTable::AllocName(before + 300), nullptr);
    EXPECT_EQ(BaseTable::AllocFunction(before + 300, nullptr, 0), nullptr);
}

} // namespace
