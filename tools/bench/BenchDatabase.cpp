#include "BenchDatabase.h"

#include <unistd.h>

#include <cstdlib>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storekeeper/DatabaseList.h"

namespace benchdb {

namespace fs = std::filesystem;

bool RunStatement(DbConnection& connection, const std::string& text)
{
    ScopedStatement statement(connection.ConnectionHandle());
    const SQLRETURN result = ExecuteSql(statement.Handle(), SqlText(text), connection.Dialect());
    return statement.Handle() != nullptr && SQL_SUCCEEDED(result);
}

const fs::path& BenchFolder()
{
    static const fs::path folder = [] {
        auto path = fs::temp_directory_path() / ("vaz-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

bool BenchDatabase::Open(benchmark::State& state, int databaseId)
{
    static int made = 0;
    const std::string name = "vaz_bench_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    if (state.range(0) == 0) {
        registryName = (BenchFolder() / (name + ".db")).string();
        connectString = ConnectString::ForSqlite(registryName)->Text();
    } else {
        server_ = dbtest::PostgresConnectString().value_or(std::string());
        if (server_.empty()) {
            state.SkipWithError("no PostgreSQL test cluster (VAZ_TEST_PG_SOCKET_DIR)");
            return false;
        }
        DbConnection server(server_.c_str(), 1, -1);
        if (!server.IsOpen() || !RunStatement(server, "CREATE DATABASE " + name)) {
            state.SkipWithError("the bench database cannot be made");
            return false;
        }
        postgresName_ = name;
        auto text = ConnectString::Parse(server_);
        text->Set("DATABASE", name);
        connectString = text->Text();
        registryName = name;
        isDsn = 1;
        if (const char* socketFolder = std::getenv("VAZ_TEST_PG_SOCKET_DIR"))
            serverFolder = socketFolder;
    }
    {
        DATABASELIST list;
        DATABASELIST* entry = list.Add("bench", connectString.c_str(), true);
        if (entry == nullptr || !entry->pConnection || !entry->CreateSchema(false)) {
            state.SkipWithError("the main database schema cannot be made");
            return false;
        }
    }
    connection = std::make_unique<DbConnection>(connectString.c_str(), 1, databaseId);
    if (!connection->IsOpen()) {
        state.SkipWithError("the database cannot be opened");
        return false;
    }
    state.SetLabel(connection->GetDbmsName());
    return true;
}

BenchDatabase::~BenchDatabase()
{
    connection.reset();
    if (postgresName_.empty())
        return;
    DbConnection server(server_.c_str(), 1, -1);
    if (server.IsOpen())
        RunStatement(server, "DROP DATABASE IF EXISTS " + postgresName_ + " WITH (FORCE)");
}

int RunBenchmarks(int argc, char** argv, const std::string& name, const std::function<void()>& beforeCleanup)
{
    const fs::path home = BenchFolder() / "home";
    fs::create_directories(home);
    setenv("VAZ_HOME", home.c_str(), 1);
    setenv("VAZ_INSTANCE", (name + "-" + std::to_string(getpid())).c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeCleanup)
        beforeCleanup();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}

} // namespace benchdb
