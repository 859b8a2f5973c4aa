// Keeping the workstation's table Locus in step with the locus tags: a Locus row names its locus
// tag in LocusTagID and carries the project of the tag's last edit in ProjectID.
#include "dbase/tablestore/DbLocusTag.h"

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqlLiterals.h"

namespace {

constexpr const char* locusTable = "Locus";

// Runs one statement on the object's statement slot and leaves the slot empty whatever happens.
// Failures are the callers' to judge: they write no report.
DBERR RunLocusStatement(SQLHDBC connection, SQLHSTMT& slot, const SqlText& statement, const DbDialect& dialect)
{
    if (slot != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    slot = AllocateStatement(connection);
    const SQLRETURN result = ExecuteSql(slot, statement, dialect);
    ReleaseStatement(slot);
    return OdbcSucceeded(result) ? DBERR_SUCCESS : DBERR_QUERY_FAILED;
}

} // namespace

DBERR DbLocusTag::CustomDeleteRow(std::int32_t nIdfObHeader)
{
    SqlText statement("UPDATE Locus SET LocusTagID = NULL WHERE LocusTagID = ");
    statement += SqlLongValue(nIdfObHeader);
    return RunLocusStatement(m_db.ConnectionHandle(), m_hstmt, statement, Dialect());
}

DBERR DbLocusTag::CustomUpdateRow(std::int32_t nIdfObHeader)
{
    SqlText statement("UPDATE Locus SET ProjectID = (SELECT nIdfProjectLastEdit FROM tblObHeader WHERE nIdObHeader = ");
    statement += SqlLongValue(nIdfObHeader);
    statement += ") WHERE LocusTagID = ";
    statement += SqlLongValue(nIdfObHeader);
    return RunLocusStatement(m_db.ConnectionHandle(), m_hstmt, statement, Dialect());
}

DBERR DbLocusTag::CreateLocusTable(DbConnection& connection)
{
    // A locus tag object named after the table answers whether it exists, and runs the
    // statement with the framework's error report.
    DbLocusTag locus(connection);
    locus.SetTableName(locusTable);
    if (locus.Exists())
        return DBERR_SUCCESS;
    const DbDialect& dialect = locus.Dialect();
    SqlText statement(std::string("CREATE TABLE ") + locus.TableName() + " (LocusTagID " +
                      dialect.ColumnType(DBTYPE_LONG, 0) + ", ProjectID " + dialect.ColumnType(DBTYPE_LONG, 0) + ")");
    return locus.ExecUpdate(statement);
}
