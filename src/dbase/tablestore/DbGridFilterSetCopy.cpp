// Copying a grid filter set. Within one database the copy is the stored procedure
// cpxCopyGridFilterSet. The call is written as the suite always wrote it, texts as quoted
// literals; the procedure catalogue parses it back into its arguments and binds them, so no name
// can change the statement. Into another database the copy runs over two connections: the set is
// read on this one and written on the one offered for the target database (ReachableDatabase) in
// a transaction of its own, so a failed copy leaves the target as it was.
#include "dbase/tablestore/DbGridFilterSet.h"

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/ProcedureCatalogue.h"
#include "dbase/rowbase/ReachableDatabase.h"
#include "dbase/rowbase/SqlExecution.h"
#include "platform/base/Format.h"

DBERR DbGridFilterSet::CopyXFilterSet(std::int32_t id, const std::string& sourceDatabase,
                                      const std::string& targetDatabase, const std::string& copyName)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    if (!IsReachableDatabase(m_db, targetDatabase))
        return CopyIntoOtherDatabase(id, sourceDatabase, targetDatabase, copyName);
    std::string call = platform::Format("cpxCopyGridFilterSet %ld", id);
    for (const std::string* text : {&sourceDatabase, &targetDatabase, &copyName})
        call += ", '" + DoubleQuote(text->c_str()) + "'";
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    const SQLRETURN result = ProcedureCatalogue::Suite().Run(m_db, m_hstmt, call);
    // Nothing is fetched from the copy, so its statement does not outlive the call.
    ReleaseStatement(m_hstmt);
    return OdbcSucceeded(result) ? DBERR_SUCCESS : DBERR_QUERY_FAILED;
}

DBERR DbGridFilterSet::CopyIntoOtherDatabase(std::int32_t id, const std::string& sourceDatabase,
                                             const std::string& targetDatabase, const std::string& copyName)
{
    const std::string what = platform::Format("copy of grid filter set %ld", id);
    // The set is read on this connection, so it must come from this connection's database.
    if (!IsReachableDatabase(m_db, sourceDatabase)) {
        m_db.Report({"", 0, "Grid filter set copy refused: cannot reach the database named as its source", what});
        return DBERR_QUERY_FAILED;
    }
    DbConnection* target = FindReachableDatabase(targetDatabase);
    if (target == nullptr) {
        m_db.Report({"", 0, "Grid filter set copy refused: cannot reach the database named as its target", what});
        return DBERR_QUERY_FAILED;
    }

    DbGridFilterSet original(m_db);
    const DBERR read = original.GetRow(id);
    if (read == DBERR_NO_MORE_ROWS)
        return DBERR_SUCCESS; // as within one database: an unknown set copies nothing
    if (read != DBERR_SUCCESS)
        return DBERR_QUERY_FAILED;

    // The copy is a new filter set with the next free id of the target and the given name (cut to
    // the column's width); everything else is taken from the original.
    DbGridFilterSet copy(*target);
    copy.DuplicateRowData(original);
    copy.SetGridFilterSetName(copyName.c_str());
    SaveTransaction transaction(target->ConnectionHandle());
    const std::int32_t key = copy.Autonumber("GridFilterSetID");
    if (key == 0) {
        target->Report({"", 0, "Grid filter set copy failed: the target database's filter sets cannot be read", what});
        return DBERR_QUERY_FAILED;
    }
    copy.SetGridFilterSetID(key);
    if (copy.AddNewRow() != DBERR_SUCCESS)
        return DBERR_QUERY_FAILED; // the framework reported the driver's words
    if (!transaction.Commit()) {
        target->Report({"", 0, "Grid filter set copy failed: the target database did not commit the copy", what});
        return DBERR_QUERY_FAILED;
    }
    return DBERR_SUCCESS;
}
