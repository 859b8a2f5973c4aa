#include "StorecoreTestDatabase.h"

#include <algorithm>
#include <cstdlib>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "platform/base/Roots.h"
#include "platform/ipc/tests/TestChild.h"
#include "system/sysmaster/SystemManager.h"

namespace storecoretest {

bool CreateMainDatabase(const std::string& connectString)
{
    DATABASELIST list;
    DATABASELIST* entry = list.Add("storecoretest", connectString.c_str(), true);
    return entry != nullptr && entry->pConnection && entry->pConnection->IsOpen() && entry->CreateSchema(false);
}

std::string CreateMainDatabaseFile(const std::string& stem)
{
    const std::string path = (platform::WritableRoot() / (stem + ".db")).string();
    auto text = ConnectString::ForSqlite(path);
    return text && CreateMainDatabase(text->Text()) ? path : std::string();
}

std::unique_ptr<CStorekeeperDLL> TestRegistry(const std::string& blockName, const std::string& mutexName)
{
    auto registry = std::make_unique<CStorekeeperDLL>(blockName, mutexName);
    registry->InitInstance();
    return registry;
}

std::string TestBlockName(const std::string& suffix)
{
    return ipctest::TestObjectName(".block" + suffix);
}

std::string TestMutexName(const std::string& suffix)
{
    return ipctest::TestObjectName(".mutex" + suffix);
}

std::string TestStem()
{
    std::string stem = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(stem.begin(), stem.end(), '/', '_');
    return stem;
}

CDbBaseConnection* OpenDefaultMainDatabaseFile(const std::string& stem, int& id)
{
    const std::string path = CreateMainDatabaseFile(stem);
    if (path.empty()) {
        ADD_FAILURE() << "no main database file for " << stem;
        return nullptr;
    }
    CStorekeeper keeper;
    CDbBaseConnection* connection = keeper.OpenDatabase(2, path.c_str(), id, 0);
    if (connection == nullptr) {
        ADD_FAILURE() << "the registry did not open " << path;
        return nullptr;
    }
    keeper.SetDefaultDatabaseID(id, 0);
    keeper.SetDefaultDatabaseID(id, 1);
    return connection;
}

std::vector<std::string> Names(const CObSeqIDList& list)
{
    std::vector<std::string> names;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        names.push_back(list.GetNext(position)->GetObName());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

NamedMainDatabase::~NamedMainDatabase()
{
    if (!server_.empty())
        CSystemManager().SetSQLServerName("");
}

void NamedMainDatabase::Make(bool onPostgres, const std::string& stem)
{
    if (onPostgres) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        postgres_ = dbtest::PrivateDatabase::Postgres(server);
        ASSERT_NE(postgres_, nullptr);
        connectString_ = postgres_->ConnectString();
        ASSERT_TRUE(CreateMainDatabase(connectString_));
        name_ = *ConnectString::Parse(connectString_)->Get("Database");
        isDsn_ = 1;
        server_ = std::getenv("VAZ_TEST_PG_SOCKET_DIR");
        CSystemManager().SetSQLServerName(server_);
    } else {
        name_ = CreateMainDatabaseFile(stem);
        ASSERT_FALSE(name_.empty());
        connectString_ = ConnectString::ForSqlite(name_)->Text();
    }
}

void MainDatabaseTest::SetUp()
{
    database_.Make(OnPostgres(), TestStem());
    if (IsSkipped() || HasFatalFailure())
        return;
    CStorekeeper keeper;
    connection_ = keeper.OpenDatabase(2, database_.Name().c_str(), databaseId_, database_.IsDsn());
    ASSERT_NE(connection_, nullptr);
    keeper.SetDefaultDatabaseID(databaseId_, 0);
    keeper.SetDefaultDatabaseID(databaseId_, 1);
}

void MainDatabaseTest::TearDown()
{
    if (databaseId_ != 0)
        CStorekeeper().CloseDatabase(databaseId_, 0, 0);
}

void MainDatabaseConnectionTest::SetUp()
{
    if (OnPostgres()) {
        REQUIRE_POSTGRES_OR_SKIP(server);
        database_ = dbtest::PrivateDatabase::Postgres(server);
    } else {
        database_ = dbtest::PrivateDatabase::Sqlite("main");
    }
    ASSERT_NE(database_, nullptr);
    ASSERT_TRUE(CreateMainDatabase(database_->ConnectString()));
    connection_ = std::make_unique<DbConnection>(database_->ConnectString().c_str(), 1, connectionDatabaseId_, &reporter_);
    ASSERT_TRUE(connection_->IsOpen());
}

void MainDatabaseConnectionTest::TearDown()
{
    // The connection closes before its database is dropped.
    connection_.reset();
    database_.reset();
}

void MainDatabaseConnectionTest::Sql(const std::string& statement)
{
    ASSERT_TRUE(dbtest::RunSql(*connection_, statement)) << statement;
}

std::vector<std::string> MainDatabaseConnectionTest::Rows(const std::string& query)
{
    return dbtest::Rows(*connection_, query);
}

} // namespace storecoretest
