// Copying a grid filter set through the stored procedure cpxCopyGridFilterSet. The call is
// written as the suite always wrote it, texts as quoted literals; the procedure catalogue parses
// it back into its arguments and binds them, so no name can change the statement.
#include "dbase/tablestore/DbGridFilterSet.h"

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/SqlExecution.h"
#include "platform/base/Format.h"

DBERR DbGridFilterSet::CopyXFilterSet(std::int32_t id, const std::string& sourceDatabase,
                                      const std::string& targetDatabase, const std::string& copyName)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    std::string call = platform::Format("cpxCopyGridFilterSet %ld", id);
    for (const std::string* text : {&sourceDatabase, &targetDatabase, &copyName})
        call += ", '" + DoubleQuote(text->c_str()) + "'";
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    const SQLRETURN result = ProcedureCatalogue::Suite().Run(m_db, m_hstmt, call);
    // Nothing is fetched from the copy, so its statement does not outlive the call.
    ReleaseStatement(m_hstmt);
    return OdbcSucceeded(result) ? DBERR_SUCCESS : DBERR_QUERY_FAILED;
}
