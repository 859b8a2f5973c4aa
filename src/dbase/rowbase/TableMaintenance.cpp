// The members of BaseTable that act on a table as a whole: existence, columns, dropping,
// renaming and copying, indexes, and key numbering.
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>


#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/TableStatements.h"

namespace {

// Object names cannot be bound; one that is not a plain name could change the statement.
bool RefuseName(DbConnection& connection, const char* name, const char* what)
{
    if (name != nullptr && IsPlainSqlName(name))
        return false;
    DbError error;
    error.driverMessage = std::string("Not a plain SQL name for ") + what + ".";
    error.statement = name == nullptr ? "" : name;
    connection.Report(error);
    return true;
}

// A failed statement inside a save's transaction leaves the whole transaction aborted on
// PostgreSQL unless the driver undoes the statement by itself, which a data source can turn off.
// A try of NcAutonumber inside a transaction (another process may have claimed the number
// meanwhile) therefore runs under a savepoint of its own, and a failed try undoes only itself.
// SQLite takes the same statements.
class AutonumberTry {
public:
    explicit AutonumberTry(DbConnection& connection) : connection_(connection)
    {
        const DBNAME kind = connection.Dialect().kind;
        active_ = (kind == DBNAME_POSTGRESQL || kind == DBNAME_SQLITE) && InTransaction() &&
                  Run("SAVEPOINT vaz_autonumber");
    }
    ~AutonumberTry() { Finish(false); }
    AutonumberTry(const AutonumberTry&) = delete;
    AutonumberTry& operator=(const AutonumberTry&) = delete;

    // Keeps the try's row, or takes it back.
    void Finish(bool succeeded)
    {
        if (!active_)
            return;
        active_ = false;
        if (!succeeded)
            Run("ROLLBACK TO SAVEPOINT vaz_autonumber");
        Run("RELEASE SAVEPOINT vaz_autonumber");
    }

private:
    bool InTransaction() const
    {
        SQLULEN autoCommit = SQL_AUTOCOMMIT_ON;
        return OdbcSucceeded(SQLGetConnectAttr(connection_.ConnectionHandle(), SQL_ATTR_AUTOCOMMIT, &autoCommit, 0,
                                               nullptr)) &&
               autoCommit == SQL_AUTOCOMMIT_OFF;
    }

    bool Run(const char* statement)
    {
        ScopedStatement scoped(connection_.ConnectionHandle());
        return scoped.Handle() != SQL_NULL_HSTMT &&
               OdbcSucceeded(ExecuteSql(scoped.Handle(), SqlText(statement), connection_.Dialect()));
    }

    DbConnection& connection_;
    bool active_ = false;
};

} // namespace

int BaseTable::Exists()
{
    // Tables of other schemas of the same database (another installation's, a parallel test's)
    // are not this connection's tables.
    std::string connectionSchema;
    if (const char* schemaSql = Dialect().currentSchemaSql) {
        ScopedStatement query(m_db.ConnectionHandle());
        char value[128] = {};
        SQLLEN indicator = 0;
        if (!OdbcSucceeded(ExecuteSql(query.Handle(), SqlText(schemaSql), Dialect())) ||
            !OdbcSucceeded(SQLFetch(query.Handle())) ||
            !OdbcSucceeded(SQLGetData(query.Handle(), 1, SQL_C_CHAR, value, sizeof value, &indicator)) ||
            indicator == SQL_NULL_DATA) {
            ErrorOut(m_db.ConnectionHandle(), query.Handle(), "table");
            return 0;
        }
        connectionSchema = value;
    }
    SQLHSTMT statement = AllocateStatement(m_db.ConnectionHandle());
    static char tableType[] = "'TABLE'";
    if (!OdbcSucceeded(SQLTables(statement, nullptr, 0, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(tableType), SQL_NTS))) {
        ErrorOut(m_db.ConnectionHandle(), statement, "table");
        ReleaseStatement(statement);
        return 0;
    }
    char catalog[128], schema[128], name[128], type[128], remarks[254];
    SQLLEN indicators[5] = {};
    SQLBindCol(statement, 1, SQL_C_CHAR, catalog, sizeof catalog, &indicators[0]);
    SQLBindCol(statement, 2, SQL_C_CHAR, schema, sizeof schema, &indicators[1]);
    SQLBindCol(statement, 3, SQL_C_CHAR, name, sizeof name, &indicators[2]);
    SQLBindCol(statement, 4, SQL_C_CHAR, type, sizeof type, &indicators[3]);
    SQLBindCol(statement, 5, SQL_C_CHAR, remarks, sizeof remarks, &indicators[4]);
    int found = 0;
    while (!found) {
        name[0] = '\0';
        if (!OdbcSucceeded(SQLFetch(statement)))
            break;
        const bool inSchema =
            connectionSchema.empty() || (indicators[1] != SQL_NULL_DATA && connectionSchema == schema);
        if (inSchema && indicators[2] != SQL_NULL_DATA && strcasecmp(name, m_tableName.c_str()) == 0)
            found = 1;
    }
    ReleaseStatement(statement);
    return found;
}

