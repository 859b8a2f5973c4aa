#include "LabDatabase.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "dbase/rowbase/ConnectString.h"
#include "platform/base/Roots.h"

namespace labtest {

namespace {

int databaseCount = 0;

} // namespace

std::unique_ptr<LabDatabase> LabDatabase::Sqlite()
{
    const std::string file = "laboratory" + std::to_string(++databaseCount) + ".db";
    std::error_code ignored;
    std::filesystem::remove(platform::WritableRoot() / file, ignored);
    std::unique_ptr<LabDatabase> database(new LabDatabase);
    database->connectString_ = dbtest::SqliteConnectString(file);
    return database;
}

std::unique_ptr<LabDatabase> LabDatabase::Postgres(const std::string& serverConnectString)
{
    auto text = ConnectString::Parse(serverConnectString);
    if (!text)
        return nullptr;
    const std::string name = "vaz_genstore_" + std::to_string(getpid()) + "_" + std::to_string(++databaseCount);
    DbConnection server(serverConnectString.c_str(), 1, -1);
    if (!server.IsOpen())
        return nullptr;
    RunSql(server, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    if (!RunSql(server, "CREATE DATABASE " + name))
        return nullptr;
    text->Set("DATABASE", name);
    std::unique_ptr<LabDatabase> database(new LabDatabase);
    database->connectString_ = text->Text();
    database->serverConnectString_ = serverConnectString;
    database->postgresName_ = name;
    return database;
}

LabDatabase::~LabDatabase()
{
    if (postgresName_.empty())
        return;
    DbConnection server(serverConnectString_.c_str(), 1, -1);
    if (server.IsOpen())
        RunSql(server, "DROP DATABASE IF EXISTS " + postgresName_ + " WITH (FORCE)");
}

std::unique_ptr<DbConnection> LabDatabase::Connect(DbErrorReporter* reporter)
{
    return std::make_unique<DbConnection>(connectString_.c_str(), 1, -1, reporter);
}

bool RunSql(DbConnection& connection, const std::string& statement)
{
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.ConnectionHandle(), &handle)))
        return false;
    SQLRETURN result = SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
    return SQL_SUCCEEDED(result) || result == SQL_NO_DATA;
}

void LabDatabaseTest::SetUp()
{
    if (OnPostgres()) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        database_ = LabDatabase::Postgres(server);
        otherDatabase_ = LabDatabase::Postgres(server);
        ASSERT_NE(database_, nullptr) << "cannot create a database on the PostgreSQL test cluster";
        ASSERT_NE(otherDatabase_, nullptr) << "cannot create a database on the PostgreSQL test cluster";
    } else {
        database_ = LabDatabase::Sqlite();
        otherDatabase_ = LabDatabase::Sqlite();
    }
    connection_ = database_->Connect(&reporter_);
    ASSERT_TRUE(connection_->IsOpen()) << database_->ConnectString();
    other_ = otherDatabase_->Connect(&reporter_);
    ASSERT_TRUE(other_->IsOpen()) << otherDatabase_->ConnectString();
}

void LabDatabaseTest::TearDown()
{
    connection_.reset();
    other_.reset();
    database_.reset();
    otherDatabase_.reset();
}

bool LabDatabaseTest::OnPostgres() const
{
    return std::string(GetParam()) == "PostgreSQL";
}

std::string EngineName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

RecordingConnection::RecordingConnection() : connection_("DRIVER={No Such Driver};Database=none", 1, -1, &reporter_)
{
}

std::string RecordingConnection::LastStatement() const
{
    return reporter_.errors.empty() ? std::string() : reporter_.errors.back().statement;
}

std::vector<BYTE> Serialized(BaseTable& table, int withKey)
{
    return Archived([&](platform::Archive& archive) { table.Serialize(archive, withKey); });
}

std::vector<BYTE> SchemaDescription(BaseTable& table)
{
    return Archived([&](platform::Archive& archive) { table.SerializeSchemaDescription(archive); });
}

std::vector<BYTE> SchemaConforming(BaseTable& table)
{
    return Archived([&](platform::Archive& archive) { table.SchemaConformingSerialize(archive); });
}

void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey)
{
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    table.Serialize(archive, withKey);
}

void LoadSchemaConforming(BaseTable& table, const std::vector<BYTE>& description, const std::vector<BYTE>& row)
{
    std::vector<BYTE> bytes = description;
    bytes.insert(bytes.end(), row.begin(), row.end());
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    ASSERT_TRUE(table.SerializeSchemaDescription(archive));
    ASSERT_EQ(table.SchemaConformingSerialize(archive), DBERR_SUCCESS);
}

std::string ComparisonReport(BaseTable& table, DbConnection& other)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        ADD_FAILURE() << "no temporary file for the report";
        return {};
    }
    table.CompareTable(other, file);
    std::string text;
    std::rewind(file);
    for (int character; (character = std::fgetc(file)) != EOF;)
        text += char(character);
    std::fclose(file);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string LabDatabaseTest::CreateTableStatement(BaseTable& table)
{
    // Made once, a table refuses to be made again, and the refusal reports the statement.
    EXPECT_EQ(table.Exists(), 1) << "create the table first";
    const std::size_t before = reporter_.errors.size();
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    if (reporter_.errors.size() != before + 1)
        return {};
    std::string statement = reporter_.errors.back().statement;
    reporter_.errors.pop_back();
    return statement;
}

} // namespace labtest
