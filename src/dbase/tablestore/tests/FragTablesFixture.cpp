#include "FragTablesFixture.h"

#include <cstdlib>

#include "dbase/rowbase/tests/DirectSql.h"

namespace fragtest {

void FragEngineTest::SetUp()
{
    static int databases = 0;
    ++databases;
    if (OnPostgres()) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        connectString_ = server;
        otherConnectString_ = server;
        const char* database = std::getenv("VAZ_TEST_PG_DATABASE");
        databaseName_ = database != nullptr ? database : "";
        const std::string stem = dbtest::UniqueName("frag") + "_" + std::to_string(databases);
        schemas_ = {stem + "_a", stem + "_b"};
    } else {
        databaseName_ = "fragtables" + std::to_string(databases);
        connectString_ = dbtest::SqliteConnectString(databaseName_ + ".db");
        otherConnectString_ = dbtest::SqliteConnectString(databaseName_ + "other.db");
    }
    connection_ = Connect();
    ASSERT_TRUE(connection_ && connection_->IsOpen()) << connectString_;
}

void FragEngineTest::TearDown()
{
    if (connection_ && connection_->IsOpen())
        for (const std::string& schema : schemas_)
            RunSql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    connection_.reset();
}

std::unique_ptr<DbConnection> FragEngineTest::Open(const std::string& connectString, const std::string& schema)
{
    auto connection = std::make_unique<DbConnection>(connectString.c_str(), 1, -1, &reporter_);
    if (connection->IsOpen() && !schema.empty()) {
        RunSql("CREATE SCHEMA IF NOT EXISTS " + schema, connection.get());
        RunSql("SET search_path TO " + schema, connection.get());
    }
    return connection;
}

std::unique_ptr<DbConnection> FragEngineTest::Connect()
{
    return Open(connectString_, schemas_.empty() ? std::string() : schemas_[0]);
}

std::unique_ptr<DbConnection> FragEngineTest::ConnectOther()
{
    return Open(otherConnectString_, schemas_.empty() ? std::string() : schemas_[1]);
}

void FragEngineTest::Create(BaseTable& table, DbConnection* connection)
{
    RunSql("DROP TABLE IF EXISTS " + table.TableName(), connection);
    ASSERT_EQ(table.CreateTable(0, 0), DBERR_SUCCESS) << table.TableName();
}

bool FragEngineTest::RunSql(const std::string& statement, DbConnection* connection)
{
    return dbtest::RunSql(connection != nullptr ? *connection : *connection_, statement);
}

std::vector<std::string> FragEngineTest::Rows(const std::string& query, DbConnection* connection)
{
    return dbtest::Rows(connection != nullptr ? *connection : *connection_, query);
}

} // namespace fragtest
