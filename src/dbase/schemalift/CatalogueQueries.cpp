#include "dbase/schemalift/CatalogueQueries.h"

#include <strings.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"

namespace {

// A catalogue result column read as text ("" for NULL).
std::string TextColumn(SQLHSTMT statement, SQLUSMALLINT column)
{
    char text[256] = {};
    SQLLEN indicator = 0;
    if (!OdbcSucceeded(SQLGetData(statement, column, SQL_C_CHAR, text, sizeof text, &indicator)) ||
        indicator == SQL_NULL_DATA)
        return {};
    return text;
}

struct CatalogueName {
    std::string catalog;
    std::string schema;
    std::string table;
};

// The table as the catalogue spells it, so that the column query names it exactly on every
// engine (PostgreSQL keeps unquoted names in lower case, SQLite as they were written).
std::optional<CatalogueName> FindTable(DbConnection& connection, std::string_view table)
{
    ScopedStatement statement(connection.ConnectionHandle());
    static char tableType[] = "'TABLE'";
    if (statement.Handle() == SQL_NULL_HSTMT ||
        !OdbcSucceeded(SQLTables(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(tableType), SQL_NTS)))
        return std::nullopt;
    const std::string wanted(table);
    while (OdbcSucceeded(SQLFetch(statement.Handle()))) {
        CatalogueName name{TextColumn(statement.Handle(), 1), TextColumn(statement.Handle(), 2),
                           TextColumn(statement.Handle(), 3)};
        if (strcasecmp(name.table.c_str(), wanted.c_str()) == 0)
            return name;
    }
    return std::nullopt;
}

SQLCHAR* OrNull(std::string& text)
{
    return text.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(text.data());
}

} // namespace

std::optional<TableColumns> TableColumns::Read(DbConnection& connection, std::string_view table)
{
    std::optional<CatalogueName> name = FindTable(connection, table);
    if (!name)
        return std::nullopt;
    ScopedStatement statement(connection.ConnectionHandle());
    if (statement.Handle() == SQL_NULL_HSTMT ||
        !OdbcSucceeded(SQLColumns(statement.Handle(), OrNull(name->catalog), SQL_NTS, OrNull(name->schema), SQL_NTS,
                                  reinterpret_cast<SQLCHAR*>(name->table.data()), SQL_NTS, nullptr, 0)))
        return std::nullopt;
    TableColumns columns;
    // The table name is a search pattern, in which '_' matches any character: rows of other
    // tables are passed over.
    while (OdbcSucceeded(SQLFetch(statement.Handle()))) {
        if (TextColumn(statement.Handle(), 3) == name->table)
            columns.names_.push_back(TextColumn(statement.Handle(), 4));
    }
    return columns;
}

bool TableColumns::Has(std::string_view column) const
{
    const std::string wanted(column);
    for (const std::string& name : names_) {
        if (strcasecmp(name.c_str(), wanted.c_str()) == 0)
            return true;
    }
    return false;
}

DBERR AddColumnUnlessPresent(DbConnection& connection, BaseTable& table, const char* column, DBDATATYPE type,
                             int width, bool* added)
{
    if (added != nullptr)
        *added = false;
    std::optional<TableColumns> columns = TableColumns::Read(connection, table.TableName());
    if (!columns)
        return DBERR_QUERY_FAILED;
    if (columns->Has(column))
        return DBERR_SUCCESS;
    const DBERR result = table.AddColumn(column, type, width);
    if (result == DBERR_SUCCESS && added != nullptr)
        *added = true;
    return result;
}

std::optional<long long> QueryNumber(DbConnection& connection, const std::string& query)
{
    ScopedStatement statement(connection.ConnectionHandle());
    if (statement.Handle() == SQL_NULL_HSTMT ||
        !OdbcSucceeded(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())),
                                     SQL_NTS)) ||
        !OdbcSucceeded(SQLFetch(statement.Handle())))
        return std::nullopt;
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    if (!OdbcSucceeded(SQLGetData(statement.Handle(), 1, SQL_C_SBIGINT, &value, sizeof value, &indicator)) ||
        indicator == SQL_NULL_DATA)
        return std::nullopt;
    return static_cast<long long>(value);
}

bool ExecuteStatement(DbConnection& connection, const std::string& statement)
{
    ScopedStatement handle(connection.ConnectionHandle());
    if (handle.Handle() == SQL_NULL_HSTMT)
        return false;
    const SQLRETURN result = SQLExecDirect(
        handle.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())), SQL_NTS);
    return OdbcSucceeded(result) || result == SQL_NO_DATA;
}
