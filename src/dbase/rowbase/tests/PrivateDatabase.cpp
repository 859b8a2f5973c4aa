#include "PrivateDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "DirectSql.h"
#include "dbase/rowbase/ConnectString.h"
#include "platform/base/Roots.h"

namespace dbtest {

namespace {

int databaseCount = 0;

} // namespace

std::unique_ptr<PrivateDatabase> PrivateDatabase::Sqlite(const std::string& stem)
{
    const std::string file = stem + std::to_string(++databaseCount) + ".db";
    std::error_code ignored;
    std::filesystem::remove(platform::WritableRoot() / file, ignored);
    std::unique_ptr<PrivateDatabase> database(new PrivateDatabase);
    database->connectString_ = SqliteConnectString(file);
    return database;
}

std::unique_ptr<PrivateDatabase> PrivateDatabase::Postgres(const std::string& serverConnectString)
{
    auto text = ConnectString::Parse(serverConnectString);
    if (!text)
        return nullptr;
    const std::string name = "vaz_private_" + std::to_string(getpid()) + "_" + std::to_string(++databaseCount);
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

void PrivateDatabaseTest::SetUp()
{
    if (OnPostgres()) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        database_ = PrivateDatabase::Postgres(server);
        ASSERT_NE(database_, nullptr) << "cannot create a database on the PostgreSQL test cluster";
    } else {
        database_ = PrivateDatabase::Sqlite("private");
    }
    connection_ = database_->Connect(&reporter_);
    ASSERT_TRUE(connection_->IsOpen()) << database_->ConnectString();
}

void PrivateDatabaseTest::TearDown()
{
    // Connections close before their databases are dropped.
    otherConnections_.clear();
    otherDatabases_.clear();
    connection_.reset();
    database_.reset();
}

DbConnection& PrivateDatabaseTest::OtherDatabase()
{
    std::unique_ptr<PrivateDatabase> other;
    if (OnPostgres()) {
        if (const auto server = PostgresConnectString())
            other = PrivateDatabase::Postgres(*server);
    } else {
        other = PrivateDatabase::Sqlite("other");
    }
    if (!other)
        throw std::runtime_error("no further database on the engine");
    otherConnections_.push_back(other->Connect(&reporter_));
    otherDatabases_.push_back(std::move(other));
    return *otherConnections_.back();
}

} // namespace dbtest