DBERR BaseTable::AddColumn(const char* name, DBDATATYPE type, int width)
{
    if (RefuseName(m_db, name, "a column"))
        return DBERR_UPDATE_FAILED;
    return ExecUpdate(SqlText(Dialect().AddColumnSql(m_tableName, name, type, width)));
}

DBERR BaseTable::DropColumn(const char* name)
{
    if (RefuseName(m_db, name, "a column"))
        return DBERR_UPDATE_FAILED;
    return ExecUpdate(SqlText(Dialect().DropColumnSql(m_tableName, name)));
}

DBERR BaseTable::CreateIndexes()
{
    for (const TableIndex& index : Indexes()) {
        std::vector<std::string> columns;
        for (int column : index.columns)
            columns.push_back(IndexColumnName(column));
        DBERR result =
            ExecUpdate(SqlText(CreateIndexSql(Dialect(), index.name, m_tableName, index.unique, columns)));
        if (result != DBERR_SUCCESS)
            return result;
    }
    return DBERR_SUCCESS;
}

std::string BaseTable::IndexColumnName(int /*column*/) const
{
    return {};
}

DBERR BaseTable::DropTable()
{
    DeleteAllRows();
    return ExecUpdate(SqlText(Dialect().DropTableSql(m_tableName)));
}

DBERR BaseTable::RenameTable(const char* newName)
{
    if (RefuseName(m_db, newName, "a table"))
        return DBERR_UPDATE_FAILED;
    std::string rename = Dialect().RenameTableSql(m_tableName, Dialect().TableName(newName));
    if (!rename.empty()) {
        DBERR result = ExecUpdate(SqlText(rename));
        if (result == DBERR_SUCCESS)
            SetTbName(newName);
        return result;
    }
    BaseTable* copy = AllocTable();
    if (copy == nullptr)
        return DBERR_NO_MEMORY;
    copy->SetTbName(newName);
    DBERR result = copy->CreateTable(0, 0);
    if (result == DBERR_SUCCESS) {
        copy->CopyTable(*this);
        result = DropTable();
        SetTbName(newName);
    }
    delete copy;
    return result;
}

DBERR BaseTable::CopyTable(BaseTable& source)
{
    for (DBERR read = source.GetAllRows(0); read == DBERR_SUCCESS; read = source.GetNextRow()) {
        DuplicateRowData(source);
        AddNewRow();
    }
    return DBERR_SUCCESS;
}

void BaseTable::SetTbName(const char* name)
{
    m_tableName = Dialect().TableName(name == nullptr ? "" : name);
}

bool BaseTable::ReadMax(const char* keyColumn, std::int32_t& maximum)
{
    maximum = 0;
    if (m_hstmt != SQL_NULL_HSTMT || keyColumn == nullptr)
        return false;
    m_hstmt = AllocateStatement(m_db.ConnectionHandle());
    if (!OdbcSucceeded(ExecuteSql(m_hstmt, SelectMaxSql(keyColumn, m_tableName), Dialect()))) {
        ReleaseStatement(m_hstmt);
        return false;
    }
    SQLINTEGER value = 0;
    if (OdbcSucceeded(SQLFetch(m_hstmt)) &&
        OdbcSucceeded(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &value, sizeof value, &m_lengthIndicator)) &&
        m_lengthIndicator != SQL_NULL_DATA)
        maximum = value;
    ReleaseStatement(m_hstmt);
    return true;
}

std::int32_t BaseTable::NcAutonumber(const char* keyColumn)
{
    std::int32_t number = 0;
    if (m_autonumberTarget == nullptr || !ReadMax(keyColumn, number))
        return 0;
    const int reportErrors = m_reportErrors;
    for (int attempt = 0; attempt < AutonumberTries && number < INT32_MAX; ++attempt) {
        *m_autonumberTarget = ++number;
        AutonumberTry savepoint(m_db);
        m_reportErrors = 0;
        DBERR result = AddNewRow();
        m_reportErrors = reportErrors;
        savepoint.Finish(result == DBERR_SUCCESS);
        if (result == DBERR_SUCCESS)
            return number;
    }
    return 0;
}

std::int32_t BaseTable::ClaimKey(int /*column*/)
{
    return 0;
}

std::int32_t BaseTable::Autonumber(const char* keyColumn)
{
    std::int32_t number = 0;
    if (!ReadMax(keyColumn, number) || number == INT32_MAX)
        return 0;
    return number + 1;
}
