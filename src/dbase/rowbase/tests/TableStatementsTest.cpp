#include "dbase/rowbase/TableStatements.h"

#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/SqlLiterals.h"

namespace {

// One row of the test table, turned into the pieces its class supplies.
struct SampleRow {
    std::int32_t id = 5;
    std::int16_t flag = 1;
    float single = 0.5f;
    double dbl = 2.25;
    const char* note = "it's";
    tagTIMESTAMP_STRUCT when = {1998, 7, 4, 9, 5, 0, 123};
};

const char* const columns = "nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen";

// The select list of the same columns, as a table class builds it through the dialect.
std::string SelectList(const DbDialect& dialect)
{
    const std::pair<const char*, DBDATATYPE> typed[] = {
        {"nIdTest", DBTYPE_LONG}, {"bFlag", DBTYPE_SHORT},  {"fSingle", DBTYPE_FLOAT},
        {"dDouble", DBTYPE_DOUBLE}, {"strNote", DBTYPE_TEXT}, {"dateWhen", DBTYPE_DATETIME}};
    std::string list;
    for (const auto& [name, type] : typed)
        list += (list.empty() ? "" : ", ") + dialect.SelectColumn(name, type);
    return list;
}

std::map<std::string, SqlText> Statements(const DbDialect& dialect)
{
    SampleRow row;
    SqlText values = "(" + SqlLongValue(row.id) + ", " + SqlShortValue(row.flag) + ", " + SqlFloatValue(row.single) +
                     ", " + SqlDoubleValue(row.dbl) + ", " + SqlTextValue(row.note) + ", " +
                     SqlDateTimeValue(dialect, row.when) + ")";
    SqlText set = "bFlag = " + SqlShortValue(row.flag) + ", fSingle = " + SqlFloatValue(row.single) +
                  ", dDouble = " + SqlDoubleValue(row.dbl) + ", strNote = " + SqlTextValue(row.note) +
                  ", dateWhen = " + SqlDateTimeValue(dialect, row.when);
    SqlText key = " WHERE nIdTest = " + SqlLongValue(row.id);
    SqlText filters = " WHERE " + SqlFilter("bFlag", row.flag) + " AND " + SqlFilter("fSingle", row.single) +
                      " AND " + SqlFilter("strNote", row.note) + " AND " +
                      SqlFilter(dialect, "dateWhen", row.when, row.when);
    static const unsigned char bytes[] = {1, 2, 3};

    std::map<std::string, SqlText> statements;
    const std::string selectList = SelectList(dialect);
    statements["select all"] = SelectAllRowsSql(selectList, "tblRowTest", nullptr, true, "nIdTest");
    statements["select subset"] =
        SelectSubsetRowsSql(selectList, "tblRowTest", filters, nullptr, SqlText(" ORDER BY dDouble, nIdTest"));
    statements["insert"] = InsertRowSql("tblRowTest", columns, "", values);
    statements["update"] = UpdateRowsSql("tblRowTest", set, key);
    statements["delete"] = DeleteRowsSql("tblRowTest", key);
    statements["max"] = SelectMaxSql("nIdTest", "tblRowTest");
    statements["blob write"] = UpdateBlobInColumnSql("tblRowTest", "blobData", SqlBytes{bytes, 3}, key);
    statements["blob read"] = SelectColumnSql("tblRowTest", "blobData", key);
    return statements;
}

struct Golden {
    DBNAME kind;
    const char* form;
    const char* text;
};

const Golden goldenTexts[] = {
    {DBNAME_SQLSERVER, "select all",
     "SELECT nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen FROM tblRowTest ORDER BY nIdTest"},
    {DBNAME_SQLSERVER, "select subset",
     "SELECT nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen FROM tblRowTest WHERE bFlag = 1 AND "
     "fSingle = 0.500000 AND strNote = 'it''s' AND dateWhen >= '7-4-1998  9:05:00' AND dateWhen <= "
     "'7-4-1998  9:05:00' ORDER BY dDouble, nIdTest"},
    {DBNAME_SQLSERVER, "insert",
     "INSERT INTO tblRowTest (nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen) VALUES (5, 1, "
     "5.00000000e-01, 2.2500000000000000e+00, 'it''s', '7-4-1998  9:05:00')"},
    {DBNAME_SQLSERVER, "update",
     "UPDATE tblRowTest SET bFlag = 1, fSingle = 5.00000000e-01, dDouble = 2.2500000000000000e+00, "
     "strNote = 'it''s', dateWhen = '7-4-1998  9:05:00' WHERE nIdTest = 5"},
    {DBNAME_SQLSERVER, "delete", "DELETE FROM tblRowTest WHERE nIdTest = 5"},
    {DBNAME_SQLSERVER, "max", "SELECT MAX(nIdTest) FROM tblRowTest"},
    {DBNAME_SQLSERVER, "blob write", "UPDATE tblRowTest SET blobData = ?  WHERE nIdTest = 5"},
    {DBNAME_SQLSERVER, "blob read", "SELECT blobData FROM tblRowTest WHERE nIdTest = 5"},

    {DBNAME_ACCESS, "select subset",
     "SELECT nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen FROM tblRowTest WHERE bFlag = 1 AND "
     "fSingle = 0.500000 AND strNote = 'it''s' AND dateWhen >= #7-4-1998  9:05:00# AND dateWhen <= "
     "#7-4-1998  9:05:00# ORDER BY dDouble, nIdTest"},
    {DBNAME_ACCESS, "insert",
     "INSERT INTO tblRowTest (nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen) VALUES (5, 1, "
     "5.00000000e-01, 2.2500000000000000e+00, 'it''s', #7-4-1998  9:05:00#)"},
    {DBNAME_ACCESS, "update",
     "UPDATE tblRowTest SET bFlag = 1, fSingle = 5.00000000e-01, dDouble = 2.2500000000000000e+00, "
     "strNote = 'it''s', dateWhen = #7-4-1998  9:05:00# WHERE nIdTest = 5"},
    {DBNAME_ACCESS, "delete", "DELETE FROM tblRowTest WHERE nIdTest = 5"},
    {DBNAME_ACCESS, "max", "SELECT MAX(nIdTest) FROM tblRowTest"},
    {DBNAME_ACCESS, "blob write", "UPDATE tblRowTest SET blobData = ?  WHERE nIdTest = 5"},

    // SQLite reads singles and doubles as full-precision text; filters and order use the column.
    {DBNAME_SQLITE, "select all",
     "SELECT nIdTest, bFlag, CASE WHEN fSingle IS NULL THEN NULL ELSE printf('%!.20e', fSingle) END, "
     "CASE WHEN dDouble IS NULL THEN NULL ELSE printf('%!.20e', dDouble) END, strNote, dateWhen "
     "FROM tblRowTest ORDER BY nIdTest"},
    {DBNAME_SQLITE, "select subset",
     "SELECT nIdTest, bFlag, CASE WHEN fSingle IS NULL THEN NULL ELSE printf('%!.20e', fSingle) END, "
     "CASE WHEN dDouble IS NULL THEN NULL ELSE printf('%!.20e', dDouble) END, strNote, dateWhen "
     "FROM tblRowTest WHERE bFlag = ? AND fSingle = ? AND strNote = ? AND dateWhen >= ? AND dateWhen <= ? "
     "ORDER BY dDouble, nIdTest"},
    {DBNAME_SQLITE, "insert",
     "INSERT INTO tblRowTest (nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen) VALUES (?, ?, ?, ?, ?, ?)"},
    {DBNAME_SQLITE, "update",
     "UPDATE tblRowTest SET bFlag = ?, fSingle = ?, dDouble = ?, strNote = ?, dateWhen = ? WHERE nIdTest = ?"},
    {DBNAME_SQLITE, "delete", "DELETE FROM tblRowTest WHERE nIdTest = ?"},
    {DBNAME_SQLITE, "max", "SELECT MAX(nIdTest) FROM tblRowTest"},
    {DBNAME_SQLITE, "blob write", "UPDATE tblRowTest SET blobData = ?  WHERE nIdTest = ?"},
    {DBNAME_SQLITE, "blob read", "SELECT blobData FROM tblRowTest WHERE nIdTest = ?"},

    {DBNAME_POSTGRESQL, "select all",
     "SELECT nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen FROM tblRowTest ORDER BY nIdTest"},
    {DBNAME_POSTGRESQL, "insert",
     "INSERT INTO tblRowTest (nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen) VALUES (?, ?, ?, ?, ?, ?)"},
    {DBNAME_POSTGRESQL, "update",
     "UPDATE tblRowTest SET bFlag = ?, fSingle = ?, dDouble = ?, strNote = ?, dateWhen = ? WHERE nIdTest = ?"},
    {DBNAME_POSTGRESQL, "blob write", "UPDATE tblRowTest SET blobData = ?  WHERE nIdTest = ?"},
};

// The text a connection of the kind runs.
const std::string& RunText(const SqlText& sql, const DbDialect& dialect)
{
    bool bound = dialect.kind == DBNAME_SQLITE || dialect.kind == DBNAME_POSTGRESQL;
    return bound ? sql.BoundText() : sql.Text();
}

TEST(TableStatementsTest, EveryRowStatementFormHasItsGoldenTextPerKind)
{
    for (const Golden& golden : goldenTexts) {
        const DbDialect& dialect = DbDialectFor(golden.kind);
        auto statements = Statements(dialect);
        ASSERT_TRUE(statements.count(golden.form)) << golden.form;
        EXPECT_EQ(RunText(statements.at(golden.form), dialect), golden.text)
            << dialect.displayName << " " << golden.form;
    }
}

TEST(TableStatementsTest, TheLiteralFormOfTheBindingKindsWritesIsoDates)
{
    auto statements = Statements(DbDialectFor(DBNAME_POSTGRESQL));
    EXPECT_EQ(statements.at("insert").Text(),
              "INSERT INTO tblRowTest (nIdTest, bFlag, fSingle, dDouble, strNote, dateWhen) VALUES (5, 1, "
              "5.00000000e-01, 2.2500000000000000e+00, 'it''s', '1998-07-04 09:05:00')");
}

TEST(TableStatementsTest, BoundValuesFollowTheirMarkersInOrder)
{
    auto statements = Statements(DbDialectFor(DBNAME_SQLITE));
    const SqlText& update = statements.at("update");
    ASSERT_EQ(update.BoundValues().size(), 6u);
    EXPECT_EQ(std::get<std::int16_t>(update.BoundValues()[0]), 1);
    EXPECT_EQ(std::get<float>(update.BoundValues()[1]), 0.5f);
    EXPECT_EQ(std::get<double>(update.BoundValues()[2]), 2.25);
    EXPECT_EQ(std::get<std::string>(update.BoundValues()[3]), "it's"); // the text itself, not quoted
    const auto& when = std::get<tagTIMESTAMP_STRUCT>(update.BoundValues()[4]);
    EXPECT_EQ(when.year, 1998);
    EXPECT_EQ(when.fraction, 0u); // the literal never writes the fraction either
    EXPECT_EQ(std::get<std::int32_t>(update.BoundValues()[5]), 5);

    // The blob bytes come first: their marker stands before the key's.
    const SqlText& blob = statements.at("blob write");
    ASSERT_EQ(blob.BoundValues().size(), 2u);
    EXPECT_EQ(std::get<SqlBytes>(blob.BoundValues()[0]).length, 3);
    EXPECT_EQ(std::get<std::int32_t>(blob.BoundValues()[1]), 5);
    // The kinds of old bind only the bytes.
    EXPECT_EQ(blob.TextParameters().size(), 1u);
}

TEST(TableStatementsTest, CreateTableHasItsGoldenTextPerKind)
{
    struct Case {
        DBNAME kind;
        const char* text;
    } cases[] = {
        {DBNAME_SQLSERVER, "CREATE TABLE tblRowTest (nIdTest INT, strNote CHAR(400), dateWhen DATETIME, blobData "
                           "IMAGE DEFAULT '',  PRIMARY KEY (nIdTest))"},
        {DBNAME_ACCESS, "CREATE TABLE tblRowTest (nIdTest LONG, strNote CHAR(400), dateWhen DATETIME, blobData "
                        "LONGBINARY,  CONSTRAINT tblRowTestconstraint PRIMARY KEY (nIdTest))"},
        {DBNAME_SQLITE, "CREATE TABLE tblRowTest (nIdTest INTEGER, strNote VARCHAR(400), dateWhen TIMESTAMP, "
                        "blobData BLOB,  PRIMARY KEY (nIdTest))"},
        {DBNAME_POSTGRESQL, "CREATE TABLE tblRowTest (nIdTest INTEGER, strNote VARCHAR(400), dateWhen TIMESTAMP, "
                            "blobData BYTEA,  PRIMARY KEY (nIdTest))"},
    };
    for (const Case& c : cases) {
        const DbDialect& dialect = DbDialectFor(c.kind);
        const ColumnDefinition definitions[] = {
            DefineColumn(dialect, "nIdTest", DBTYPE_LONG, 0), DefineColumn(dialect, "strNote", DBTYPE_TEXT, 400),
            DefineColumn(dialect, "dateWhen", DBTYPE_DATETIME, 0), DefineColumn(dialect, "blobData", DBTYPE_BLOB, 0)};
        EXPECT_EQ(CreateTableSql(dialect, "tblRowTest", definitions, "tblRowTest", "nIdTest", 0, 0), c.text)
            << dialect.displayName;
    }
}

TEST(TableStatementsTest, CreateTableWritesTheStorageClauseForAnInitialSize)
{
    const DbDialect& dialect = DbDialectFor(DBNAME_SQLSERVER);
    const ColumnDefinition definitions[] = {DefineColumn(dialect, "nIdfObHeader", DBTYPE_LONG, 0),
                                            DefineColumn(dialect, "nIdObjTable", DBTYPE_LONG, 0)};
    EXPECT_EQ(CreateTableSql(dialect, "tblObjTable", definitions, "tblObjTable", "nIdfObHeader, nIdObjTable", 0, 0),
              "CREATE TABLE tblObjTable (nIdfObHeader INT, nIdObjTable INT,  PRIMARY KEY (nIdfObHeader, nIdObjTable))");
    EXPECT_EQ(CreateTableSql(dialect, "tblObjTable", definitions, "tblObjTable", "nIdfObHeader, nIdObjTable", 1024, 512),
              "CREATE TABLE tblObjTable (nIdfObHeader INT, nIdObjTable INT,  PRIMARY KEY (nIdfObHeader, nIdObjTable)) "
              "STORAGE(INITIAL 1024K NEXT 512K PCTINCREASE 0)");
}

TEST(TableStatementsTest, CreateIndexLeavesAnExistingIndexWhereTheEngineCanTell)
{
    const std::string columns[] = {"strObName", "nIdfCOM_Type"};
    struct Case {
        DBNAME kind;
        bool unique;
        const char* text;
    } cases[] = {
        {DBNAME_SQLITE, false, "CREATE INDEX IF NOT EXISTS ixName ON tblObHeader (strObName, nIdfCOM_Type)"},
        {DBNAME_POSTGRESQL, true, "CREATE UNIQUE INDEX IF NOT EXISTS ixName ON tblObHeader (strObName, nIdfCOM_Type)"},
        {DBNAME_SQLSERVER, false, "CREATE INDEX ixName ON tblObHeader (strObName, nIdfCOM_Type)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateIndexSql(DbDialectFor(c.kind), "ixName", "tblObHeader", c.unique, columns), c.text) << c.kind;
}

TEST(TableStatementsTest, AlterDropAndRenameHaveTheirGoldenTextPerKind)
{
    struct Case {
        DBNAME kind;
        const char* addText;
        const char* addLong;
        const char* rename; // empty: the rows are copied into a new table
    } cases[] = {
        {DBNAME_SQLSERVER, "ALTER TABLE tblX ADD strNote CHAR(64)", "ALTER TABLE tblX ADD nCount INT", ""},
        {DBNAME_ACCESS, "ALTER TABLE tblX ADD strNote CHAR(64)", "ALTER TABLE tblX ADD nCount LONG", ""},
        {DBNAME_SQLITE, "ALTER TABLE tblX ADD strNote VARCHAR(64)", "ALTER TABLE tblX ADD nCount INTEGER",
         "ALTER TABLE tblX RENAME TO tblY"},
        {DBNAME_POSTGRESQL, "ALTER TABLE tblX ADD strNote VARCHAR(64)", "ALTER TABLE tblX ADD nCount INTEGER",
         "ALTER TABLE tblX RENAME TO tblY"},
    };
    for (const Case& c : cases) {
        const DbDialect& dialect = DbDialectFor(c.kind);
        EXPECT_EQ(dialect.AddColumnSql("tblX", "strNote", DBTYPE_TEXT, 64), c.addText);
        EXPECT_EQ(dialect.AddColumnSql("tblX", "nCount", DBTYPE_LONG, 64), c.addLong);
        EXPECT_EQ(dialect.DropColumnSql("tblX", "nCount"), "ALTER TABLE tblX DROP nCount");
        EXPECT_EQ(dialect.DropTableSql("tblX"), "DROP TABLE tblX");
        EXPECT_EQ(dialect.RenameTableSql("tblX", "tblY"), c.rename);
    }
}

TEST(TableStatementsTest, BlobTableStatementsKeepTheirTexts)
{
    EXPECT_EQ(CreateBlobTableSql(DbDialectFor(DBNAME_ORACLE), "BlobTable", 0, 0),
              "CREATE TABLE BlobTable (BlobID NUMBER(10,0), SeqNo NUMBER(10,0), BlobSize NUMBER(10,0), BlobData "
              "LONG RAW,  PRIMARY KEY (BlobID, SeqNo))");
    EXPECT_EQ(CreateBlobTableSql(DbDialectFor(DBNAME_GENERIC), "BlobTable", 0, 0),
              "CREATE TABLE BlobTable (BlobID INTEGER, SeqNo INTEGER, BlobSize INTEGER, BlobData CHAR(255),  "
              "PRIMARY KEY (BlobID, SeqNo))");
    EXPECT_EQ(MaxBlobIdSql().Text(), "SELECT MAX(BlobID) FROM BlobTable");
    EXPECT_EQ(ReserveBlobIdSql(7).Text(), "INSERT INTO BlobTable (BlobID, SeqNo, BlobSize) VALUES (7, 0, 0)");
    EXPECT_EQ(DeleteLaterChunksSql(7).Text(), "DELETE FROM BlobTable WHERE BlobID = 7 AND NOT SeqNo = 0");
    EXPECT_EQ(DeleteBlobSql(7).Text(), "DELETE FROM BlobTable WHERE BlobID = 7");
    EXPECT_EQ(SelectBlobSizeSql(7).Text(), "SELECT BlobSize FROM BlobTable WHERE BlobID = 7");
    EXPECT_EQ(SelectChunksSql(7).Text(), "SELECT BlobData FROM BlobTable WHERE BlobID = 7 ORDER BY SeqNo");
    SqlValue chunk = std::string("AAAAAAADzk0");
    EXPECT_EQ(UpdateFirstChunkSql(5000, 7, chunk).Text(),
              "UPDATE BlobTable SET SeqNo = 0, BlobSize = 5000, BlobData = ? WHERE BlobID = 7");
    EXPECT_EQ(InsertChunkSql(7, 2, 5000, chunk).Text(),
              "INSERT INTO BlobTable (BlobID, SeqNo, BlobSize, BlobData) VALUES (7, 2, 5000, ?)");
    EXPECT_EQ(UpdateBlobIdSql("tblObHeader", "blobNonKeyData", 17, SqlText(" WHERE nIdObHeader = 5")).Text(),
              "UPDATE tblObHeader SET blobNonKeyData = 17  WHERE nIdObHeader = 5");
}

} // namespace
