// Sample data saved and loaded per second through the storage part, on SQLite and, when the test
// cluster's VAZ_TEST_PG_* settings are set, on PostgreSQL. A sample holds 12,600 VAZ records (a
// run of 105 minutes at 2 points a second) in one data set with a four-event time program;
// SavePlateRow saves the eight capillaries of one plate row (goal: under 1 s on SQLite).
// FillDisplayArray is a view of a whole maximal trace (43,320 records) at 1/36 of the stored rate,
// 1,204 points of peak-preserving reduction (goal: at least 1,000 a second).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/DataArrayFiller.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/ImpPermStgSampleData.h"

namespace {

using benchdb::BenchDatabase;

constexpr int benchDatabaseId = 1002;
constexpr LONG sampleRecords = 12600;

// A run's records: slowly rising dyes with a peak every 60 points, current and voltage steady.
std::vector<VAZ_SAMPLEDATA> RunRecords(LONG count, int capillary)
{
    std::vector<VAZ_SAMPLEDATA> records(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        VAZ_SAMPLEDATA& record = records[static_cast<std::size_t>(i)];
        const int peak = i % 60 < 21 ? 1000 - 90 * std::abs(int(i % 60) - 10) : 0;
        record.TimeTick = static_cast<DWORD>(16 * i);
        record.CapID = static_cast<BYTE>(capillary);
        record.CapCurr = static_cast<BYTE>(120 + i % 3);
        record.CapVolt = 95;
        record.CapTemp = 50;
        record.Filter1 = static_cast<WORD>(200 + i / 100 + peak);
        record.Filter2 = static_cast<WORD>(300 + i / 90);
        record.Filter3 = static_cast<WORD>(250 + (peak / 2));
        record.Filter4 = static_cast<WORD>(400 + i % 7);
    }
    return records;
}

std::unique_ptr<CComSampleData> Sample(const std::string& name, int capillary)
{
    auto sample = std::make_unique<CComSampleData>();
    sample->SetID(CSampleDataID(name.c_str(), benchDatabaseId));
    CSampleDataHeader& header = sample->GetHeader();
    header.MethodID().SetObName("Long run");
    for (LONG id : {4, 2, 1, 14})
        header.TimePgm().AddTail(CreateVazTimePgmEvent(id));
    CImpDataStoreVaz& store = sample->GetDataStore();
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    const std::vector<VAZ_SAMPLEDATA> records = RunRecords(sampleRecords, capillary);
    // The instrument hands over blocks of 50 records.
    for (LONG start = 0; start < sampleRecords; start += 50)
        store.AddData(records.data() + start, 50);
    store.EndDataPoints();
    return sample;
}

void SaveSamples(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    const auto sample = Sample("Capillary", 0);
    int number = 0;
    for (auto _ : state) {
        // Every other save replaces a stored sample.
        sample->SetID(CSampleDataID(("Capillary " + std::to_string(++number / 2)).c_str(), benchDatabaseId));
        if (sample->GetStorage().Save(database.connection.get()) != 0) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.counters["samples/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void LoadSamples(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    for (int c = 0; c < 8; ++c)
        if (Sample("Row A:" + std::to_string(c), c)->GetStorage().Save(database.connection.get()) != 0) {
            state.SkipWithError("saving failed");
            return;
        }
    int number = 0;
    for (auto _ : state) {
        CComSampleData sample;
        sample.SetID(CSampleDataID(("Row A:" + std::to_string(number++ % 8)).c_str(), benchDatabaseId));
        if (sample.GetStorage().Load(database.connection.get()) != 0) {
            state.SkipWithError("loading failed");
            break;
        }
    }
    state.counters["samples/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void SavePlateRow(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    std::vector<std::unique_ptr<CComSampleData>> row;
    for (int c = 0; c < 8; ++c)
        row.push_back(Sample("Row B:" + std::to_string(c), c));
    for (auto _ : state) {
        for (auto& sample : row)
            if (sample->GetStorage().Save(database.connection.get()) != 0) {
                state.SkipWithError("saving failed");
                return;
            }
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void FillDisplayArray(benchmark::State& state)
{
    CComOgramData ogram;
    CImpDataStoreVaz store(&ogram);
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    const std::vector<VAZ_SAMPLEDATA> records = RunRecords(CRawDataContainer::DefaultMaxRecords, 0);
    store.AddData(records.data(), static_cast<LONG>(records.size()));
    CChannelDef definition;
    store.SetChannelDef(CreateDefaultVAZChannelDef(definition));
    double stop = 0.0;
    double start = 0.0;
    LONG points = 0;
    ogram.GetRunTimePoints(start, stop, points, ALL_COLLECTION_TYPES, FALSE, 0);
    LONG filled = 0;
    for (auto _ : state) {
        CDataArray array;
        CDataScaleInfo scale;
        if (GetChanDataArray(ogram, DATAVALUE_FLOAT, DATAARRAY_DEFAULT, 0.0f, 2.0 / 36.0, array, start, stop, scale,
                             0) != 0) {
            state.SkipWithError("filling failed");
            break;
        }
        filled = array.m_numberOfPoints;
        benchmark::DoNotOptimize(array.GetDataPointer());
    }
    state.counters["points"] = double(filled);
    state.counters["fills/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Argument 0: SQLite, 1: PostgreSQL; wall-clock time, since the server works outside this process.
BENCHMARK(SaveSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SavePlateRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FillDisplayArray)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchdb::RunBenchmarks(argc, argv, "rawtrace-bench");
}
