#include "dbase/rowbase/DbDialect.h"

#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

namespace {

// Every type name of every kind, in DBDATATYPE order.
TEST(DbDialectTest, TypeNamesPerKind)
{
    const std::vector<std::vector<std::string>> expected = {
        {"SHORT", "LONG", "SINGLE", "DOUBLE", "CHAR", "DATETIME", "LONGBINARY"},
        {"SMALLINT", "INT", "REAL", "FLOAT", "CHAR", "DATETIME", "IMAGE DEFAULT ''"},
        {"SMALLINT", "INT", "SINGLE", "FLOAT", "CHAR", "DATETIME", "TEXT"},
        {"SMALLINT", "INT", "SINGLE", "FLOAT", "CHAR", "DATETIME", "TEXT"},
        {"NUMBER(5,0)", "NUMBER(10,0)", "REAL", "DOUBLE PRECISION", "CHAR", "DATE", "NUMBER(10,0)"},
        {"SMALLINT", "INTEGER", "SINGLE", "DOUBLE", "CHAR", "DATETIME", "INTEGER"},
        {"SMALLINT", "INTEGER", "REAL", "DOUBLE", "VARCHAR", "TIMESTAMP", "BLOB"},
        {"SMALLINT", "INTEGER", "REAL", "DOUBLE PRECISION", "VARCHAR", "TIMESTAMP", "BYTEA"},
    };
    for (int kind = 0; kind < DbKindCount; ++kind) {
        for (int type = 0; type < DbDataTypeCount; ++type) {
            EXPECT_EQ(DbDialectFor(DBNAME(kind)).typeNames[type], expected[kind][type])
                << "kind " << kind << " type " << type;
        }
    }
}

TEST(DbDialectTest, ColumnTypeAppendsTheWidthToTextOnly)
{
    EXPECT_EQ(DbDialectFor(DBNAME_SQLSERVER).ColumnType(DBTYPE_TEXT, 128), "CHAR(128)");
    EXPECT_EQ(DbDialectFor(DBNAME_SQLSERVER).ColumnType(DBTYPE_LONG, 64), "INT");
    EXPECT_EQ(DbDialectFor(DBNAME_SQLITE).ColumnType(DBTYPE_TEXT, 64), "VARCHAR(64)");
    EXPECT_EQ(DbDialectFor(DBNAME_POSTGRESQL).ColumnType(DBTYPE_BLOB, 0), "BYTEA");
}

// Only SQLite reads its singles and doubles through an expression; every other kind and type
// is read as the column itself, so the select lists of the original kinds keep their text.
TEST(DbDialectTest, SelectColumnWrapsOnlyTheRealsOfSqlite)
{
    for (int kind = 0; kind < DbKindCount; ++kind) {
        for (int type = 0; type < DbDataTypeCount; ++type) {
            const bool wrapped = kind == DBNAME_SQLITE && (type == DBTYPE_FLOAT || type == DBTYPE_DOUBLE);
            const std::string item = DbDialectFor(DBNAME(kind)).SelectColumn("dValue", DBDATATYPE(type));
            EXPECT_EQ(item, wrapped ? "CASE WHEN dValue IS NULL THEN NULL ELSE printf('%!.20e', dValue) END"
                                    : "dValue")
                << "kind " << kind << " type " << type;
        }
    }
}

TEST(DbDialectTest, DateTimeLiterals)
{
    const tagTIMESTAMP_STRUCT time{1998, 7, 4, 9, 5, 0, 123456};
    const tagTIMESTAMP_STRUCT end{2024, 12, 31, 23, 59, 59, 0};
    struct Case {
        DBNAME kind;
        const char* july;
        const char* december;
    };
    const Case cases[] = {
        {DBNAME_ACCESS, "#7-4-1998  9:05:00#", "#12-31-2024 23:59:59#"},
        {DBNAME_SQLSERVER, "'7-4-1998  9:05:00'", "'12-31-2024 23:59:59'"},
        {DBNAME_INFORMIX, "{ts '7-4-1998  9:05:00'}", "{ts '12-31-2024 23:59:59'}"},
        {DBNAME_SYBASE, "{ts '7-4-1998  9:05:00'}", "{ts '12-31-2024 23:59:59'}"},
        {DBNAME_ORACLE, "{ts '1998-07-04 09:05:00'}", "{ts '2024-12-31 23:59:59'}"},
        {DBNAME_GENERIC, "{ts '7-4-1998  9:05:00'}", "{ts '12-31-2024 23:59:59'}"},
        {DBNAME_SQLITE, "'1998-07-04 09:05:00'", "'2024-12-31 23:59:59'"},
        {DBNAME_POSTGRESQL, "'1998-07-04 09:05:00'", "'2024-12-31 23:59:59'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DbDialectFor(c.kind).DateTimeLiteral(time), c.july) << c.kind;
        EXPECT_EQ(DbDialectFor(c.kind).DateTimeLiteral(end), c.december) << c.kind;
    }
}

// The schema statements of the four engines the suite meets: SQL Server, Access, SQLite, PostgreSQL.
TEST(DbDialectTest, SchemaStatementsPerKind)
{
    struct Case {
        DBNAME kind;
        const char* addText;
        const char* addLong;
        const char* dropColumn;
        const char* dropTable;
        const char* rename;
    };
    const Case cases[] = {
        {DBNAME_SQLSERVER, "ALTER TABLE tblX ADD strNote CHAR(64)", "ALTER TABLE tblX ADD nCount INT",
         "ALTER TABLE tblX DROP strNote", "DROP TABLE tblX", ""},
        {DBNAME_ACCESS, "ALTER TABLE tblX ADD strNote CHAR(64)", "ALTER TABLE tblX ADD nCount LONG",
         "ALTER TABLE tblX DROP strNote", "DROP TABLE tblX", ""},
        {DBNAME_ORACLE, "ALTER TABLE tblX ADD strNote CHAR(64)", "ALTER TABLE tblX ADD nCount NUMBER(10,0)",
         "ALTER TABLE tblX DROP strNote", "DROP TABLE tblX", "RENAME tblX TO tblY"},
        {DBNAME_SQLITE, "ALTER TABLE tblX ADD strNote VARCHAR(64)", "ALTER TABLE tblX ADD nCount INTEGER",
         "ALTER TABLE tblX DROP strNote", "DROP TABLE tblX", "ALTER TABLE tblX RENAME TO tblY"},
        {DBNAME_POSTGRESQL, "ALTER TABLE tblX ADD strNote VARCHAR(64)", "ALTER TABLE tblX ADD nCount INTEGER",
         "ALTER TABLE tblX DROP strNote", "DROP TABLE tblX", "ALTER TABLE tblX RENAME TO tblY"},
    };
    for (const Case& c : cases) {
        const DbDialect& dialect = DbDialectFor(c.kind);
        EXPECT_EQ(dialect.AddColumnSql("tblX", "strNote", DBTYPE_TEXT, 64), c.addText) << c.kind;
        EXPECT_EQ(dialect.AddColumnSql("tblX", "nCount", DBTYPE_LONG, 64), c.addLong) << c.kind;
        EXPECT_EQ(dialect.DropColumnSql("tblX", "strNote"), c.dropColumn) << c.kind;
        EXPECT_EQ(dialect.DropTableSql("tblX"), c.dropTable) << c.kind;
        EXPECT_EQ(dialect.RenameTableSql("tblX", "tblY"), c.rename) << c.kind;
    }
}

TEST(DbDialectTest, BlobStoragePerKind)
{
    struct Case {
        DBNAME kind;
        long chunk;
        bool inColumn;
        bool text;
    };
    const Case cases[] = {
        {DBNAME_ACCESS, 32768, true, false},   {DBNAME_SQLSERVER, 32768, true, false},
        {DBNAME_INFORMIX, 2488, false, false}, {DBNAME_SYBASE, 254, true, false},
        {DBNAME_ORACLE, 2147483647, false, false}, {DBNAME_GENERIC, 254, false, true},
        {DBNAME_SQLITE, 32768, true, false},   {DBNAME_POSTGRESQL, 32768, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DbDialectFor(c.kind).defaultBlobChunkSize, c.chunk) << c.kind;
        EXPECT_EQ(DbDialectFor(c.kind).blobsInColumn, c.inColumn) << c.kind;
        EXPECT_EQ(DbDialectFor(c.kind).blobTextEncoding, c.text) << c.kind;
    }
}

TEST(DbDialectTest, NameRules)
{
    EXPECT_EQ(DbDialectFor(DBNAME_ORACLE).TableName("_tblObRelationshipType"), "X_tblObRelationshipType");
    EXPECT_EQ(DbDialectFor(DBNAME_ORACLE).TableName(std::string(300, 'a')).size(), 255u);
    EXPECT_EQ(DbDialectFor(DBNAME_ORACLE).TableName("_" + std::string(300, 'a')).size(), 255u);
    for (DBNAME kind : {DBNAME_ACCESS, DBNAME_SQLSERVER, DBNAME_SQLITE, DBNAME_POSTGRESQL})
        EXPECT_EQ(DbDialectFor(kind).TableName("_tblObRelationshipType"), "_tblObRelationshipType") << kind;

    const std::string longName = "nIdfAVeryLongColumnNameThatGoesOnAndOnForSeventyCharactersInTotalXYZ";
    EXPECT_EQ(DbDialectFor(DBNAME_SQLSERVER).ColumnName(longName), longName.substr(0, 30));
    EXPECT_EQ(DbDialectFor(DBNAME_ORACLE).ColumnName(longName), longName.substr(0, 30));
    EXPECT_EQ(DbDialectFor(DBNAME_ACCESS).ColumnName(longName), longName);
    EXPECT_EQ(DbDialectFor(DBNAME_SQLITE).ColumnName(longName), longName);
    EXPECT_EQ(DbDialectFor(DBNAME_POSTGRESQL).ColumnName(longName), longName.substr(0, 63));
}

TEST(DbDialectTest, PlainSqlNames)
{
    for (const char* name : {"tblObHeader", "_tblObRelationshipType", "x1", "BlobTable"})
        EXPECT_TRUE(IsPlainSqlName(name)) << name;
    for (const char* name : {"", "1tbl", "tbl x", "tbl;DROP TABLE y", "tbl\"", "t-1", "tbl'", "tbl\xc3\xa9"})
        EXPECT_FALSE(IsPlainSqlName(name)) << name;
}

TEST(DbDialectTest, KindFromDbmsName)
{
    struct Case {
        const char* name;
        DBNAME kind;
    };
    const Case cases[] = {
        {"ACCESS", DBNAME_ACCESS},
        {"Microsoft SQL Server", DBNAME_SQLSERVER},
        {"microsoft sql server", DBNAME_SQLSERVER},
        {"Informix Dynamic Server", DBNAME_INFORMIX},
        {"Sybase SQL Anywhere", DBNAME_SYBASE},
        {"SQL Server (Sybase)", DBNAME_SQLSERVER},
        {"Adaptive Server Enterprise (Sybase)", DBNAME_SYBASE},
        {"Oracle", DBNAME_ORACLE},
        {"Access via Oracle gateway", DBNAME_ACCESS},
        {"SQLite", DBNAME_SQLITE},
        {"PostgreSQL", DBNAME_POSTGRESQL},
        {"MySQL", DBNAME_GENERIC},
        {"", DBNAME_GENERIC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbKindFromDbmsName(c.name), c.kind) << c.name;
    EXPECT_STREQ(DbDialectFor(DBNAME_SQLSERVER).displayName, "SQLServer");
    EXPECT_STREQ(DbDialectFor(DBNAME_GENERIC).displayName, "Generic");
    EXPECT_STREQ(DbDialectFor(DBNAME(42)).displayName, "Generic");
}

// The kind expected before connecting, so the first open carries the kind's attributes.
TEST(DbDialectTest, KindExpectedFromTheDriver)
{
    const struct {
        const char* driver;
        DBNAME kind;
    } cases[] = {
        {"SQLite3", DBNAME_SQLITE},
        {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", DBNAME_SQLITE},
        {"PostgreSQL Unicode", DBNAME_POSTGRESQL},
        {"postgresql ansi", DBNAME_POSTGRESQL},
        {"psqlodbcw.so", DBNAME_POSTGRESQL},
        {"ODBC Driver 18 for SQL Server", DBNAME_GENERIC}, // no attributes to carry
        {"", DBNAME_GENERIC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DbKindFromDriverName(c.driver), c.kind) << c.driver;
}

TEST(DbDialectTest, ConnectionSetUpPerKind)
{
    const auto& sqlite = DbDialectFor(DBNAME_SQLITE);
    ASSERT_EQ(sqlite.connectAttributes.size(), 3u);
    EXPECT_STREQ(sqlite.connectAttributes[0].key, "StepAPI");
    EXPECT_STREQ(sqlite.connectAttributes[0].value, "0");
    const auto& postgres = DbDialectFor(DBNAME_POSTGRESQL);
    ASSERT_EQ(postgres.setupStatements.size(), 1u);
    EXPECT_STREQ(postgres.setupStatements[0], "SET standard_conforming_strings = on");
    EXPECT_TRUE(DbDialectFor(DBNAME_SQLSERVER).dynamicCursors);
    EXPECT_TRUE(DbDialectFor(DBNAME_ACCESS).connectAttributes.empty());
}

// The engines of old keep a row's blob bytes when the blob is emptied (it is simply not written);
// SQLite and PostgreSQL clear the column (the round trip is in BlobColumnTest).
TEST(DbDialectTest, OnlyTheAddedKindsClearAnEmptiedBlob)
{
    for (int kind = 0; kind < DbKindCount; ++kind) {
        const bool added = kind == DBNAME_SQLITE || kind == DBNAME_POSTGRESQL;
        EXPECT_EQ(DbDialectFor(DBNAME(kind)).clearsEmptyBlob, added) << "kind " << kind;
    }
}

} // namespace
