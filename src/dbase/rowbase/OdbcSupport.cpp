#include "dbase/rowbase/OdbcSupport.h"


SQLHENV OdbcEnvironment()
{
    static const SQLHENV environment = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!OdbcSucceeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            return SQLHENV(SQL_NULL_HENV);
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return environment;
}

DbError OdbcDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle, std::string statement)
{
    DbError error;
    error.statement = std::move(statement);
    if (handle == SQL_NULL_HANDLE)
        return error;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (OdbcSucceeded(SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length))) {
        error.sqlState = reinterpret_cast<const char*>(state);
        error.nativeError = native;
        error.driverMessage = reinterpret_cast<const char*>(message);
    }
    return error;
}
