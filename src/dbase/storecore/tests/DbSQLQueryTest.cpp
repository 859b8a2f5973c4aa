// The query that carries a caller's SQL text: kept exactly, never a condition.
#include "dbase/storecore/DbSQLQuery.h"

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RowCount.h"
#include "dbase/tablestore/ObHeader.h"

namespace {

TEST(DbSQLQueryTest, KeepsTheTextExactly)
{
    const char* text = "SELECT * FROM tblObHeader WHERE strObName = 'it''s';";
    CDbSQLQuery query(text);
    EXPECT_EQ(query.GetSQL().Text(), text);
    EXPECT_TRUE(query.GetSQL().BoundValues().empty());
    EXPECT_EQ(query.ShowHiddenObjIDs(), 0);

    EXPECT_EQ(&query.SetSQL("SELECT 1"), &query);
    EXPECT_EQ(query.GetSQL().Text(), "SELECT 1");
    EXPECT_TRUE(CDbSQLQuery().GetSQL().IsEmpty());
    EXPECT_TRUE(CDbSQLQuery().SetSQL(nullptr).GetSQL().IsEmpty());

    const CDbSQLQuery copy(query);
    CDbSQLQuery assigned;
    assigned = query;
    EXPECT_EQ(copy.GetSQL().Text(), "SELECT 1");
    EXPECT_EQ(assigned.GetSQL().Text(), "SELECT 1");
    const std::unique_ptr<CDbQuery> clone = query.Clone();
    EXPECT_EQ(typeid(*clone), typeid(CDbSQLQuery));
    EXPECT_EQ(clone->GetSQL().Text(), "SELECT 1");
}

// Applied to the header table the query adds no condition and runs nothing.
class DbSQLQueryDatabaseTest : public dbtest::PrivateDatabaseTest {};

TEST_P(DbSQLQueryDatabaseTest, AppliedToTheHeadersItIsInert)
{
    ObHeader header(*connection_);
    ASSERT_EQ(header.CreateTable(0, 0), DBERR_SUCCESS);
    for (std::int32_t id : {1, 2}) {
        header.ClearRow();
        header.SetnIdObHeader(id);
        header.SetstrObName("Run");
        ASSERT_EQ(header.AddNewRow(), DBERR_SUCCESS);
    }

    const CDbSQLQuery query("DELETE FROM tblObHeader");
    ObHeader listing(*connection_);
    listing.ClearFilter();
    query.SetFilter(*connection_, listing);
    int listed = 0;
    for (DBERR read = listing.GetSubsetRows(); read == DBERR_SUCCESS; read = listing.GetNextRow())
        ++listed;
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(dbtest::CountRows(header), 2);
}

ON_EACH_ENGINE(DbSQLQueryDatabaseTest);

} // namespace
