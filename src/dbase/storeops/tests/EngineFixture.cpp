#include "dbase/storeops/tests/EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <cstring>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storesetup/PostgresInstallTarget.h"

namespace opstest {

CDbMap::SystemProbe QuietSystem(const std::string& working)
{
    CDbMap::SystemProbe probe;
    probe.otherAppsRunning = [] { return false; };
    probe.defaultDatabase = [working](int) { return working; };
    probe.setDefaultDatabase = [](const std::string&, int) { return true; };
    return probe;
}

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::uint64_t Mix(std::uint64_t hash, const char* bytes, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        hash ^= static_cast<unsigned char>(bytes[index]);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

EnginePlace::EnginePlace(bool postgres) : postgres_(postgres), temp_("vaz-ops-"), folder_(temp_.Path()) {}

EnginePlace::~EnginePlace()
{
    if (!postgres_ || !engine_)
        return;
    for (const std::string& name : engine_->DatabaseNames())
        if (name.find("_" + std::to_string(getpid()) + "_") != std::string::npos)
            engine_->Delete(name);
    engine_->RemoveLeftovers();
}

std::unique_ptr<EnginePlace> EnginePlace::Make(bool postgres)
{
    std::unique_ptr<EnginePlace> place(new EnginePlace(postgres));
    if (postgres) {
        place->socket_ = Environment("VAZ_TEST_PG_SOCKET_DIR");
        place->user_ = Environment("VAZ_TEST_PG_USER");
        const std::string port = Environment("VAZ_TEST_PG_PORT");
        place->port_ = port.empty() ? 0 : std::stoi(port);
        if (place->socket_.empty())
            return nullptr;
    }
    place->engine_ = place->NewEngine();
    return place;
}

std::unique_ptr<DatabaseEngine> EnginePlace::NewEngine() const
{
    if (postgres_)
        return MakePostgresEngine(socket_, port_, user_, ClientFolder(), folder_, Name("TEMPLATE"));
    return MakeSqliteEngine(folder_);
}

std::filesystem::path EnginePlace::ClientFolder()
{
    const std::filesystem::path versioned = "/usr/lib/postgresql/15/bin";
    std::error_code error;
    return std::filesystem::exists(versioned / "pg_dump", error) ? versioned : std::filesystem::path("/usr/bin");
}

std::vector<std::string> EnginePlace::ClientArguments() const
{
    return {"--no-password", "--host=" + socket_, "--port=" + std::to_string(port_), "--username=" + user_};
}

std::string EnginePlace::Name(const std::string& stem) const
{
    return postgres_ ? "OPS_" + std::to_string(getpid()) + "_" + stem : stem;
}

std::string EnginePlace::ConnectString(const std::string& name) const
{
    if (postgres_)
        return ConnectString::ForPostgresql(socket_, name, user_, port_)->Text();
    return ConnectString::ForSqlite((folder_ / (name + ".db")).string())->Text();
}

bool EnginePlace::Run(const std::string& name, const std::string& statements) const
{
    DbConnection connection(ConnectString(name).c_str(), 1, -1);
    if (!connection.IsOpen())
        return false;
    std::size_t start = 0;
    while (start < statements.size()) {
        std::size_t end = statements.find(';', start);
        if (end == std::string::npos)
            end = statements.size();
        const std::string statement = statements.substr(start, end - start);
        start = end + 1;
        if (statement.find_first_not_of(" \n") == std::string::npos)
            continue;
        ScopedStatement handle(connection.ConnectionHandle());
        const SQLRETURN result = SQLExecDirect(
            handle.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())), SQL_NTS);
        if (!OdbcSucceeded(result) && result != SQL_NO_DATA)
            return false;
    }
    return true;
}

