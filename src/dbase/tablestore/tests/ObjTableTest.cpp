// The object list and object lock tables: two-key and one-key classes whose queues hold one
// entry or none.
#include "dbase/tablestore/ObjTable.h"
#include "dbase/tablestore/ObjectLock.h"

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

TEST(ObjTableStatementsTest, SubselectKeyAndASingleOrderColumn)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ObjTable> list(db.Connection());
    EXPECT_EQ(list.WhereSubsetText(), "");
    list.SetSelectSubsetColumn(OBJTABLE_nIdfObHeader);
    EXPECT_EQ(list.SelectSubsetText(), "(SELECT nIdfObHeader FROM tblObjTable)");
    list.SetPrimaryKey(12, 5);
    EXPECT_EQ(list.WherePrimaryKeyText(), " WHERE nIdfObHeader = 12 AND nIdObjTable = 5");
    EXPECT_EQ(list.RowValuesText(), "(12, 5)");
    list.OrderBy(OBJTABLE_nIdfObHeader);
    list.OrderBy(OBJTABLE_nIdObjTable);
    EXPECT_EQ(list.OrderByText(), " ORDER BY nIdObjTable");
    list.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(),
              "CREATE TABLE tblObjTable (nIdfObHeader INTEGER, nIdObjTable INTEGER,  PRIMARY KEY (nIdfObHeader, "
              "nIdObjTable))");
}

TEST(ObjTableStatementsTest, AnotherObjectsSubsetBecomesAnInCondition)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ObjTable> list(db.Connection());
    dbtest::StatementProbe<ObjTable> members(db.Connection());
    members.SetnIdObjTable(5);
    list.ExternalSubset(OBJTABLE_nIdfObHeader, &members);
    EXPECT_EQ(list.WhereSubsetText(),
              " WHERE nIdfObHeader IN (SELECT nIdfObHeader FROM tblObjTable WHERE nIdObjTable = 5)");
}

TEST(ObjectLockStatementsTest, QueuesOfCapacityOneKeepNothing)
{
    dbtest::RecordingConnection db;
    dbtest::StatementProbe<ObjectLock> locks(db.Connection());
    dbtest::StatementProbe<ObjectLock> other(db.Connection());
    locks.OrderBy(OBJECTLOCK_nIdfObHeader);
    locks.ExternalSubset(OBJECTLOCK_nIdfObHeader, &other);
    EXPECT_EQ(locks.OrderByText(), "");
    EXPECT_EQ(locks.WhereSubsetText(), "");
    locks.SetPrimaryKey(8);
    EXPECT_EQ(locks.RowValuesText(), "(8)");
    EXPECT_EQ(locks.UpdateClauseText(0), "");
}

class ObjTableDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(ObjTableDatabaseTest, AListIsClaimedFilledAndItsPlaceholderDeleted)
{
    ObjTable list(*connection_);
    ASSERT_EQ(list.CreateTable(0, 0), DBERR_SUCCESS);
    const std::int32_t number = list.NcAutonumbernIdObjTable(0);
    ASSERT_EQ(number, 1);
    EXPECT_EQ(list.GetRow(0, number), DBERR_SUCCESS);
    for (std::int32_t member : {40, 41}) {
        list.ClearRow();
        list.SetPrimaryKey(member, number);
        ASSERT_EQ(list.AddNewRow(), DBERR_SUCCESS);
    }
    list.SetPrimaryKey(0, number);
    ASSERT_EQ(list.DeleteRow(), DBERR_SUCCESS);
    // Numbers are unique over the whole table.
    EXPECT_EQ(list.NcAutonumbernIdObjTable(40), 2);

    ObjTable reader(*connection_);
    reader.SetnIdObjTable(number);
    reader.OrderBy(OBJTABLE_nIdfObHeader);
    std::vector<std::int32_t> members;
    for (DBERR read = reader.GetSubsetRows(); read == DBERR_SUCCESS; read = reader.GetNextRow())
        members.push_back(reader.GetnIdfObHeader());
    EXPECT_EQ(members, (std::vector<std::int32_t>{40, 41}));
}

TEST_P(ObjTableDatabaseTest, TheOldLockTableIsDroppedByName)
{
    ObjectLock locks(*connection_);
    locks.SetTableName("ObjectLock");
    ASSERT_EQ(locks.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(locks.Exists(), 1);
    EXPECT_EQ(locks.DropTable(), DBERR_SUCCESS);
    EXPECT_EQ(locks.Exists(), 0);
    EXPECT_EQ(ObjectLock(*connection_).Exists(), 0);
}

ON_EACH_ENGINE(ObjTableDatabaseTest);

} // namespace
