#include "FragTablesFixture.h"

#include <cstdlib>

#include "dbase/rowbase/SqlExecution.h"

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

bool FragEngineTest::OnPostgres() const
{
    return std::string(GetParam()) == "PostgreSQL";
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
    DbConnection& on = connection != nullptr ? *connection : *connection_;
    SQLHSTMT handle = AllocateStatement(on.ConnectionHandle());
    const SQLRETURN result =
        SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement.c_str())), SQL_NTS);
    ReleaseStatement(handle);
    return SQL_SUCCEEDED(result) || result == SQL_NO_DATA;
}

std::vector<std::string> FragEngineTest::Rows(const std::string& query, DbConnection* connection)
{
    DbConnection& on = connection != nullptr ? *connection : *connection_;
    std::vector<std::string> rows;
    SQLHSTMT handle = AllocateStatement(on.ConnectionHandle());
    if (SQL_SUCCEEDED(SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(query.c_str())), SQL_NTS))) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(handle, &columns);
        while (SQL_SUCCEEDED(SQLFetch(handle))) {
            std::string row;
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char buffer[512] = {};
                SQLLEN length = 0;
                SQLGetData(handle, column, SQL_C_CHAR, buffer, sizeof buffer, &length);
                std::string value = length == SQL_NULL_DATA ? "NULL" : buffer;
                value.erase(value.find_last_not_of(' ') + 1);
                row += (column > 1 ? "|" : "") + value;
            }
            rows.push_back(row);
        }
    }
    ReleaseStatement(handle);
    return rows;
}

std::string EngineName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second)
{
    return {std::int16_t(year), std::uint16_t(month), std::uint16_t(day), std::uint16_t(hour),
            std::uint16_t(minute), std::uint16_t(second), 0};
}

} // namespace fragtest
