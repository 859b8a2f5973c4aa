#include "dbase/storecore/StoredProcedure.h"

#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/SqlExecution.h"

namespace storecore {

bool RunProcedure(DbConnection& connection, const std::string& call)
{
    ScopedStatement statement(static_cast<SQLHDBC>(connection.ConnectionHandle()));
    const SQLRETURN result = ProcedureCatalogue::Suite().Run(connection, statement.Handle(), call);
    if (OdbcSucceeded(result))
        return true;
    if (statement.Handle() != SQL_NULL_HSTMT)
        connection.Report(OdbcDiagnostic(SQL_HANDLE_STMT, statement.Handle(), call));
    return false;
}

} // namespace storecore
