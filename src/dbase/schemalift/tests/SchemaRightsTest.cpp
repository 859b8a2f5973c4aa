#include "dbase/schemalift/SchemaRights.h"

#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "UpgradeTestDatabase.h"

namespace {

using dbtest::PrivateDatabaseTest;

class SchemaRightsTest : public PrivateDatabaseTest {};
ON_EACH_ENGINE(SchemaRightsTest);

TEST_P(SchemaRightsTest, OwnerOfTheDatabaseMayChangeIt)
{
    EXPECT_EQ(CheckSchemaRights(*connection_), SchemaRights::MayChange);
}

TEST_P(SchemaRightsTest, ReadOnlyFileMayNotBeChanged)
{
    if (std::string(GetParam()) != "SQLite")
        GTEST_SKIP() << "a file question";
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    char file[4096] = {};
    ASSERT_TRUE(connection_->GetAccessPath(file, sizeof file));
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    const SchemaRights rights = CheckSchemaRights(*connection_);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(rights, SchemaRights::FileNotWritable);
}

TEST(SchemaRightsWithoutDatabaseTest, ClosedConnectionCannotTell)
{
    DbConnection closed("DRIVER={No Such Driver}", 1, -1);
    EXPECT_EQ(CheckSchemaRights(closed), SchemaRights::CannotTell);
}

} // namespace
