// Rows per second for inserting and selecting, and blob megabytes per second written and read,
// through the table framework on SQLite and, when the test cluster's VAZ_TEST_PG_* settings are
// set, on PostgreSQL.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/TableStatements.h"

namespace {

// A table of a key, a double, a text and a blob, written the way the generated classes are.
class BenchTable : public BaseTable {
public:
    BenchTable(DbConnection& connection, const std::string& name) : BaseTable(connection), m_blob(connection, *this, "blobData")
    {
        SetTbName(name.c_str());
        m_keyNames = "nId";
    }

    std::int32_t m_id = 0;
    double m_value = 0;
    char m_text[65] = {};
    BlobColumn m_blob;
    bool m_withBlob = false;

    DBERR GetRow(std::int32_t id)
    {
        m_id = id;
        DBERR result = StartFetch("SELECT " + Columns() + " FROM " + m_tableName + WherePrimaryKey());
        if (result != DBERR_NO_MORE_ROWS)
            EndFetch();
        return result;
    }

    void SelectSubset(SqlText&) override {}
    void ClearRow() override
    {
        m_id = 0;
        m_value = 0;
        std::strcpy(m_text, " ");
    }
    void ClearFilter() override {}
    DBERR CreateTable(int, int) override
    {
        const ColumnDefinition columns[] = {DefineColumn(Dialect(), "nId", DBTYPE_LONG, 0),
                                            DefineColumn(Dialect(), "dValue", DBTYPE_DOUBLE, 0),
                                            DefineColumn(Dialect(), "strText", DBTYPE_TEXT, 64),
                                            DefineColumn(Dialect(), "blobData", DBTYPE_BLOB, 0)};
        return ExecUpdate(SqlText(CreateTableSql(Dialect(), m_tableName, columns, m_tableName, "nId", 0, 0)));
    }
    void CompareTable(DbConnection&, std::FILE*) override {}
    BaseTable* AllocTable() override { return nullptr; }
    void DuplicateRowData(BaseTable&) override {}
    void Serialize(platform::Archive&, int) override {}
    bool SerializeSchemaDescription(platform::Archive&) override { return true; }
    DBERR SchemaConformingSerialize(platform::Archive&) override { return DBERR_SUCCESS; }

private:
    void RightTrim() override { BaseTable::RightTrim(m_text); }
    void BindRow() override
    {
        SQLBindCol(m_hstmt, 1, SQL_C_SLONG, &m_id, 4, &m_indicators[0]);
        SQLBindCol(m_hstmt, 2, SQL_C_DOUBLE, &m_value, 8, &m_indicators[1]);
        SQLBindCol(m_hstmt, 3, SQL_C_CHAR, m_text, sizeof m_text, &m_indicators[2]);
    }
    SqlText RowValues() override
    {
        return "(" + FormatValue(m_id) + ", " + FormatValue(m_value) + ", " + FormatValue(m_text) + ")";
    }
    std::string Columns() override { return "nId, dValue, strText"; }
    SqlText WherePrimaryKey() override { return " WHERE nId = " + FormatValue(m_id); }
    SqlText WhereSubset() override { return {}; }
    void OrderByClause(SqlText&) override {}
    SqlText UpdateClause(int) override { return "dValue = " + FormatValue(m_value) + ", strText = " + FormatValue(m_text); }
    DBERR GetBlobData() override
    {
        unsigned char* bytes = nullptr;
        return m_withBlob ? m_blob.GetDataFromTable(bytes) : DBERR_SUCCESS;
    }
    DBERR SetBlobData(int newRow) override { return m_withBlob ? m_blob.UpdateData(newRow) : DBERR_SUCCESS; }

    SQLLEN m_indicators[3] = {};
};

std::string ConnectStringFor(int engine)
{
    if (engine == 0) {
        static const std::filesystem::path folder = [] {
            auto path = std::filesystem::temp_directory_path() / ("rowbase-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
            return path;
        }();
        std::filesystem::remove(folder / "bench.db");
        return ConnectString::ForSqlite((folder / "bench.db").string())->Text();
    }
    return dbtest::PostgresConnectString().value_or(std::string());
}

// A connection with a fresh, empty bench table; skips the benchmark when the engine is absent.
struct Fixture {
    std::unique_ptr<DbConnection> connection;
    std::unique_ptr<BenchTable> table;

    bool Open(benchmark::State& state)
    {
        const std::string text = ConnectStringFor(int(state.range(0)));
        if (text.empty()) {
            state.SkipWithError("no PostgreSQL test cluster (VAZ_TEST_PG_SOCKET_DIR)");
            return false;
        }
        connection = std::make_unique<DbConnection>(text.c_str(), 1, -1);
        if (!connection->IsOpen()) {
            state.SkipWithError("the database cannot be opened");
            return false;
        }
        table = std::make_unique<BenchTable>(*connection, "tblBench_" + std::to_string(getpid()));
        if (table->Exists())
            table->DropTable();
        table->CreateTable(0, 0);
        state.SetLabel(connection->GetDbmsName());
        return true;
    }

    ~Fixture()
    {
        if (table)
            table->DropTable();
    }
};

void Insert(benchmark::State& state)
{
    Fixture fixture;
    if (!fixture.Open(state))
        return;
    BenchTable& table = *fixture.table;
    std::int32_t id = 0;
    for (auto _ : state) {
        table.m_id = ++id;
        table.m_value = id * 0.5;
        std::strcpy(table.m_text, "a row of the benchmark");
        if (table.AddNewRow() != DBERR_SUCCESS)
            state.SkipWithError("insert failed");
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Select(benchmark::State& state)
{
    Fixture fixture;
    if (!fixture.Open(state))
        return;
    BenchTable& table = *fixture.table;
    constexpr int rows = 1000;
    for (std::int32_t id = 1; id <= rows; ++id) {
        table.m_id = id;
        std::strcpy(table.m_text, "a row of the benchmark");
        table.AddNewRow();
    }
    for (auto _ : state) {
        int read = 0;
        for (DBERR r = table.GetAllRows(0); r == DBERR_SUCCESS; r = table.GetNextRow())
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * rows, benchmark::Counter::kIsRate);
}

void BlobWriteRead(benchmark::State& state, bool reading)
{
    Fixture fixture;
    if (!fixture.Open(state))
        return;
    BenchTable& table = *fixture.table;
    table.m_withBlob = true;
    const std::int32_t size = 1024 * 1024;
    std::vector<unsigned char> bytes(std::size_t(size), 0x5A);
    table.m_id = 1;
    table.m_blob.SetData(bytes.data(), size);
    table.AddNewRow();
    for (auto _ : state) {
        DBERR result = reading ? table.GetRow(1) : table.UpdateRow();
        if (result != DBERR_SUCCESS)
            state.SkipWithError("blob statement failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * size);
}

void BlobWrite(benchmark::State& state)
{
    BlobWriteRead(state, false);
}

void BlobRead(benchmark::State& state)
{
    BlobWriteRead(state, true);
}

// Argument 0: SQLite, 1: PostgreSQL.
BENCHMARK(Insert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Select)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BlobWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BlobRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
