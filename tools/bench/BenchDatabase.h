#pragma once
// What the database benchmarks share: a folder and a suite instance of the run's own, and a fresh
// main database per benchmark on SQLite (argument 0) or on the PostgreSQL test cluster
// (argument 1, skipped when its VAZ_TEST_PG_* settings are not set).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "dbase/rowbase/DbConnection.h"

namespace benchdb {

// Runs one statement of our own text (never input) on the connection.
bool RunStatement(DbConnection& connection, const std::string& text);

// The run's scratch folder, made on first use.
const std::filesystem::path& BenchFolder();

// A main database of its own for one benchmark: a SQLite file, or a database made on the test
// cluster and dropped again afterwards.
class BenchDatabase {
public:
    // The connection carries databaseId.
    bool Open(benchmark::State& state, int databaseId);
    ~BenchDatabase();

    std::unique_ptr<DbConnection> connection;
    // What the connection was opened with.
    std::string connectString;
    // What the database registry opens it by: the SQLite file's path, or the PostgreSQL
    // database's name as a data-source name (isDsn 1) on the cluster's socket folder (serverFolder).
    std::string registryName;
    int isDsn = 0;
    std::string serverFolder;

private:
    std::string server_;
    std::string postgresName_;
};

// Runs the benchmarks with VAZ_HOME and VAZ_INSTANCE of the run's own (named after `name`), then
// calls `beforeCleanup` (databases kept across benchmarks go there) and removes the scratch folder.
int RunBenchmarks(int argc, char** argv, const std::string& name,
                  const std::function<void()>& beforeCleanup = {});

} // namespace benchdb
