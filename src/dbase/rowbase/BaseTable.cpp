#include "dbase/rowbase/BaseTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>


#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/SqlLiterals.h"
#include "dbase/rowbase/TableStatements.h"
#include "dbase/rowbase/ValidizeReal.h"

BaseTable::BaseTable(DbConnection& connection) : m_db(connection), m_scratchBlob(nullptr, nullptr, "noname")
{
    PointScratchValues();
}

BaseTable::BaseTable(const BaseTable& other)
    : m_db(other.m_db),
      m_archiveKey(other.m_archiveKey),
      m_update(other.m_update),
      m_reportErrors(other.m_reportErrors),
      m_scratchShort(other.m_scratchShort),
      m_scratchLong(other.m_scratchLong),
      m_scratchFloat(other.m_scratchFloat),
      m_scratchDouble(other.m_scratchDouble),
      m_scratchTime(other.m_scratchTime),
      m_scratchBlob(other.m_scratchBlob),
      m_tableName(other.m_tableName),
      m_keyNames(other.m_keyNames),
      m_archiveKeyNames(other.m_archiveKeyNames),
      m_selectSubsetColumn(other.m_selectSubsetColumn)
{
    std::copy(std::begin(other.m_scratchText), std::end(other.m_scratchText), std::begin(m_scratchText));
    PointScratchValues();
}

BaseTable::~BaseTable()
{
    ReleaseStatement(m_hstmt);
    // Outside a save every statement was committed as it ran; a save in progress on this
    // connection decides for itself.
    SQLHDBC connection = m_db.ConnectionHandle();
    SQLULEN autoCommit = SQL_AUTOCOMMIT_OFF;
    if (connection != SQL_NULL_HDBC &&
        OdbcSucceeded(SQLGetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, &autoCommit, 0, nullptr)) &&
        autoCommit == SQL_AUTOCOMMIT_ON)
        SQLEndTran(SQL_HANDLE_DBC, connection, SQL_COMMIT);
}

void BaseTable::PointScratchValues()
{
    m_scratch[DBTYPE_SHORT] = &m_scratchShort;
    m_scratch[DBTYPE_LONG] = &m_scratchLong;
    m_scratch[DBTYPE_FLOAT] = &m_scratchFloat;
    m_scratch[DBTYPE_DOUBLE] = &m_scratchDouble;
    m_scratch[DBTYPE_TEXT] = m_scratchText;
    m_scratch[DBTYPE_DATETIME] = &m_scratchTime;
    m_scratch[DBTYPE_BLOB] = &m_scratchBlob;
}

const char* BaseTable::GetType(DBNAME kind, DBDATATYPE type)
{
    if (type < 0 || type >= DbDataTypeCount)
        return "";
    return DbDialectFor(kind).typeNames[type];
}

DBERR BaseTable::GetAllRows(int orderByKey)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    SqlText archive = m_archiveKey ? WhereArchiveKey(1) : SqlText();
    return StartFetch(SelectAllRowsSql(SelectColumns(), m_tableName, m_archiveKey ? &archive : nullptr,
                                       orderByKey != 0, m_keyNames));
}

DBERR BaseTable::GetSubsetRows()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    SqlText where = WhereSubset();
    SqlText archive = m_archiveKey ? WhereArchiveKey(0) : SqlText();
    SqlText orderBy;
    OrderByClause(orderBy);
    return StartFetch(
        SelectSubsetRowsSql(SelectColumns(), m_tableName, where, m_archiveKey ? &archive : nullptr, orderBy));
}

DBERR BaseTable::StartFetch(const SqlText& select)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    if (!OdbcSucceeded(ExecuteSql(m_hstmt, select, Dialect()))) {
        ReleaseStatement(m_hstmt);
        return DBERR_QUERY_FAILED;
    }
    BindRow();
    return GetNextRow();
}

DBERR BaseTable::GetNextRow()
{
    if (m_hstmt == SQL_NULL_HSTMT)
        return DBERR_NO_MORE_ROWS;
    ClearRow();
    SQLRETURN fetched = SQLFetch(m_hstmt);
    if (fetched == SQL_NO_DATA) {
        ReleaseStatement(m_hstmt);
        return DBERR_NO_MORE_ROWS;
    }
    if (!OdbcSucceeded(fetched)) {
        // The rows cannot be read on: the fetch ends, and the caller's loop with it.
        ErrorOut(m_db.ConnectionHandle(), m_hstmt, "fetch from " + m_tableName);
        ReleaseStatement(m_hstmt);
        return DBERR_QUERY_FAILED;
    }
    RightTrim();
    return GetBlobData();
}

DBERR BaseTable::EndFetch()
{
    if (m_hstmt == SQL_NULL_HSTMT)
        return DBERR_SUCCESS;
    return OdbcSucceeded(ReleaseStatement(m_hstmt)) ? DBERR_SUCCESS : DBERR_RELEASE_FAILED;
}

DBERR BaseTable::SaveRow(const SqlText& statement, int newRow)
{
    SaveTransaction transaction(m_db.ConnectionHandle());
    if (!statement.IsEmpty()) {
        DBERR result = ExecUpdate(statement);
        if (result != DBERR_SUCCESS)
            return result;
    }
    DBERR result = SetBlobData(newRow);
    if (result != DBERR_SUCCESS)
        return result;
    if (!transaction.Commit()) {
        ErrorOut(m_db.ConnectionHandle(), SQL_NULL_HSTMT, "commit of " + StatementText(statement, Dialect()));
        return DBERR_UPDATE_FAILED;
    }
    return DBERR_SUCCESS;
}

