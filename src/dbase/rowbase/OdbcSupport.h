#pragma once
// The few ODBC helpers every part of the table framework needs: the one environment of the
// process and the reading of a handle's pending diagnostic.
#include <string>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbErrorReporter.h"

// The process's ODBC 3 environment, allocated on first use and kept for the life of the process.
// Null when the driver manager could not give one.
SQLHENV OdbcEnvironment();

// Success with information counts as success everywhere.
inline bool OdbcSucceeded(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// The first pending diagnostic of a handle (SQL_HANDLE_STMT, SQL_HANDLE_DBC, ...) with the
// statement text it belongs to. A null handle or no pending record gives an empty message.
DbError OdbcDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle, std::string statement);
