#include "PrivateDatabase.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/ConnectString.h"
#include "platform/base/Roots.h"

namespace tablestoretest {

namespace {

int databaseCount = 0;

} // namespace

std::unique_ptr<PrivateDatabase> PrivateDatabase::Sqlite(const std::string& stem)
{
    const std::string file = stem + std::to_string(++databaseCount) + ".db";
    std::error_code ignored;
    std::filesystem::remove(platform::WritableRoot() / file, ignored);
    std::unique_ptr<PrivateDatabase> database(new PrivateDatabase);
    database->connectString_ = dbtest::SqliteConnectString(file);
    return database;
}

std::unique_ptr<PrivateDatabase> PrivateDatabase::Postgres(const std::string& serverConnectString)
{
    auto text = ConnectString::Parse(serverConnectString);
    if (!text)
        return nullptr;
    const std::string name = "vaz_tablestore_" + std::to_string(getpid()) + "_" + std::to_string(++databaseCount);
    DbConnection server(serverConnectString.c_str(), 1, -1);
    if (!server.IsOpen())
        return nullptr;
    RunSql(server, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    if (!RunSql(server, "CREATE DATABASE " + name))
        return nullptr;
    text->Set("DATABASE", name);
    std::unique_ptr<PrivateDatabase> database(new PrivateDatabase);
    database->connectString_ = text->Text();
    database->serverConnectString_ = serverConnectString;
    database->postgresName_ = name;
    return database;
}

PrivateDatabase::~PrivateDatabase()
{
    if (postgresName_.empty())
        return;
    DbConnection server(serverConnectString_.c_str(), 1, -1);
    if (server.IsOpen())
        RunSql(server, "DROP DATABASE IF EXISTS " + postgresName_ + " WITH (FORCE)");
}

std::unique_ptr<DbConnection> PrivateDatabase::Connect(DbErrorReporter* reporter)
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

void PrivateDatabaseTest::SetUp()
{
    if (std::string(GetParam()) == "PostgreSQL") {
        REQUIRE_POSTGRES_OR_SKIP(server);
        database_ = PrivateDatabase::Postgres(server);
        ASSERT_NE(database_, nullptr) << "cannot create a database on the PostgreSQL test cluster";
    } else {
        database_ = PrivateDatabase::Sqlite("tablestore");
    }
    connection_ = database_->Connect(&reporter_);
    ASSERT_TRUE(connection_->IsOpen()) << database_->ConnectString();
}

void PrivateDatabaseTest::TearDown()
{
    connection_.reset();
    database_.reset();
}

std::string EngineName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace tablestoretest
