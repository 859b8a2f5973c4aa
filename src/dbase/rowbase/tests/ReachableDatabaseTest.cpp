#include "dbase/rowbase/ReachableDatabase.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "DbTestServers.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/base/Roots.h"

namespace {

TEST(ReachableDatabaseTest, AnOfferedConnectionIsFoundByItsNameForTheScopeOnly)
{
    DbConnection labdata(dbtest::SqliteConnectString("LabData.db").c_str(), 1, -1);
    ASSERT_TRUE(labdata.IsOpen());
    EXPECT_EQ(FindReachableDatabase("labdata"), nullptr);
    {
        ReachableDatabase offered(labdata);
        EXPECT_EQ(offered.Name(), "LabData");
        EXPECT_EQ(FindReachableDatabase("LABDATA"), &labdata);
        EXPECT_EQ(FindReachableDatabase("labdata2"), nullptr);
        EXPECT_EQ(FindReachableDatabase(""), nullptr);
    }
    EXPECT_EQ(FindReachableDatabase("labdata"), nullptr);
}

// Two different databases of one name: which one a copy would land in is not left to chance.
TEST(ReachableDatabaseTest, ANameOfferedForTwoDatabasesReachesNone)
{
    const auto folder = platform::WritableRoot() / "second";
    std::filesystem::create_directories(folder);
    DbConnection first(dbtest::SqliteConnectString("twin.db").c_str(), 1, -1);
    DbConnection second(ConnectString::ForSqlite((folder / "twin.db").string())->Text().c_str(), 1, -1);
    ASSERT_TRUE(first.IsOpen() && second.IsOpen());
    ReachableDatabase one(first);
    ReachableDatabase again(first);
    EXPECT_EQ(FindReachableDatabase("twin"), &first);
    {
        ReachableDatabase other(second);
        EXPECT_EQ(FindReachableDatabase("twin"), nullptr);
    }
    EXPECT_EQ(FindReachableDatabase("twin"), &first);
}

} // namespace
