// Fragment objects saved, loaded and copied as linear forms per second, on SQLite and, when the
// test cluster's VAZ_TEST_PG_* settings are set, on PostgreSQL, beside the raw rate at which the
// table framework inserts one calibration row (what rowbase_bench measures for its own table).
// An object save is one transaction of its header rows, its class row and its value lists.
#include <string>

#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/FragMobilityCalib.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using benchdb::BenchDatabase;

constexpr int benchDatabaseId = 1002;
constexpr int storedObjects = 20;

// The bench database as the process's default database of both kinds, for the objects to find.
class RegisteredDatabase {
public:
    bool Open(benchmark::State& state)
    {
        if (!database_.Open(state, benchDatabaseId))
            return false;
        if (database_.isDsn != 0)
            CSystemManager().SetSQLServerName(database_.serverFolder);
        CStorekeeper keeper;
        if (keeper.OpenDatabase(2, database_.registryName.c_str(), id_, database_.isDsn) == nullptr) {
            state.SkipWithError("the registry cannot open the bench database");
            return false;
        }
        keeper.SetDefaultDatabaseID(id_, 0);
        keeper.SetDefaultDatabaseID(id_, 1);
        return true;
    }

    ~RegisteredDatabase()
    {
        if (id_ != 0)
            CStorekeeper().CloseDatabase(id_, 0, 0);
    }

    DbConnection& Connection() { return *database_.connection; }

private:
    BenchDatabase database_;
    int id_ = 0;
};

template <class T>
platform::ComPtr<T> Filled()
{
    auto object = platform::MakeComObject<T>();
    if constexpr (requires { object->SetDefaultValues(); })
        object->SetDefaultValues();
    return object;
}

std::string Name(int number)
{
    return "Bench object " + std::to_string(number);
}

template <class T>
bool Store(benchmark::State& state, int count)
{
    for (int number = 0; number < count; ++number) {
        auto object = Filled<T>();
        object->put_Name(Name(number));
        LONG result = 0;
        if (FAILED(object->Save(&result)) || result != 0) {
            state.SkipWithError("saving failed");
            return false;
        }
    }
    return true;
}

template <class T>
void SaveObjects(benchmark::State& state)
{
    RegisteredDatabase database;
    if (!database.Open(state))
        return;
    int number = 0;
    for (auto _ : state) {
        // Every other save replaces a stored object, as an edited object is saved again.
        auto object = Filled<T>();
        object->put_Name(Name(++number / 2));
        LONG result = 0;
        if (FAILED(object->Save(&result)) || result != 0) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

template <class T>
void LoadObjects(benchmark::State& state)
{
    RegisteredDatabase database;
    if (!database.Open(state) || !Store<T>(state, storedObjects))
        return;
    int number = 0;
    for (auto _ : state) {
        auto object = platform::MakeComObject<T>();
        if constexpr (std::is_same_v<T, SizeCalibration>)
            object->put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
        object->put_Name(Name(number++ % storedObjects));
        LONG result = 0;
        if (FAILED(object->Load(&result)) || result != 0) {
            state.SkipWithError("loading failed");
            break;
        }
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One LoadLinear and one SaveLinear per copy, into the same database (the copy gets a new name).
template <class T>
void CopyLinear(benchmark::State& state)
{
    RegisteredDatabase database;
    if (!database.Open(state) || !Store<T>(state, 1))
        return;
    auto source = platform::MakeComObject<T>();
    if constexpr (std::is_same_v<T, SizeCalibration>)
        source->put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
    source->put_Name(Name(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string form;
        LONG result = 0;
        source->LoadLinear(&form, &result);
        auto copy = platform::MakeComObject<T>();
        if constexpr (std::is_same_v<T, SizeCalibration>)
            copy->put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
        if (result == 0)
            copy->SaveLinear(form, 1, &result);
        if (result != 0) {
            state.SkipWithError("copying failed");
            break;
        }
        bytes = form.size();
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["form bytes"] = double(bytes);
}

// The raw row rate of the table framework on the same table and engine.
void RawRowInsert(benchmark::State& state)
{
    RegisteredDatabase database;
    if (!database.Open(state))
        return;
    FragMobilityCalib row(database.Connection());
    std::int32_t key = 0;
    for (auto _ : state) {
        row.ClearRow();
        row.SetPrimaryKey(++key);
        row.SetfMobilityDye0Coeff0(1.7f);
        if (row.AddNewRow() != DBERR_SUCCESS) {
            state.SkipWithError("inserting failed");
            break;
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Argument 0: SQLite, 1: PostgreSQL; wall-clock time, since the server works outside this process.
BENCHMARK(RawRowInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(SaveObjects, MobilityCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(SaveObjects, SizeStandard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(SaveObjects, SizeCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(LoadObjects, MobilityCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(LoadObjects, SizeStandard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(LoadObjects, SizeCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(CopyLinear, MobilityCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(CopyLinear, SizeStandard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(CopyLinear, SizeCalibration)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchdb::RunBenchmarks(argc, argv, "sizingmodel-bench");
}
