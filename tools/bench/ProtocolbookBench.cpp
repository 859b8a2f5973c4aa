// Run methods saved and loaded per second through their storage part, on SQLite and, when the
// test cluster's VAZ_TEST_PG_* settings are set, on PostgreSQL. A method holds the general
// built-in program (twelve events, one of them a denature with its embedded pause). PlateEstimates
// is what a 12-line plate's run-time and gel estimates cost: its 15 methods (one a line, the
// start-up, shut-down and terminate methods) loaded and estimated; the goal is under 100 ms on
// SQLite.
#include <string>

#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"

namespace {

using benchdb::BenchDatabase;

constexpr int benchDatabaseId = 1002;
constexpr int plateMethods = 15;

TComSmartPtr<CComMethod> GeneralMethod(const std::string& name)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetObjectID(CMethodID(name.c_str(), benchDatabaseId));
    method->GetStorage()->FakeLoad(g_GeneralTimePgm);
    return method;
}

std::string MethodName(int number)
{
    return "Plate line " + std::to_string(number);
}

bool StoreMethods(benchmark::State& state, DbConnection& db, int count)
{
    for (int number = 1; number <= count; ++number) {
        if (GeneralMethod(MethodName(number))->GetStorage()->Save(&db) != 0) {
            state.SkipWithError("saving failed");
            return false;
        }
    }
    return true;
}

void SaveMethods(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    int number = 0;
    for (auto _ : state) {
        // Every other save replaces a stored method, as an edited method is saved again.
        const int target = ++number / 2 + 1;
        if (GeneralMethod(MethodName(target))->GetStorage()->Save(database.connection.get()) != 0) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.counters["methods/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void LoadMethods(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId) || !StoreMethods(state, *database.connection, plateMethods))
        return;
    int number = 0;
    for (auto _ : state) {
        TComSmartPtr<CComMethod> method = NewComMethod();
        method->SetObjectID(CMethodID(MethodName(number++ % plateMethods + 1).c_str(), benchDatabaseId));
        if (method->GetStorage()->Load(database.connection.get()) != 0) {
            state.SkipWithError("loading failed");
            break;
        }
    }
    state.counters["methods/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void PlateEstimates(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId) || !StoreMethods(state, *database.connection, plateMethods))
        return;
    double total = 0.0;
    for (auto _ : state) {
        for (int number = 1; number <= plateMethods; ++number) {
            TComSmartPtr<CComMethod> method = NewComMethod();
            method->SetObjectID(CMethodID(MethodName(number).c_str(), benchDatabaseId));
            if (method->GetStorage()->Load(database.connection.get()) != 0) {
                state.SkipWithError("loading failed");
                return;
            }
            total += method->GetDurationEstimate() + method->GetGelEstimate();
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["plates/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Argument 0: SQLite, 1: PostgreSQL; wall-clock time, since the server works outside this process.
BENCHMARK(SaveMethods)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LoadMethods)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlateEstimates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchdb::RunBenchmarks(argc, argv, "protocolbook-bench");
}
