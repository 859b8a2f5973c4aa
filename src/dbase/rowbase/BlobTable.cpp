#include "dbase/rowbase/BlobTable.h"

#include "dbase/rowbase/TableStatements.h"

BlobTable::BlobTable(DbConnection& connection) : BaseTable(connection)
{
    SetTbName("BlobTable");
    m_keyNames = "BlobID, SeqNo";
}

bool BlobTable::KeepsChunks() const
{
    // Informix keeps its chunks here too, but its table was never created by the suite.
    DBNAME kind = Dialect().kind;
    return kind == DBNAME_ORACLE || kind == DBNAME_GENERIC;
}

DBERR BlobTable::CreateTable(int initialK, int nextK)
{
    if (!KeepsChunks())
        return DBERR_SUCCESS;
    return ExecUpdate(SqlText(CreateBlobTableSql(Dialect(), m_tableName, initialK, nextK)));
}

DBERR BlobTable::DeleteAllRows()
{
    if (!KeepsChunks())
        return DBERR_SUCCESS;
    return BaseTable::DeleteAllRows();
}
