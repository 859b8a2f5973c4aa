// Whether a fragment analysis result belongs to a study: the database answers through the
// stored procedure cpcGetStudyName, which returns a row per study that holds the result.
#include "dbase/tablestore/FragmentAnalysisResult.h"

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/SqlExecution.h"
#include "platform/base/Format.h"

DBERR FragmentAnalysisResult::GetStudyNames(std::int32_t nIdObHeader)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    const std::string call = platform::Format("EXEC cpcGetStudyName %ld", nIdObHeader);
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    if (!OdbcSucceeded(ProcedureCatalogue::Suite().Run(m_db, m_hstmt, call))) {
        ReleaseStatement(m_hstmt);
        return DBERR_QUERY_FAILED;
    }
    // Only whether a first row exists matters; the caller ends the statement with EndFetch.
    SQLRETURN fetched = SQLFetch(m_hstmt);
    if (OdbcSucceeded(fetched))
        return DBERR_SUCCESS;
    ReleaseStatement(m_hstmt);
    return fetched == SQL_NO_DATA ? DBERR_NO_MORE_ROWS : DBERR_QUERY_FAILED;
}
