#include "dbase/rowbase/DbDialect.h"

#include "dbase/rowbase/Odbc.h"

#include <cstdio>

namespace {

// SQL Server statements use server cursors so that a blob can be read with a second statement
// while a fetch of the same connection is open. SQLite needs StepAPI=0 for the same reason (the
// driver then reads a result whole), a busy timeout for writers of other processes and WAL so
// readers never wait for them. PostgreSQL must read '\' in a literal as itself, and hands BYTEA
// to ODBC as binary.
//
// The SQLite driver hands every REAL to ODBC as SQLite's own text of it, which has 15
// significant digits (DBL_MAX comes back as infinity), so SQLite reads singles and doubles as
// printf('%!.20e'): 21 significant digits. SQLite's conversion errs by well under half a unit
// in the last place of a double over the whole range, so the driver's strtod of that text (the
// C library's, with '.' turned into the locale's decimal point) gives the stored value bit for
// bit. 17 digits ('%!.17g') are not enough: the last one is rounded from an inexact
// intermediate and misses many doubles above about 1e90. printf turns NULL into 0.0, hence the
// CASE. The table keeps the REAL, so comparisons and ordering stay numeric.
const DbDialect dialects[DbKindCount] = {
    {DBNAME_ACCESS, "Access", "ACCESS",
     {"SHORT", "LONG", "SINGLE", "DOUBLE", "CHAR", "DATETIME", "LONGBINARY"},
     "#%d-%d-%d %2d:%02d:%02d#", false,
     true, false, 32768, "LONGBINARY",
     true, 0, 0, DbRenameForm::CopyAndDrop, {}, {}, false, nullptr, {}, false, 0, nullptr},
    {DBNAME_SQLSERVER, "SQLServer", "SQL SERVER",
     {"SMALLINT", "INT", "REAL", "FLOAT", "CHAR", "DATETIME", "IMAGE DEFAULT ''"},
     "'%d-%d-%d %2d:%02d:%02d'", false,
     true, false, 32768, "IMAGE",
     true, 0, 30, DbRenameForm::CopyAndDrop, {}, {}, true, nullptr, {}, false, 0, nullptr},
    {DBNAME_INFORMIX, "Informix", "INFORMIX",
     {"SMALLINT", "INT", "SINGLE", "FLOAT", "CHAR", "DATETIME", "TEXT"},
     "{ts '%d-%d-%d %2d:%02d:%02d'}", false,
     false, false, 2488, "BLOB",
     true, 0, 0, DbRenameForm::CopyAndDrop, {}, {}, false, nullptr, {}, false, 0, nullptr},
    {DBNAME_SYBASE, "Sybase", "SYBASE",
     {"SMALLINT", "INT", "SINGLE", "FLOAT", "CHAR", "DATETIME", "TEXT"},
     "{ts '%d-%d-%d %2d:%02d:%02d'}", false,
     true, false, 254, "BLOB",
     true, 0, 0, DbRenameForm::CopyAndDrop, {}, {}, false, nullptr, {}, false, 0, nullptr},
    {DBNAME_ORACLE, "Oracle", "ORACLE",
     {"NUMBER(5,0)", "NUMBER(10,0)", "REAL", "DOUBLE PRECISION", "CHAR", "DATE", "NUMBER(10,0)"},
     "{ts '%04d-%02d-%02d %02d:%02d:%02d'}", true,
     false, false, 2147483647, "LONG RAW",
     false, 255, 30, DbRenameForm::RenameStatement, {}, {}, false, nullptr, {}, false, 0, nullptr},
    {DBNAME_GENERIC, "Generic", nullptr,
     {"SMALLINT", "INTEGER", "SINGLE", "DOUBLE", "CHAR", "DATETIME", "INTEGER"},
     "{ts '%d-%d-%d %2d:%02d:%02d'}", false,
     false, true, 254, "CHAR(255)",
     true, 0, 0, DbRenameForm::CopyAndDrop, {}, {}, false, nullptr, {}, false, 0, nullptr},
    {DBNAME_SQLITE, "SQLite", "SQLITE",
     {"SMALLINT", "INTEGER", "REAL", "DOUBLE", "VARCHAR", "TIMESTAMP", "BLOB"},
     "'%04d-%02d-%02d %02d:%02d:%02d'", true,
     true, false, 32768, "BLOB",
     true, 0, 0, DbRenameForm::AlterTable,
     {{"StepAPI", "0"}, {"Timeout", "30000"}, {"JournalMode", "WAL"}}, {}, false,
     "CASE WHEN {column} IS NULL THEN NULL ELSE printf('%!.20e', {column}) END", {"SQLITE"}, true, 0, nullptr},
    {DBNAME_POSTGRESQL, "PostgreSQL", "POSTGRESQL",
     {"SMALLINT", "INTEGER", "REAL", "DOUBLE PRECISION", "VARCHAR", "TIMESTAMP", "BYTEA"},
     "'%04d-%02d-%02d %02d:%02d:%02d'", true,
     true, false, 32768, "BYTEA",
     true, 63, 63, DbRenameForm::AlterTable,
     {{"ByteaAsLongVarBinary", "1"}, {"CommLog", "0"}},
     {"SET standard_conforming_strings = on"}, false, nullptr, {"POSTGRES", "PSQLODBC"}, true, 1,
     "SELECT current_schema()"},
};

std::string Cut(std::string_view name, int limit)
{
    if (limit > 0 && name.size() > static_cast<std::size_t>(limit))
        name = name.substr(0, static_cast<std::size_t>(limit));
    return std::string(name);
}

} // namespace

