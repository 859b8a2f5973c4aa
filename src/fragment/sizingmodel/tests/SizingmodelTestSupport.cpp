#include "SizingmodelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"

namespace sizingmodeltest {

std::vector<std::string> ObjectDatabaseTest::Rows(const std::string& query)
{
    CDbLock lock(connection_);
    return dbtest::Rows(*connection_, query);
}

int ObjectDatabaseTest::OpenOtherEngine()
{
    other_.Make(!OnPostgres(), storecoretest::TestStem() + "_other");
    if (IsSkipped() || HasFatalFailure())
        return 0;
    CStorekeeper keeper;
    EXPECT_NE(keeper.OpenDatabase(2, other_.Name().c_str(), otherId_, other_.IsDsn()), nullptr);
    return otherId_;
}

void ObjectDatabaseTest::TearDown()
{
    if (otherId_ != 0)
        CStorekeeper().CloseDatabase(otherId_, 0, 0);
    MainDatabaseTest::TearDown();
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    if (const char* old = std::getenv("TZ")) {
        had_ = true;
        old_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (had_)
        setenv("TZ", old_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

LONG SaveAs(IPersistence& object, const std::string& name)
{
    LONG result = 1;
    EXPECT_EQ(object.put_Name(name), S_OK);
    EXPECT_EQ(object.Save(&result), S_OK);
    return result;
}

LONG LoadAs(IPersistence& object, const std::string& name)
{
    LONG result = 1;
    EXPECT_EQ(object.put_Name(name), S_OK);
    EXPECT_EQ(object.Load(&result), S_OK);
    return result;
}

} // namespace sizingmodeltest
