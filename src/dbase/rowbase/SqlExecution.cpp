#include "dbase/rowbase/SqlExecution.h"

#include <variant>
#include <vector>


#include "dbase/rowbase/OdbcSupport.h"

namespace {

// The ODBC description of one bound value; `indicator` lives as long as the execution.
struct Binding {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLSMALLINT decimalDigits;
    SQLPOINTER buffer;
    SQLLEN bufferLength;
};

Binding Describe(const SqlValue& value)
{
    struct Visitor {
        Binding operator()(const std::int16_t& v) { return {SQL_C_SSHORT, SQL_SMALLINT, 5, 0, SQLPOINTER(&v), 0}; }
        Binding operator()(const std::int32_t& v) { return {SQL_C_SLONG, SQL_INTEGER, 10, 0, SQLPOINTER(&v), 0}; }
        Binding operator()(const float& v) { return {SQL_C_FLOAT, SQL_REAL, 7, 0, SQLPOINTER(&v), 0}; }
        Binding operator()(const double& v) { return {SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, SQLPOINTER(&v), 0}; }
        Binding operator()(const std::string& v)
        {
            SQLULEN size = v.empty() ? 1 : v.size();
            return {SQL_C_CHAR, SQL_VARCHAR, size, 0, SQLPOINTER(v.data()), SQLLEN(v.size())};
        }
        Binding operator()(const tagTIMESTAMP_STRUCT& v)
        {
            return {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, SQLPOINTER(&v), SQLLEN(sizeof v)};
        }
        Binding operator()(const SqlBytes& v)
        {
            SQLULEN size = v.length > 0 ? SQLULEN(v.length) : 1;
            return {SQL_C_BINARY, SQL_LONGVARBINARY, size, 0, SQLPOINTER(v.data), v.length};
        }
    };
    return std::visit(Visitor{}, value);
}

} // namespace

bool BindsValues(const DbDialect& dialect)
{
    return dialect.kind == DBNAME_SQLITE || dialect.kind == DBNAME_POSTGRESQL;
}

const std::string& StatementText(const SqlText& sql, const DbDialect& dialect)
{
    return BindsValues(dialect) ? sql.BoundText() : sql.Text();
}

SQLHSTMT AllocateStatement(SQLHDBC connection)
{
    if (connection == SQL_NULL_HDBC)
        return SQL_NULL_HSTMT;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)))
        return SQL_NULL_HSTMT;
    return statement;
}

SQLRETURN ReleaseStatement(SQLHSTMT& statement)
{
    if (statement == SQL_NULL_HSTMT)
        return SQL_SUCCESS;
    SQLRETURN result = SQLFreeHandle(SQL_HANDLE_STMT, statement);
    statement = SQL_NULL_HSTMT;
    return result;
}

SQLRETURN ExecuteSql(SQLHSTMT statement, const SqlText& sql, const DbDialect& dialect)
{
    if (statement == SQL_NULL_HSTMT)
        return SQL_INVALID_HANDLE;
    const bool bound = BindsValues(dialect);
    const std::vector<SqlValue>& values = bound ? sql.BoundValues() : sql.TextParameters();
    std::vector<SQLLEN> indicators(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        Binding binding = Describe(values[i]);
        indicators[i] = binding.bufferLength;
        SQLRETURN result = SQLBindParameter(statement, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, binding.cType,
                                            binding.sqlType, binding.columnSize, binding.decimalDigits,
                                            binding.buffer, binding.bufferLength, &indicators[i]);
        if (!OdbcSucceeded(result))
            return result;
    }
    const std::string& text = bound ? sql.BoundText() : sql.Text();
    SQLRETURN result = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                     SQLINTEGER(text.size()));
    // The bindings are left as they are: resetting them would drop the driver's diagnostics. The
    // driver reads the values during the execution only.
    // An UPDATE or DELETE that matches no row has done what it was asked.
    return result == SQL_NO_DATA ? SQL_SUCCESS : result;
}

SaveTransaction::SaveTransaction(SQLHDBC connection) : connection_(connection)
{
    if (connection_ == SQL_NULL_HDBC)
        return;
    SQLULEN autoCommit = SQL_AUTOCOMMIT_ON;
    if (!OdbcSucceeded(SQLGetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, &autoCommit, 0, nullptr)))
        return;
    if (autoCommit != SQL_AUTOCOMMIT_ON)
        return; // an outer scope holds the connection
    owner_ = OdbcSucceeded(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
}

SaveTransaction::~SaveTransaction()
{
    Finish(SQL_ROLLBACK);
}

bool SaveTransaction::Commit()
{
    return Finish(SQL_COMMIT);
}

bool SaveTransaction::Finish(SQLSMALLINT completion)
{
    if (!owner_)
        return true;
    bool done = OdbcSucceeded(SQLEndTran(SQL_HANDLE_DBC, connection_, completion));
    if (!done && completion == SQL_COMMIT)
        SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
    SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    owner_ = false;
    return done;
}
