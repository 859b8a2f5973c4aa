// Objects per second stored, loaded and listed through the object manager, on SQLite and, when
// the test cluster's VAZ_TEST_PG_* settings are set, on PostgreSQL. An object is a run method as
// its storage class keeps it: a header made by the catalogue, its method row and two time-program
// events, written in one transaction. RawRows writes the same rows straight through the table
// classes, without the catalogue, for comparison; rowbase_bench gives the table framework's own
// row rate.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDatabase.h"

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// The id the connections carry: a main database (type 2).
constexpr int benchDatabaseId = 1002;
// Objects already stored when loading and listing are measured.
constexpr int storedObjects = 200;

using benchdb::BenchDatabase;

std::string ObjectName(int number)
{
    return "Run method " + std::to_string(number);
}

// The rows of one method: its method row and two time-program events.
bool WriteMethodRows(DbConnection& db, LONG key)
{
    ::Method method(db);
    method.ClearRow();
    method.SetPrimaryKey(key);
    method.SetbCapFillRequired(1);
    if (method.AddNewRow() != DBERR_SUCCESS)
        return false;
    TimePgmEvent events(db);
    for (std::int32_t order : {0, 10}) {
        events.ClearRow();
        events.SetPrimaryKey(key, order);
        events.SetEvent(order == 0 ? 2 : 1);
        events.SetTime_m_Value(order == 0 ? 10.0 : 5400.0);
        if (events.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

// Stores a method as its storage class does: the catalogue makes the header (after checking that
// the name is free), then its rows follow, all in one transaction.
bool StoreMethod(DbConnection& db, int number)
{
    CDbLock lock(&db);
    const std::string name = ObjectName(number);
    return storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
               const LONG key = CDbObjectMgr(&connection).CreateHeader(name.c_str(), OBTYPE_METHOD, nullptr,
                                                                      nullptr, nullptr);
               return key > 0 && WriteMethodRows(connection, key) ? 1 : 0;
           }) != 0;
}

void StoreObjects(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    int number = 0;
    for (auto _ : state) {
        if (!StoreMethod(*database.connection, ++number)) {
            state.SkipWithError("storing failed");
            break;
        }
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same rows without the catalogue: header row under a key of our own, method row, events.
void RawRows(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId))
        return;
    DbConnection& db = *database.connection;
    LONG key = 1000;
    for (auto _ : state) {
        CDbLock lock(&db);
        ++key;
        const std::string name = ObjectName(int(key));
        const LONG stored = storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
            ObHeader header(connection);
            header.ClearRow();
            header.SetPrimaryKey(key);
            header.SetstrObName(name.c_str());
            header.SetnIdfCOM_Type(OBTYPE_METHOD);
            return header.AddNewRow() == DBERR_SUCCESS && WriteMethodRows(connection, key) ? 1 : 0;
        });
        if (stored == 0) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

bool StoreMany(benchmark::State& state, DbConnection& db)
{
    for (int number = 1; number <= storedObjects; ++number) {
        if (!StoreMethod(db, number)) {
            state.SkipWithError("storing failed");
            return false;
        }
    }
    return true;
}

// Finds a stored method through the object manager by name and reads its header, method row and
// time program, as loading it does.
void LoadObjects(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId) || !StoreMany(state, *database.connection))
        return;
    DbConnection& db = *database.connection;
    CDbBaseObjectMgr manager(benchDatabaseId, &db);
    int number = 0;
    for (auto _ : state) {
        const CMethodID id(ObjectName(number % storedObjects + 1).c_str(), benchDatabaseId);
        ++number;
        const LONG key = manager.FindObject(id);
        CDbLock lock(&db);
        ObHeader header(db);
        ::Method method(db);
        TimePgmEvent events(db);
        events.ClearFilter();
        events.SetnIdfMethod(key);
        int eventCount = 0;
        for (DBERR read = events.GetSubsetRows(); read == DBERR_SUCCESS; read = events.GetNextRow())
            ++eventCount;
        if (key == 0 || header.GetRow(key) != DBERR_SUCCESS || method.GetRow(key) != DBERR_SUCCESS ||
            eventCount != 2) {
            state.SkipWithError("loading failed");
            break;
        }
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Lists every stored method for selection through the object manager (sorted by name).
void ListObjects(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, benchDatabaseId) || !StoreMany(state, *database.connection))
        return;
    CDbBaseObjectMgr manager(benchDatabaseId, database.connection.get());
    for (auto _ : state) {
        CObSeqIDList list;
        manager.GetSelectionList(OBTYPE_METHOD, list, nullptr);
        if (list.GetCount() != storedObjects) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    state.counters["objects/s"] =
        benchmark::Counter(double(state.iterations()) * storedObjects, benchmark::Counter::kIsRate);
}

// Argument 0: SQLite, 1: PostgreSQL. The rates are per second of wall-clock time: the database
// server works outside this process.
BENCHMARK(StoreObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LoadObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ListObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The databases, locks and settings of this run stay apart from the user's suite.
int main(int argc, char** argv)
{
    return benchdb::RunBenchmarks(argc, argv, "storecore-bench");
}
