// SampleOld reads and writes rows of old sample-table archives, but the table it creates has the
// current layout of tblSample: whichever of Sample and SampleOld a caller creates the table
// through (the installer walks the registry, RenameTable makes a copy), it gets the current one.
#include "dbase/tablestore/SampleOld.h"

#include "dbase/tablestore/Sample.h"

DBERR SampleOld::CreateTable(int initialK, int nextK)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    Sample current(m_db);
    current.SetTableName(m_tableName.c_str());
    return current.CreateTable(initialK, nextK);
}
