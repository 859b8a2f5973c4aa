// The base query: no conditions, no hidden objects, and no SQL.
#include "dbase/storecore/DbQuery.h"

#include <gtest/gtest.h>

#include "inc/ErrorReport.h"

namespace {

TEST(DbQueryTest, HasNoSqlAndNoHiddenObjects)
{
    YxErr.Flush();
    CDbQuery query;
    try {
        query.GetSQL();
        ADD_FAILURE() << "GetSQL of the base query did not raise";
    } catch (const YxeException& error) {
        EXPECT_EQ(error.GetErrorMessage(), "Database error: can't call GetSQL on base class CDbQuery\n");
    }
    YxErr.Flush();
    EXPECT_EQ(query.ShowHiddenObjIDs(), 0);
    EXPECT_EQ(&query.SetDefaultValues(), &query);
    const std::unique_ptr<CDbQuery> clone = query.Clone();
    EXPECT_EQ(typeid(*clone), typeid(CDbQuery));
}

} // namespace
