#include "EngineTest.h"

#include <cstdlib>

#include "DirectSql.h"

void EngineTest::SetUp()
{
    static int databases = 0;
    if (std::getenv("ROWTABLE_CHILD_TABLE") != nullptr)
        return; // a child of a multi-process test works on its parent's table
    if (OnPostgres()) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        connectString_ = server;
        tableName_ = dbtest::UniqueName("tblRowTest");
    } else {
        connectString_ = dbtest::SqliteConnectString("rowtable" + std::to_string(++databases) + ".db");
        tableName_ = "tblRowTest";
    }
    connection_ = Connect();
    ASSERT_TRUE(connection_->IsOpen()) << connectString_;
    table_ = std::make_unique<TestTable>(*connection_, tableName_.c_str());
    if (table_->Exists())
        table_->DropTable();
    ASSERT_EQ(table_->CreateTable(0, 0), DBERR_SUCCESS);
}

void EngineTest::TearDown()
{
    if (table_ && !table_->HasOpenStatement() && table_->Exists() && std::getenv("ROWTABLE_CHILD_TABLE") == nullptr)
        table_->DropTable();
    table_.reset();
    connection_.reset();
}

std::unique_ptr<DbConnection> EngineTest::Connect()
{
    return std::make_unique<DbConnection>(connectString_.c_str(), 1, -1, &reporter_);
}

bool EngineTest::RunSql(const std::string& statement)
{
    return dbtest::RunSql(*connection_, statement);
}
