#include "dbase/storecore/DbFileRelease.h"

#include <gtest/gtest.h>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "platform/base/FixedText.h"

namespace {

class DbFileReleaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = storecoretest::CreateMainDatabaseFile("released");
        ASSERT_FALSE(path_.empty());
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        keeper_.emplace(*registry_);
    }

    std::string path_;
    std::unique_ptr<CStorekeeperDLL> registry_;
    std::optional<CStorekeeper> keeper_;
};

TEST_F(DbFileReleaseTest, AnOpenDatabaseLetsGoOfItsFileForTheScope)
{
    int id = 0;
    CDbBaseConnection* connection = keeper_->OpenDatabase(2, path_.c_str(), id, 0);
    ASSERT_NE(connection, nullptr);
    {
        CDbFileRelease release(id, *keeper_);
        EXPECT_EQ(release.WasOpen(), 1);
        EXPECT_EQ(platform::FieldText(release.GetDatabaseDef().szPath), path_);
        EXPECT_FALSE(connection->IsOpen());
        EXPECT_EQ(keeper_->OpenDatabase(id, 0), connection);
    }
    EXPECT_TRUE(connection->IsOpen());
    CDbLock lock(connection);
    EXPECT_EQ(dbtest::Rows(*connection, "SELECT COUNT(*) FROM tblVersion").size(), 1u);
}

TEST_F(DbFileReleaseTest, ADatabaseThatWasNotOpenStaysClosed)
{
    DATABASE_DEF def{};
    ASSERT_EQ(keeper_->RegisterDatabase(2, path_.c_str(), def, 0), 1);
    {
        CDbFileRelease release(def.nDatabaseId, *keeper_);
        EXPECT_EQ(release.WasOpen(), 0);
        EXPECT_EQ(release.GetDatabaseDef().nDatabaseId, 0);
    }
    EXPECT_EQ(keeper_->IsOpen(def.nDatabaseId, 0), 0);
}

} // namespace
