// Objects per second stored, found and loaded through the object manager, on SQLite and, when the
// test cluster's VAZ_TEST_PG_* settings are set, on PostgreSQL, in databases that already hold
// 1k, 10k and 100k objects. An object is a run method as its storage class keeps it: a header made
// by the catalogue (which first checks that the name is free), its method row and two
// time-program events, written in one transaction. RawRows writes the same rows straight through
// the table classes, without the catalogue: the rate the object manager's store is measured
// against. rowbase_bench gives the table framework's own row rate.
//
// Every rate is per second of wall-clock time: the database server works outside this process.
// The databases are filled before timing starts: one object is stored through the table classes
// and copied by one INSERT ... SELECT per table under new keys, names and bar codes, so the rows
// are those the classes write. Lookups run on one filled database per engine and size; each store
// benchmark fills its own and adds a fixed number of objects to it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "BenchDatabase.h"

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/PermStgObject.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using benchdb::RunStatement;

// The id the connections carry: a main database (type 2).
constexpr int benchDatabaseId = 1002;
// Objects stored when listing is measured.
constexpr int listedObjects = 200;
// Objects each store benchmark adds to its database.
constexpr int storedPerRun = 500;
constexpr int storeRepetitions = 5;

std::string ObjectName(std::int64_t number)
{
    return "Run method " + std::to_string(number);
}

std::string Barcode(std::int64_t number)
{
    return "BC" + std::to_string(number);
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
bool StoreMethod(DbConnection& db, std::int64_t number)
{
    CDbLock lock(&db);
    const std::string name = ObjectName(number);
    const std::string barcode = Barcode(number);
    return storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
               const LONG key = CDbObjectMgr(&connection).CreateHeader(name.c_str(), OBTYPE_METHOD, barcode.c_str(),
                                                                      nullptr, nullptr);
               return key > 0 && WriteMethodRows(connection, key) ? 1 : 0;
           }) != 0;
}

// The same rows without the catalogue: the header row the catalogue writes, under a key of our
// own, then the method row and events.
bool WriteRawMethod(DbConnection& db, LONG key)
{
    CDbLock lock(&db);
    const std::string name = ObjectName(key);
    const std::string barcode = Barcode(key);
    return storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
               ObHeader header(connection);
               header.ClearRow();
               header.SetPrimaryKey(key);
               header.SetstrObName(name.c_str());
               header.SetstrBarcode(barcode.c_str());
               header.SetnIdfCOM_Type(OBTYPE_METHOD);
               header.SetnIdfProjectCreated(CDbObjectMgr::DefaultProjectID);
               header.SetstrSubclassData(CObSeqDbID::NoSubclassText);
               return header.AddNewRow() == DBERR_SUCCESS && WriteMethodRows(connection, key) ? 1 : 0;
           }) != 0;
}

// Copies the rows of object 1 under the keys 2..count in one statement: `key` is the table's
// object column, `replaced` the columns that get the copy's own value (an SQL expression of n).
template <class Table>
bool CopyFirstObject(DbConnection& db, std::int64_t count, const char* key,
                     const std::map<std::string, std::string>& replaced)
{
    Table table(db);
    std::string columns;
    std::string values;
    for (int column = 0; column < Table::ColumnCount; ++column) {
        const std::string name = Table::m_szColumnNames[column];
        auto own = replaced.find(name);
        columns += (column == 0 ? "" : ", ") + name;
        values += (column == 0 ? "" : ", ") + (own != replaced.end() ? own->second : "t." + name);
    }
    return RunStatement(db, "WITH RECURSIVE s(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM s WHERE n < " +
                                std::to_string(count) + ") INSERT INTO " + table.TableName() + " (" + columns +
                                ") SELECT " + values + " FROM " + table.TableName() + " t, s WHERE t." + key +
                                " = 1");
}

// Stores `count` methods numbered 1..count: the first through the table classes, the others as
// copies of it.
bool Fill(DbConnection& db, std::int64_t count)
{
    if (!WriteRawMethod(db, 1))
        return false;
    if (count < 2)
        return true;
    CDbLock lock(&db);
    return storecore::SaveAsOneTransaction(db, [&](DbConnection& connection) -> LONG {
               const std::string name = "'Run method ' || CAST(n AS VARCHAR(20))";
               const std::string barcode = "'BC' || CAST(n AS VARCHAR(20))";
               return CopyFirstObject<ObHeader>(connection, count, "nIdObHeader",
                                                {{"nIdObHeader", "n"}, {"strObName", name}, {"strBarcode", barcode}}) &&
                              CopyFirstObject<::Method>(connection, count, "nIdfObHeader", {{"nIdfObHeader", "n"}}) &&
                              CopyFirstObject<TimePgmEvent>(connection, count, "nIdfMethod", {{"nIdfMethod", "n"}})
                          ? 1
                          : 0;
           }) != 0;
}

// A fresh main database of its own, holding `objects` stored methods before timing starts.
class BenchDatabase {
public:
    bool Open(benchmark::State& state, std::int64_t objects)
    {
        if (!database_.Open(state, benchDatabaseId))
            return false;
        connection = database_.connection.get();
        if (objects > 0 && !Fill(*connection, objects)) {
            state.SkipWithError("the database cannot be filled");
            return false;
        }
        // The planner's statistics of a filled database, as a database in use has them.
        RunStatement(*connection, "ANALYZE");
        stored = objects;
        return true;
    }