DBERR BaseTable::AddNewRow()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    return SaveRow(InsertRowSql(m_tableName, Columns(), m_archiveKeyNames, RowValues()), 1);
}

DBERR BaseTable::UpdateRow()
{
    if (!m_update)
        return SaveRow(SqlText(), 0);
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    return SaveRow(UpdateRowsSql(m_tableName, UpdateClause(0), WherePrimaryKey()), 0);
}

DBERR BaseTable::DeleteRow()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    return DeleteWhere(WherePrimaryKey(), false);
}

DBERR BaseTable::DeleteAllRows()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    return DeleteWhere(m_archiveKey ? WhereArchiveKey(1) : SqlText(), true);
}

DBERR BaseTable::DeleteSubsetRows()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    SqlText where = WhereSubset();
    if (m_archiveKey)
        where += " AND " + WhereArchiveKey(0);
    return DeleteWhere(where, false);
}

DBERR BaseTable::DeleteWhere(SqlText where, bool allRows)
{
    // The rows go even when their blobs could not be deleted.
    SaveTransaction transaction(m_db.ConnectionHandle());
    if (allRows)
        DeleteAllBlobData();
    else
        DeleteBlobData(where);
    DBERR result = ExecUpdate(DeleteRowsSql(m_tableName, where));
    if (result == DBERR_SUCCESS && !transaction.Commit())
        return DBERR_UPDATE_FAILED;
    return result;
}

DBERR BaseTable::UpdateSubsetRows(BaseTable& other)
{
    if (!m_update)
        return DBERR_SUCCESS;
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    return ExecUpdate(UpdateRowsSql(m_tableName, UpdateClause(1), other.WhereSubset()));
}

DBERR BaseTable::ExecUpdate(const SqlText& statement)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    if (OdbcSucceeded(ExecuteSql(m_hstmt, statement, Dialect()))) {
        ReleaseStatement(m_hstmt);
        return DBERR_SUCCESS;
    }
    if (m_reportErrors)
        ErrorOut(m_db.ConnectionHandle(), m_hstmt, StatementText(statement, Dialect()));
    ReleaseStatement(m_hstmt);
    return DBERR_UPDATE_FAILED;
}

void BaseTable::ErrorOut(SQLHDBC connectionHandle, SQLHSTMT statementHandle, const std::string& text)
{
    DbError error = statementHandle != SQL_NULL_HSTMT ? OdbcDiagnostic(SQL_HANDLE_STMT, statementHandle, text)
                                                      : OdbcDiagnostic(SQL_HANDLE_DBC, connectionHandle, text);
    m_db.Report(error);
}

std::string BaseTable::SelectColumns()
{
    return Columns();
}

std::string BaseTable::SelectColumn(const char* name, DBDATATYPE type) const
{
    return Dialect().SelectColumn(name == nullptr ? "" : name, type);
}

SqlText BaseTable::WhereArchiveKey(int)
{
    return SqlText();
}

DBERR BaseTable::GetBlobData()
{
    return DBERR_SUCCESS;
}

DBERR BaseTable::SetBlobData(int)
{
    return DBERR_SUCCESS;
}

DBERR BaseTable::DeleteBlobData(SqlText&)
{
    return DBERR_SUCCESS;
}

DBERR BaseTable::DeleteAllBlobData()
{
    return DBERR_SUCCESS;
}

SqlText BaseTable::FormatFilter(const char* name, std::int16_t value)
{
    return SqlFilter(name, value);
}

SqlText BaseTable::FormatFilter(const char* name, std::int32_t value)
{
    return SqlFilter(name, value);
}

SqlText BaseTable::FormatFilter(const char* name, float value)
{
    return SqlFilter(name, value);
}

SqlText BaseTable::FormatFilter(const char* name, double value)
{
    return SqlFilter(name, value);
}

SqlText BaseTable::FormatFilter(const char* name, const char* text)
{
    return SqlFilter(name, text);
}

SqlText BaseTable::FormatFilter(const char* name, const tagTIMESTAMP_STRUCT& from, const tagTIMESTAMP_STRUCT& to)
{
    return SqlFilter(Dialect(), name, from, to);
}

SqlText BaseTable::FormatDate(const tagTIMESTAMP_STRUCT& value)
{
    return SqlDateTimeValue(Dialect(), value);
}

SqlText BaseTable::FormatValue(std::int16_t value)
{
    return SqlShortValue(value);
}

SqlText BaseTable::FormatValue(std::int32_t value)
{
    return SqlLongValue(value);
}

SqlText BaseTable::FormatValue(float value)
{
    return SqlFloatValue(value);
}

SqlText BaseTable::FormatValue(double value)
{
    return SqlDoubleValue(value);
}

SqlText BaseTable::FormatValue(const char* text)
{
    return SqlTextValue(text == nullptr ? "" : text);
}

SqlText BaseTable::FormatValue(const tagTIMESTAMP_STRUCT& value)
{
    return SqlDateTimeValue(Dialect(), value);
}

std::string BaseTable::DoubleQuote(const char* text)
{
    return ::DoubleQuote(text == nullptr ? "" : text);
}

void BaseTable::RightTrim(char* text)
{
    if (text == nullptr)
        return;
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ')
        text[--length] = '\0';
}

void BaseTable::ValidizeTheReal(double& value)
{
    ValidizeReal(value);
}

void BaseTable::ValidizeTheReal(float& value)
{
    ValidizeReal(value);
}