const DbDialect& DbDialectFor(DBNAME kind)
{
    if (kind < 0 || kind >= DbKindCount)
        return dialects[DBNAME_GENERIC];
    return dialects[kind];
}

std::string DbDialect::DateTimeLiteral(const tagTIMESTAMP_STRUCT& time) const
{
    char text[96];
    if (dateYearFirst) {
        std::snprintf(text, sizeof text, dateTimeFormat, int(time.year), int(time.month), int(time.day),
                      int(time.hour), int(time.minute), int(time.second));
    } else {
        std::snprintf(text, sizeof text, dateTimeFormat, int(time.month), int(time.day), int(time.year),
                      int(time.hour), int(time.minute), int(time.second));
    }
    return text;
}

std::string DbDialect::ColumnType(DBDATATYPE type, int width) const
{
    if (type < 0 || type >= DbDataTypeCount)
        return {};
    if (type != DBTYPE_TEXT)
        return typeNames[type];
    return std::string(typeNames[type]) + "(" + std::to_string(width) + ")";
}

std::string DbDialect::SelectColumn(std::string_view column, DBDATATYPE type) const
{
    if (realReadForm == nullptr || (type != DBTYPE_FLOAT && type != DBTYPE_DOUBLE))
        return std::string(column);
    static constexpr std::string_view placeholder = "{column}";
    std::string_view form = realReadForm;
    std::string item;
    for (std::size_t at = form.find(placeholder); at != std::string_view::npos; at = form.find(placeholder)) {
        item += form.substr(0, at);
        item += column;
        form.remove_prefix(at + placeholder.size());
    }
    item += form;
    return item;
}

std::string DbDialect::TableName(std::string_view name) const
{
    std::string result;
    if (!tableNameMayStartWithUnderscore && !name.empty() && name.front() == '_')
        result = "X";
    result += name;
    return Cut(result, maxTableNameLength);
}

std::string DbDialect::ColumnName(std::string_view name) const
{
    return Cut(name, maxColumnNameLength);
}

std::string DbDialect::AddColumnSql(std::string_view table, std::string_view column, DBDATATYPE type,
                                    int width) const
{
    return "ALTER TABLE " + std::string(table) + " ADD " + std::string(column) + " " + ColumnType(type, width);
}

std::string DbDialect::DropColumnSql(std::string_view table, std::string_view column) const
{
    return "ALTER TABLE " + std::string(table) + " DROP " + std::string(column);
}

std::string DbDialect::DropTableSql(std::string_view table) const
{
    return "DROP TABLE " + std::string(table);
}

std::string DbDialect::RenameTableSql(std::string_view table, std::string_view newName) const
{
    switch (renameForm) {
    case DbRenameForm::RenameStatement:
        return "RENAME " + std::string(table) + " TO " + std::string(newName);
    case DbRenameForm::AlterTable:
        return "ALTER TABLE " + std::string(table) + " RENAME TO " + std::string(newName);
    case DbRenameForm::CopyAndDrop:
        break;
    }
    return {};
}

bool IsPlainSqlName(std::string_view name)
{
    if (name.empty())
        return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front()))
        return false;
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}
