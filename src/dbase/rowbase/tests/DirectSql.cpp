#include "DirectSql.h"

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

} // namespace dbtest
