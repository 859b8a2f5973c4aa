#include "dbase/storesetup/PostgresInstallTarget.h"

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"

namespace {

// The database every PostgreSQL server has, from which others are made, renamed and dropped.
constexpr const char* maintenanceDatabase = "postgres";
// The longest name the server keeps, and the terminating zero.
constexpr SQLLEN nameBufferSize = 64;

} // namespace

PostgresInstallTarget::PostgresInstallTarget(std::string server, std::string user, int port)
    : server_(std::move(server)), user_(std::move(user)), port_(port)
{
}

PostgresInstallTarget::~PostgresInstallTarget() = default;

std::string PostgresInstallTarget::QuotedIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

bool PostgresInstallTarget::Connect()
{
    std::optional<::ConnectString> text = ::ConnectString::ForPostgresql(server_, maintenanceDatabase, user_, port_);
    if (!text)
        return false;
    maintenance_ = std::make_unique<DbConnection>(text->Text().c_str(), 1, -1);
    if (!maintenance_->IsOpen() || maintenance_->DbmsKind() != DBNAME_POSTGRESQL) {
        maintenance_.reset();
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> PostgresInstallTarget::DatabaseNames()
{
    if (!maintenance_)
        return std::nullopt;
    const char* query = "SELECT datname FROM pg_catalog.pg_database";
    ScopedStatement statement(maintenance_->ConnectionHandle());
    if (statement.Handle() == SQL_NULL_HSTMT ||
        !OdbcSucceeded(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query)), SQL_NTS)))
        return std::nullopt;
    std::vector<std::string> names;
    for (;;) {
        const SQLRETURN fetched = SQLFetch(statement.Handle());
        if (fetched == SQL_NO_DATA)
            return names;
        if (!OdbcSucceeded(fetched))
            return std::nullopt;
        SQLCHAR name[nameBufferSize] = {};
        SQLLEN length = 0;
        if (!OdbcSucceeded(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, name, sizeof name, &length)))
            return std::nullopt;
        names.emplace_back(reinterpret_cast<const char*>(name));
    }
}

bool PostgresInstallTarget::Execute(const std::string& statement)
{
    if (!maintenance_)
        return false;
    ScopedStatement handle(maintenance_->ConnectionHandle());
    return handle.Handle() != SQL_NULL_HSTMT &&
           OdbcSucceeded(SQLExecDirect(handle.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())),
                                       SQL_NTS));
}

bool PostgresInstallTarget::Rename(const std::string& from, const std::string& to)
{
    // The server refuses to rename a database someone is connected to, and to take a name in use.
    return Execute("ALTER DATABASE " + QuotedIdentifier(from) + " RENAME TO " + QuotedIdentifier(to));
}

bool PostgresInstallTarget::Create(const std::string& name)
{
    return Execute("CREATE DATABASE " + QuotedIdentifier(name));
}

void PostgresInstallTarget::Discard(const std::string& name)
{
    Execute("DROP DATABASE IF EXISTS " + QuotedIdentifier(name));
}

std::optional<std::string> PostgresInstallTarget::ConnectString(const std::string& name) const
{
    std::optional<::ConnectString> text = ::ConnectString::ForPostgresql(server_, name, user_, port_);
    if (!text)
        return std::nullopt;
    return text->Text();
}
