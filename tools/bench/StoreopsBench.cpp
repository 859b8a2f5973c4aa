// Backup and restore speed of the database operations beside the engines' own tools on the same
// database in the same run: the sqlite3 tool's .backup and .restore (each followed, like ours, by
// an integrity check of what it wrote) and bare pg_dump and pg_restore. Prints MB/s and the ratio
// ours / peer (goal: at least 0.9).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbase/jetmigrate/DatabaseEngine.h"
#include "dbase/storeops/tests/EngineFixture.h"
#include "dbase/storesetup/PostgresInstallTarget.h"
#include "platform/ipc/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr int rows = 400000;

bool Run(const fs::path& program, const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(program, arguments);
    DWORD code = 1;
    return child && child->WaitForExit() == WAIT_OBJECT_0 && child->GetExitCode(code) && code == 0;
}

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// One place per engine, with its source database and a backup of it, made once.
struct Workload {
    std::unique_ptr<opstest::EnginePlace> place;
    std::string source;
    fs::path backup;
    double megabytes = 0;
};

Workload* WorkloadOf(bool postgres)
{
    static std::map<bool, std::unique_ptr<Workload>> workloads;
    auto& slot = workloads[postgres];
    if (!slot) {
        slot = std::make_unique<Workload>();
        slot->place = opstest::EnginePlace::Make(postgres);
        if (!slot->place)
            return nullptr;
        slot->source = slot->place->Name("BENCH");
        if (!slot->place->MakeDatabase(slot->source, rows, 1))
            return nullptr;
        slot->backup = slot->place->Folder() / "bench.BAK";
        if (!slot->place->Engine().Backup(slot->source, slot->backup))
            return nullptr;
        // Both sides move the same bytes: the database for SQLite, the dump for PostgreSQL.
        const fs::path measured = postgres ? slot->backup : slot->place->Folder() / (slot->source + ".db");
        slot->megabytes = static_cast<double>(fs::file_size(measured)) / 1048576.0;
    }
    return slot.get();
}

std::map<std::string, double> megabytesPerSecond;

void Report(benchmark::State& state, const Workload& workload)
{
    state.counters["MB/s"] = benchmark::Counter(workload.megabytes * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

Workload* Prepare(benchmark::State& state, bool postgres)
{
    Workload* workload = WorkloadOf(postgres);
    if (workload == nullptr)
        state.SkipWithError(postgres ? "no PostgreSQL test cluster (run scripts/pg-test-server start)"
                                     : "the SQLite workload cannot be made");
    return workload;
}

void Backup(benchmark::State& state, bool postgres, bool peer)
{
    Workload* workload = Prepare(state, postgres);
    if (workload == nullptr)
        return;
    const fs::path target = workload->place->Folder() / "out.BAK";
    const fs::path sourceFile = workload->place->Folder() / (workload->source + ".db");
    for (auto _ : state) {
        bool done = false;
        if (!peer)
            done = workload->place->Engine().Backup(workload->source, target);
        else if (postgres)
            done = Run(opstest::EnginePlace::ClientFolder() / "pg_dump",
                       With(workload->place->ClientArguments(),
                            {"--format=custom", "--file=" + target.string(), "--dbname=" + workload->source}));
        else
            done = Run("/usr/bin/sqlite3", {sourceFile.string(), ".backup '" + target.string() + "'"}) &&
                   Run("/usr/bin/sqlite3", {"-cmd", ".output /dev/null", target.string(), "PRAGMA integrity_check"});
        if (!done)
            state.SkipWithError("backup failed");
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
    }
    Report(state, *workload);
}

void Restore(benchmark::State& state, bool postgres, bool peer)
{
    Workload* workload = Prepare(state, postgres);
    if (workload == nullptr)
        return;
    const std::string name = workload->place->Name("RESTORED");
    const fs::path file = workload->place->Folder() / (name + ".db");
    std::unique_ptr<PostgresInstallTarget> server;
    if (postgres) {
        server = std::make_unique<PostgresInstallTarget>(std::getenv("VAZ_TEST_PG_SOCKET_DIR"), std::getenv("VAZ_TEST_PG_USER"),
                                                         std::stoi(std::getenv("VAZ_TEST_PG_PORT")));
        server->Connect();
    }
    for (auto _ : state) {
        bool done = false;
        if (!peer) {
            done = workload->place->Engine().Restore(workload->backup, name);
        } else if (postgres) {
            // Bare: straight into the final name, no check and no swap.
            done = server->Create(name) &&
                   Run(opstest::EnginePlace::ClientFolder() / "pg_restore",
                       With(workload->place->ClientArguments(), {"--single-transaction", "--exit-on-error", "--no-owner",
                                                                 "--dbname=" + name, workload->backup.string()}));
        } else {
            done = Run("/usr/bin/sqlite3", {file.string(), ".restore '" + workload->backup.string() + "'"}) &&
                   Run("/usr/bin/sqlite3", {"-cmd", ".output /dev/null", file.string(), "PRAGMA integrity_check"});
        }
        if (!done)
            state.SkipWithError("restore failed");
        state.PauseTiming();
        if (postgres)
            server->Discard(name);
        else
            fs::remove(file);
        state.ResumeTiming();
    }
    Report(state, *workload);
}

void BM_Backup(benchmark::State& state)
{
    Backup(state, state.range(0) == 1, state.range(1) == 1);
}
void BM_Restore(benchmark::State& state)
{
    Restore(state, state.range(0) == 1, state.range(1) == 1);
}
// Arguments: engine (0 SQLite, 1 PostgreSQL), side (0 ours, 1 the peer).
BENCHMARK(BM_Backup)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"postgres", "peer"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restore)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"postgres", "peer"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's MB/s so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            auto found = run.counters.find("MB/s");
            if (found != run.counters.end() && !run.error_occurred)
                megabytesPerSecond[run.benchmark_name()] = found->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatios()
{
    for (const char* operation : {"BM_Backup", "BM_Restore"}) {
        for (const int postgres : {0, 1}) {
            const std::string stem = std::string(operation) + "/postgres:" + std::to_string(postgres);
            const auto ours = megabytesPerSecond.find(stem + "/peer:0/real_time");
            const auto peer = megabytesPerSecond.find(stem + "/peer:1/real_time");
            if (ours == megabytesPerSecond.end() || peer == megabytesPerSecond.end())
                continue;
            std::printf("%s %s: ours %.1f MB/s, %s %.1f MB/s, ratio %.2f\n", operation + 3,
                        postgres ? "PostgreSQL" : "SQLite", ours->second,
                        postgres ? (operation[3] == 'B' ? "pg_dump" : "pg_restore") : "sqlite3", peer->second,
                        ours->second / peer->second);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
