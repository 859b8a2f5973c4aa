// Reading fragment peaks a block at a time: the driver writes up to BlockRows rows per call into
// m_Rows (row-wise binding, each row with its own length/indicator values), and GetNextRow steps
// through the block before it asks the driver for the next one.
#include "dbase/tablestore/FragmentPeak.h"

#include <algorithm>
#include <iterator>

#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"

namespace {

struct Binding {
    SQLSMALLINT cType;
    SQLLEN length;
};

Binding BindingOf(DBDATATYPE type, int textCapacity)
{
    switch (type) {
    case DBTYPE_SHORT: return {SQL_C_SSHORT, 2};
    case DBTYPE_LONG: return {SQL_C_SLONG, 4};
    case DBTYPE_FLOAT: return {SQL_C_FLOAT, 4};
    case DBTYPE_DOUBLE: return {SQL_C_DOUBLE, 8};
    case DBTYPE_DATETIME: return {SQL_C_TYPE_TIMESTAMP, SQLLEN(sizeof(tagTIMESTAMP_STRUCT))};
    default: return {SQL_C_CHAR, textCapacity};
    }
}

bool Delivered(SQLUSMALLINT status)
{
    return status == SQL_ROW_SUCCESS || status == SQL_ROW_SUCCESS_WITH_INFO;
}

} // namespace

void FragmentPeak::BindRow()
{
    m_lengthIndicator = SQL_NO_TOTAL;
    // The columns of row 0 with their own indicators; the driver finds row i at the same
    // addresses plus i records.
    SQLUSMALLINT number = 0;
    for (int column = 0; column < NonBlobColumnCount; ++column) {
        if (!m_include[column])
            continue;
        const Binding binding = BindingOf(m_eColumnTypes[column], TextCapacity(column));
        SQLBindCol(m_hstmt, ++number, binding.cType, m_columnPointers[column], binding.length,
                   &m_Rows[0].nIndicators[column]);
    }
    m_nCurrentRow = 0;
    m_nRowsFetched = 0;
    SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(sizeof(FRAGMENTPEAKROW)), 0);
    SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(BlockRows)), 0);
    SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROW_STATUS_PTR, m_RowStatus, 0);
    SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROWS_FETCHED_PTR, &m_nRowsFetched, 0);
}

DBERR FragmentPeak::GetNextRow()
{
    if (m_hstmt == SQL_NULL_HSTMT)
        return DBERR_NO_MORE_ROWS;
    // The next delivered row of the block; rows the driver marks as failed are passed over.
    SQLULEN next = SQLULEN(m_nCurrentRow) + 1;
    while (next < m_nRowsFetched && !Delivered(m_RowStatus[next]))
        ++next;
    while (next >= m_nRowsFetched) {
        for (m_nCurrentRow = 0; m_nCurrentRow < std::uint32_t(BlockRows); ++m_nCurrentRow) {
            ClearRow();
            std::fill(std::begin(CurrentRow().nIndicators), std::end(CurrentRow().nIndicators), SQLLEN(0));
        }
        // Whatever happens next, the current row is the first one, cleared or fetched.
        m_nCurrentRow = 0;
        m_nRowsFetched = 0;
        const SQLRETURN fetched = SQLFetchScroll(m_hstmt, SQL_FETCH_NEXT, 0);
        if (fetched == SQL_NO_DATA) {
            ReleaseStatement(m_hstmt);
            return DBERR_NO_MORE_ROWS;
        }
        if (!OdbcSucceeded(fetched) || m_nRowsFetched > SQLULEN(BlockRows)) {
            // The rows cannot be read on: the fetch ends, and the caller's loop with it.
            ErrorOut(m_db.ConnectionHandle(), m_hstmt, "fetch from " + m_tableName);
            m_nRowsFetched = 0;
            ReleaseStatement(m_hstmt);
            return DBERR_QUERY_FAILED;
        }
        next = 0;
        while (next < m_nRowsFetched && !Delivered(m_RowStatus[next]))
            ++next;
    }
    m_nCurrentRow = std::uint32_t(next);
    RightTrim();
    return DBERR_SUCCESS;
}
