#include "dbase/rowbase/SqlText.h"

#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/SqlLiterals.h"

namespace {

// Reaches the protected static helpers of the table base class.
struct TableHelpers : BaseTable {
    using BaseTable::RightTrim;
};

TEST(SqlTextTest, PiecesJoinInBothFormsWithTheirValuesInOrder)
{
    SqlText sql("SELECT a FROM t WHERE ");
    sql += SqlFilter("a", std::int32_t(17));
    sql += " AND " + SqlFilter("b", "x'; DROP TABLE t; --");
    EXPECT_EQ(sql.Text(), "SELECT a FROM t WHERE a = 17 AND b = 'x''; DROP TABLE t; --'");
    EXPECT_EQ(sql.BoundText(), "SELECT a FROM t WHERE a = ? AND b = ?");
    ASSERT_EQ(sql.BoundValues().size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(sql.BoundValues()[0]), 17);
    EXPECT_EQ(std::get<std::string>(sql.BoundValues()[1]), "x'; DROP TABLE t; --");
    EXPECT_TRUE(sql.TextParameters().empty());
}

TEST(SqlTextTest, DoubleQuoteDoublesQuotesAndCutsLongTextsWithoutSplitting)
{
    EXPECT_EQ(DoubleQuote("it's"), "it''s");
    EXPECT_EQ(DoubleQuote(std::string(400, 'a')), std::string(383, 'a'));
    std::string quoteAtTheEdge = std::string(382, 'a') + "'bbb";
    EXPECT_EQ(DoubleQuote(quoteAtTheEdge), std::string(382, 'a') + "''");
    // A two-byte character that would start at byte 382 is taken whole: 384 bytes.
    std::string umlauts = std::string(382, 'a') + "\xC3\xA4\xC3\xA4";
    EXPECT_EQ(DoubleQuote(umlauts), std::string(382, 'a') + "\xC3\xA4");
    EXPECT_EQ(DoubleQuote(""), "");
}

TEST(SqlTextTest, DatesHaveEachKindsLiteral)
{
    const tagTIMESTAMP_STRUCT when = {1998, 7, 4, 9, 5, 0, 0};
    struct Case {
        DBNAME kind;
        const char* literal;
    } cases[] = {
        {DBNAME_ACCESS, "#7-4-1998  9:05:00#"},
        {DBNAME_SQLSERVER, "'7-4-1998  9:05:00'"},
        {DBNAME_ORACLE, "{ts '1998-07-04 09:05:00'}"},
        {DBNAME_GENERIC, "{ts '7-4-1998  9:05:00'}"},
        {DBNAME_SQLITE, "'1998-07-04 09:05:00'"},
        {DBNAME_POSTGRESQL, "'1998-07-04 09:05:00'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlDateTimeValue(DbDialectFor(c.kind), when).Text(), c.literal) << c.kind;
}

TEST(SqlTextTest, FiltersHaveTheirFormats)
{
    EXPECT_EQ(SqlFilter("nIdProject", std::int32_t(17)).Text(), "nIdProject = 17");
    EXPECT_EQ(SqlFilter("bFlag", std::int16_t(-3)).Text(), "bFlag = -3");
    EXPECT_EQ(SqlFilter("fValue", 0.5f).Text(), "fValue = 0.500000");
    EXPECT_EQ(SqlFilter("dValue", 1.0 / 3).Text(), "dValue = 0.333333");
    EXPECT_EQ(SqlFilter("strName", "O'Neil").Text(), "strName = 'O''Neil'");
    const tagTIMESTAMP_STRUCT from = {2001, 2, 3, 14, 5, 6, 0}, to = {2001, 2, 4, 0, 0, 0, 0};
    EXPECT_EQ(SqlFilter(DbDialectFor(DBNAME_SQLSERVER), "dateRun", from, to).Text(),
              "dateRun >= '2-3-2001 14:05:06' AND dateRun <= '2-4-2001  0:00:00'");
    EXPECT_EQ(SqlFilter(DbDialectFor(DBNAME_SQLITE), "dateRun", from, to).BoundText(), "dateRun >= ? AND dateRun <= ?");
}

TEST(SqlTextTest, ARangeFromTheClearedDateStartsAtTheEnginesEarliestDate)
{
    const tagTIMESTAMP_STRUCT cleared = {};
    const tagTIMESTAMP_STRUCT to = {2001, 2, 3, 4, 5, 6, 0};
    // PostgreSQL refuses the year 0: its range starts on 1 January of the year 1.
    EXPECT_EQ(SqlFilter(DbDialectFor(DBNAME_POSTGRESQL), "dateRun", cleared, to).Text(),
              "dateRun >= '0001-01-01 00:00:00' AND dateRun <= '2001-02-03 04:05:06'");
    const auto bound = SqlFilter(DbDialectFor(DBNAME_POSTGRESQL), "dateRun", cleared, to).BoundValues();
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(std::get<tagTIMESTAMP_STRUCT>(bound[0]).year, 1);
    // The engines that take the cleared date keep it, and only a cleared start is moved.
    EXPECT_EQ(SqlFilter(DbDialectFor(DBNAME_SQLSERVER), "dateRun", cleared, to).Text(),
              "dateRun >= '0-0-0  0:00:00' AND dateRun <= '2-3-2001  4:05:06'");
    EXPECT_EQ(SqlFilter(DbDialectFor(DBNAME_POSTGRESQL), "dateRun", to, to).Text(),
              "dateRun >= '2001-02-03 04:05:06' AND dateRun <= '2001-02-03 04:05:06'");
}

TEST(SqlTextTest, RowValuesUseExponentForms)
{
    EXPECT_EQ(SqlFloatValue(-1e37f).Text(), "-9.99999993e+36");
    EXPECT_EQ(SqlDoubleValue(0.1).Text(), "1.0000000000000001e-01");
    EXPECT_EQ(SqlTextValue("").Text(), "''");
    // A long text is cut in the literal but bound whole.
    SqlText note = SqlTextValue(std::string(400, 'q'));
    EXPECT_EQ(note.Text().size(), 385u);
    EXPECT_EQ(std::get<std::string>(note.BoundValues()[0]).size(), 400u);
}

TEST(SqlTextTest, RightTrimRemovesTrailingBlanksOnly)
{
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {{"abc  ", "abc"}, {"   ", ""}, {"a b", "a b"}, {"tab\t", "tab\t"}, {"", ""}};
    for (const Case& c : cases) {
        std::string buffer = c.text;
        TableHelpers::RightTrim(buffer.data());
        EXPECT_STREQ(buffer.c_str(), c.trimmed);
    }
}

TEST(SqlTextTest, GetTypeGivesEachKindsTypeNames)
{
    EXPECT_STREQ(BaseTable::GetType(DBNAME_ORACLE, DBTYPE_BLOB), "NUMBER(10,0)");
    EXPECT_STREQ(BaseTable::GetType(DBNAME_ORACLE, DBTYPE_LONG), "NUMBER(10,0)");
    EXPECT_STREQ(BaseTable::GetType(DBNAME_SQLSERVER, DBTYPE_BLOB), "IMAGE DEFAULT ''");
    for (int kind = 0; kind <= DBNAME_GENERIC; ++kind)
        EXPECT_STREQ(BaseTable::GetType(DBNAME(kind), DBTYPE_TEXT), "CHAR");
}

} // namespace