bool EnginePlace::MakeDatabase(const std::string& name, int rows, int seed)
{
    const std::string count = std::to_string(rows);
    const std::string offset = std::to_string(seed);
    if (postgres_) {
        PostgresInstallTarget server(socket_, user_, port_);
        if (!server.Connect() || !server.Create(name))
            return false;
        return Run(name, "CREATE TABLE samples (id INTEGER PRIMARY KEY, name VARCHAR(64), amount INTEGER);"
                         "CREATE TABLE runs (id INTEGER PRIMARY KEY, note VARCHAR(200));"
                         "INSERT INTO samples SELECT x, 'sample ' || (x + " + offset + "), x * 7 + " + offset +
                             " FROM generate_series(1, " + count + ") AS x;"
                         "INSERT INTO runs SELECT x, repeat('r', x % 150) || " + offset +
                             " FROM generate_series(1, " + count + " / 10) AS x;");
    }
    return Run(name, "PRAGMA journal_mode = WAL;"
                     "CREATE TABLE samples (id INTEGER PRIMARY KEY, name VARCHAR(64), amount INTEGER);"
                     "CREATE TABLE runs (id INTEGER PRIMARY KEY, note VARCHAR(200));"
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + count +
                         ") INSERT INTO samples SELECT x, 'sample ' || (x + " + offset + "), x * 7 + " + offset +
                         " FROM c;"
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + count +
                         " / 10) INSERT INTO runs SELECT x, substr(hex(zeroblob(75)), 1, x % 150) || " + offset +
                         " FROM c;");
}

std::optional<DatabaseDigest> EnginePlace::Digest(const std::string& name) const
{
    if (!postgres_ && !std::filesystem::exists(folder_ / (name + ".db")))
        return std::nullopt;
    DbConnection connection(ConnectString(name).c_str(), 1, -1);
    if (!connection.IsOpen())
        return std::nullopt;
    DatabaseDigest digest;
    for (const char* table : {"samples", "runs"}) {
        const std::string query = std::string("SELECT * FROM ") + table + " ORDER BY id";
        ScopedStatement statement(connection.ConnectionHandle());
        if (!OdbcSucceeded(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())),
                                         SQL_NTS)))
            return std::nullopt;
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        TableDigest table_digest;
        table_digest.checksum = 14695981039346656037ull;
        while (OdbcSucceeded(SQLFetch(statement.Handle()))) {
            ++table_digest.rows;
            for (SQLSMALLINT column = 1; column <= columns; ++column) {
                char value[512] = {};
                SQLLEN length = 0;
                SQLGetData(statement.Handle(), column, SQL_C_CHAR, value, sizeof value, &length);
                table_digest.checksum = Mix(table_digest.checksum, value, length > 0 ? std::strlen(value) : 0);
                table_digest.checksum = Mix(table_digest.checksum, "|", 1);
            }
        }
        digest[table] = table_digest;
    }
    return digest;
}

bool EnginePlace::MakeLeftover(const std::string& name)
{
    if (postgres_) {
        PostgresInstallTarget server(socket_, user_, port_);
        return server.Connect() && server.Create(name);
    }
    std::ofstream(folder_ / name) << "partial";
    return std::filesystem::exists(folder_ / name);
}

bool EnginePlace::HasLeftover(const std::string& name) const
{
    if (postgres_) {
        PostgresInstallTarget server(socket_, user_, port_);
        const auto names = server.Connect() ? server.DatabaseNames().value_or(std::vector<std::string>{})
                                            : std::vector<std::string>{};
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    return std::filesystem::exists(folder_ / name);
}

std::unique_ptr<DbConnection> EnginePlace::Hold(const std::string& name) const
{
    auto connection = std::make_unique<DbConnection>(ConnectString(name).c_str(), 1, -1);
    if (!connection->IsOpen())
        return nullptr;
    ScopedStatement statement(connection->ConnectionHandle());
    const char* query = "SELECT COUNT(*) FROM samples";
    if (!OdbcSucceeded(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(query)), SQL_NTS)) ||
        !OdbcSucceeded(SQLFetch(statement.Handle())))
        return nullptr;
    return connection;
}

int EnginePlace::CountLeftovers(int processId) const
{
    const std::string stem = std::string(DatabaseEngine::LeftoverPrefix) + std::to_string(processId) + "_";
    auto counts = [&](const std::string& name) { return name.rfind(stem, 0) == 0; };
    int count = 0;
    if (postgres_) {
        PostgresInstallTarget server(socket_, user_, port_);
        if (server.Connect())
            for (const std::string& name : server.DatabaseNames().value_or(std::vector<std::string>{}))
                count += counts(name) ? 1 : 0;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        count += counts(entry.path().filename().string()) ? 1 : 0;
    return count;
}

} // namespace opstest
