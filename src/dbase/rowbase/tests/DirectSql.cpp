#include "DirectSql.h"

#include <algorithm>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/SqlExecution.h"

namespace dbtest {

namespace {

SQLRETURN ExecuteDirect(SQLHSTMT handle, const std::string& statement)
{
    return SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())), SQL_NTS);
}

// The text of one column of the current row, read in pieces so that no length is cut.
std::string ColumnText(SQLHSTMT handle, SQLUSMALLINT column)
{
    std::string value;
    char buffer[512];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN result = SQLGetData(handle, column, SQL_C_CHAR, buffer, sizeof buffer, &length);
        if (!SQL_SUCCEEDED(result))
            break;
        if (length == SQL_NULL_DATA)
            return "NULL";
        // A piece that did not fit fills the buffer but for its terminating zero.
        const bool more =
            result == SQL_SUCCESS_WITH_INFO && (length == SQL_NO_TOTAL || length >= SQLLEN(sizeof buffer));
        value += more ? std::string(buffer, sizeof buffer - 1) : std::string(buffer);
        if (!more)
            break;
    }
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

} // namespace

bool RunSql(DbConnection& connection, const std::string& statement)
{
    SQLHSTMT handle = AllocateStatement(connection.ConnectionHandle());
    if (handle == SQL_NULL_HSTMT)
        return false;
    const SQLRETURN result = ExecuteDirect(handle, statement);
    ReleaseStatement(handle);
    return SQL_SUCCEEDED(result) || result == SQL_NO_DATA;
}

std::vector<std::string> Rows(DbConnection& connection, const std::string& query)
{
    std::vector<std::string> rows;
    SQLHSTMT handle = AllocateStatement(connection.ConnectionHandle());
    if (handle == SQL_NULL_HSTMT)
        return rows;
    if (SQL_SUCCEEDED(ExecuteDirect(handle, query))) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(handle, &columns);
        while (SQL_SUCCEEDED(SQLFetch(handle))) {
            std::string row;
            for (SQLUSMALLINT column = 1; column <= SQLUSMALLINT(columns); ++column)
                row += (column > 1 ? "|" : "") + ColumnText(handle, column);
            rows.push_back(row);
        }
    }
    ReleaseStatement(handle);
    return rows;
}

namespace {

// One row per indexed column, in index order: index name, table name, 1 when unique, column.
constexpr const char* sqliteIndexColumns =
    "SELECT lower(l.name), lower(t.name), l.\"unique\", lower(c.name) FROM sqlite_master t "
    "JOIN pragma_index_list(t.name) l JOIN pragma_index_info(l.name) c "
    "WHERE t.type = 'table' AND l.origin = 'c' ORDER BY l.name, c.seqno";
constexpr const char* postgresIndexColumns =
    "SELECT lower(i.relname), lower(t.relname), CASE WHEN x.indisunique THEN 1 ELSE 0 END, lower(a.attname) "
    "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, place) ON true "
    "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
    "WHERE n.nspname = current_schema() AND NOT x.indisprimary ORDER BY i.relname, k.place";

std::vector<std::string> Fields(const std::string& row)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
        fields.push_back(row.substr(at, bar - at));
    fields.push_back(row.substr(at));
    return fields;
}

} // namespace

std::vector<std::string> SecondaryIndexes(DbConnection& connection)
{
    const DBNAME kind = connection.DbmsKind();
    if (kind != DBNAME_SQLITE && kind != DBNAME_POSTGRESQL)
        return {};
    std::vector<std::string> indexes;
    std::string current;
    std::string columns;
    auto finish = [&] {
        if (!current.empty())
            indexes.push_back(current + " (" + columns + ")");
    };
    std::string lastName;
    for (const std::string& row : Rows(connection, kind == DBNAME_SQLITE ? sqliteIndexColumns : postgresIndexColumns)) {
        const std::vector<std::string> fields = Fields(row);
        if (fields.size() != 4)
            continue;
        if (fields[0] != lastName) {
            finish();
            lastName = fields[0];
            current = (fields[2] == "1" ? "unique " : "") + fields[0] + " on " + fields[1];
            columns.clear();
        } else {
            columns += ", ";
        }
        columns += fields[3];
    }
    finish();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool DropIndex(DbConnection& connection, const std::string& index)
{
    return RunSql(connection, "DROP INDEX IF EXISTS " + index);
}

} // namespace dbtest
