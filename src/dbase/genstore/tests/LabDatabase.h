#pragma once
// What the tests of the laboratory table classes share: a laboratory database of the test's own
// on each engine (the classes address their tables by fixed names, so tests that run side by side
// must not share one), a connection whose statements are recorded instead of run, the archive
// forms of a row as bytes, the comparison report as text, and a probe of the statement pieces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlText.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

namespace labtest {

// A fresh SQLite file in the test's writable root, or a database made on the PostgreSQL test
// cluster and dropped again with the object.
class LabDatabase {
public:
    static std::unique_ptr<LabDatabase> Sqlite();
    // Null when no database can be made on the cluster that serverConnectString reaches.
    static std::unique_ptr<LabDatabase> Postgres(const std::string& serverConnectString);
    ~LabDatabase();
    LabDatabase(const LabDatabase&) = delete;
    LabDatabase& operator=(const LabDatabase&) = delete;

    std::unique_ptr<DbConnection> Connect(DbErrorReporter* reporter);
    const std::string& ConnectString() const { return connectString_; }

private:
    LabDatabase() = default;

    std::string connectString_;
    std::string serverConnectString_; // PostgreSQL: where the database is dropped from
    std::string postgresName_;
};

// Runs a statement on the connection outside the table classes.
bool RunSql(DbConnection& connection, const std::string& statement);

// A test on each engine ("SQLite", "PostgreSQL") with a database of its own, a connection to it,
// and a second database on the same engine (for comparison reports). Without a PostgreSQL
// cluster those cases are skipped (failed under CI=true).
class LabDatabaseTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;
    bool OnPostgres() const;
    // The CREATE TABLE statement of a table object whose table exists, in its connection's
    // dialect: the object runs it again and the refusal reports it (and is not kept as an error).
    std::string CreateTableStatement(BaseTable& table);

    dbtest::RecordingReporter reporter_;
    std::unique_ptr<LabDatabase> database_;
    std::unique_ptr<DbConnection> connection_;
    std::unique_ptr<LabDatabase> otherDatabase_;
    std::unique_ptr<DbConnection> other_;
};

std::string EngineName(const ::testing::TestParamInfo<const char*>& info);

// A connection that never opens. Every statement a table object runs on it fails, and the error
// report carries it with every value written in as a literal of the generic dialect.
class RecordingConnection {
public:
    RecordingConnection();
    DbConnection& Connection() { return connection_; }
    // The text of the last statement that was run; empty when none was.
    std::string LastStatement() const;
    std::size_t StatementCount() const { return reporter_.errors.size(); }

private:
    dbtest::RecordingReporter reporter_;
    DbConnection connection_;
};

// The bytes that `write` stores into an archive.
template <typename Write>
std::vector<BYTE> Archived(Write write)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        write(archive);
    }
    return file.Detach();
}

// The archive forms of a table object's current row and of its schema description.
std::vector<BYTE> Serialized(BaseTable& table, int withKey);
std::vector<BYTE> SchemaDescription(BaseTable& table);
std::vector<BYTE> SchemaConforming(BaseTable& table);
// Reads one row in the Serialize form into the table object's row buffer.
void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey);
// Reads a schema description followed by one schema-conforming row.
void LoadSchemaConforming(BaseTable& table, const std::vector<BYTE>& description, const std::vector<BYTE>& row);

// The comparison report of table against the same table on other.
std::string ComparisonReport(BaseTable& table, DbConnection& other);
std::vector<std::string> Lines(const std::string& text);

// Opens the statement pieces of a generated class, which callers never see.
template <class Table>
class StatementProbe : public Table {
public:
    explicit StatementProbe(DbConnection& connection) : Table(connection) {}

    std::string RowValuesText() { return this->RowValues().Text(); }
    std::string WherePrimaryKeyText() { return this->WherePrimaryKey().Text(); }
    std::string WherePrimaryKeyBound() { return this->WherePrimaryKey().BoundText(); }
    std::string WhereSubsetText() { return this->WhereSubset().Text(); }
    std::string UpdateClauseText(int subsetOnly) { return this->UpdateClause(subsetOnly).Text(); }
    std::string ColumnsText() { return this->Columns(); }
    std::string OrderByText()
    {
        SqlText text;
        this->OrderByClause(text);
        return text.Text();
    }
    std::string SelectSubsetText()
    {
        SqlText text;
        this->SelectSubset(text);
        return text.Text();
    }
    int UpdateFlag() const { return this->m_update; }
    const std::string& KeyNames() const { return this->m_keyNames; }
};

inline tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second, int fraction = 0)
{
    return tagTIMESTAMP_STRUCT{SQLSMALLINT(year), SQLUSMALLINT(month), SQLUSMALLINT(day), SQLUSMALLINT(hour),
                               SQLUSMALLINT(minute), SQLUSMALLINT(second), SQLUINTEGER(fraction)};
}

} // namespace labtest

#define ON_EACH_ENGINE(fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::Values("SQLite", "PostgreSQL"),         \
                             labtest::EngineName)