    DbConnection* connection = nullptr;
    std::int64_t stored = 0;

private:
    benchdb::BenchDatabase database_;
};

// The filled database the lookups of one engine and size share.
std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<BenchDatabase>>& SharedDatabases()
{
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<BenchDatabase>> databases;
    return databases;
}

BenchDatabase* SharedDatabase(benchmark::State& state)
{
    auto& slot = SharedDatabases()[{state.range(0), state.range(1)}];
    if (!slot) {
        auto database = std::make_unique<BenchDatabase>();
        if (!database->Open(state, state.range(1)))
            return nullptr;
        slot = std::move(database);
    }
    state.SetLabel(slot->connection->GetDbmsName());
    return slot.get();
}

// The objects a lookup asks for: spread over the whole database, the same sequence every run.
class Picker {
public:
    explicit Picker(std::int64_t count) : count_(count) {}
    std::int64_t Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::int64_t((state_ >> 33) % std::uint64_t(count_)) + 1;
    }

private:
    std::int64_t count_;
    std::uint64_t state_ = 88172645463325252ULL;
};

void SetRate(benchmark::State& state, double perIteration = 1)
{
    state.counters["objects/s"] =
        benchmark::Counter(double(state.iterations()) * perIteration, benchmark::Counter::kIsRate);
}

void StoreObjects(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, state.range(1)))
        return;
    state.SetLabel(database.connection->GetDbmsName());
    std::int64_t number = database.stored;
    for (auto _ : state) {
        if (!StoreMethod(*database.connection, ++number)) {
            state.SkipWithError("storing failed");
            break;
        }
    }
    SetRate(state);
}

void RawRows(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, state.range(1)))
        return;
    state.SetLabel(database.connection->GetDbmsName());
    LONG key = LONG(database.stored);
    for (auto _ : state) {
        if (!WriteRawMethod(*database.connection, ++key)) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    SetRate(state);
}

// Looks objects up one after the other through the lookup `lookup` makes on the database; each
// must find the key of the object asked for.
template <class MakeLookup>
void FindEach(benchmark::State& state, MakeLookup makeLookup)
{
    BenchDatabase* database = SharedDatabase(state);
    if (database == nullptr)
        return;
    auto lookup = makeLookup(*database->connection);
    Picker picker(database->stored);
    for (auto _ : state) {
        const std::int64_t number = picker.Next();
        if (lookup(number) != LONG(number)) {
            state.SkipWithError("finding failed");
            break;
        }
    }
    SetRate(state);
}

void FindByName(benchmark::State& state)
{
    FindEach(state, [](DbConnection& db) {
        return [manager = std::make_shared<CDbBaseObjectMgr>(benchDatabaseId, &db)](std::int64_t number) {
            return manager->FindObject(CMethodID(ObjectName(number).c_str(), benchDatabaseId));
        };
    });
}

void FindByBarcode(benchmark::State& state)
{
    FindEach(state, [](DbConnection& db) {
        return [catalogue = std::make_shared<CDbObjectMgr>(&db)](std::int64_t number) {
            return catalogue->FindObject(OBTYPE_METHOD, Barcode(number).c_str());
        };
    });
}

// Finds a stored method through the object manager by name and reads its header, method row and
// time program, as loading it does.
void LoadObjects(benchmark::State& state)
{
    BenchDatabase* database = SharedDatabase(state);
    if (database == nullptr)
        return;
    DbConnection& db = *database->connection;
    CDbBaseObjectMgr manager(benchDatabaseId, &db);
    Picker picker(database->stored);
    for (auto _ : state) {
        const CMethodID id(ObjectName(picker.Next()).c_str(), benchDatabaseId);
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
    SetRate(state);
}

// Lists every stored method for selection through the object manager (sorted by name).
void ListObjects(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.Open(state, listedObjects))
        return;
    state.SetLabel(database.connection->GetDbmsName());
    CDbBaseObjectMgr manager(benchDatabaseId, database.connection);
    for (auto _ : state) {
        CObSeqIDList list;
        manager.GetSelectionList(OBTYPE_METHOD, list, nullptr);
        if (list.GetCount() != listedObjects) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    SetRate(state, listedObjects);
}

// Arguments: engine (0 SQLite, 1 PostgreSQL) and the objects the database holds before timing.
void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"pg", "objects"});
    for (std::int64_t engine : {0, 1})
        for (std::int64_t objects : {1000, 10000, 100000})
            bench->Args({engine, objects});
}

// A store's wall-clock time includes the file system's flushes, which other work on the machine
// delays now and then: each store benchmark runs five times on a database of its own, and the
// median is the figure to read.
void StoreRuns(benchmark::internal::Benchmark* bench)
{
    Sizes(bench);
    bench->Iterations(storedPerRun)->Repetitions(storeRepetitions)->ReportAggregatesOnly(true);
}

BENCHMARK(StoreObjects)->Apply(StoreRuns)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawRows)->Apply(StoreRuns)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FindByName)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FindByBarcode)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LoadObjects)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ListObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The databases, locks and settings of this run stay apart from the user's suite; the shared
// databases go before the run's folder does.
int main(int argc, char** argv)
{
    return benchdb::RunBenchmarks(argc, argv, "storecore-bench", [] { SharedDatabases().clear(); });
}
