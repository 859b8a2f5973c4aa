#include "dbase/tablestore/FragSizeStandard.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

class FragSizeStandardTest : public fragtest::TableTest<FragSizeStandard> {};

TEST_P(FragSizeStandardTest, AMissingStandardIsStoredAfterItsLookup)
{
    // The object model's way: look the row up, then insert it when it was missing.
    table_->SetnDye(3);
    EXPECT_EQ(table_->GetRow(17), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table_->GetnIdfObHeader(), 0);
    EXPECT_EQ(table_->GetnDye(), 0);
    table_->SetPrimaryKey(17);
    table_->SetnDye(2);
    table_->SetnIdfValueList(9);
    table_->SetfStdDevApparentVTrueSize(0.75f);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT nIdfObHeader, nDye, nIdfValueList FROM tblFragSizeStandard"),
              std::vector<std::string>{"17|2|9"});
}

TEST_P(FragSizeStandardTest, ClaimedStandardStartsCleared)
{
    table_->ClearFilter();
    EXPECT_EQ(table_->NcAutonumbernIdfObHeader(), 1);
    EXPECT_EQ(Rows("SELECT nIdfObHeader, nDye, nIdfValueList FROM tblFragSizeStandard"),
              std::vector<std::string>{"1|0|0"});
    FragSizeStandard reader(*connection_);
    ASSERT_EQ(reader.GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfStdDevApparentVTrueSize(), 0.0f);
    // No key filter went on.
    EXPECT_TRUE(table_->WhereSubset().IsEmpty());
}

TEST_P(FragSizeStandardTest, ExcludedListReferenceReadsZero)
{
    table_->SetPrimaryKey(4);
    table_->SetnIdfValueList(12);
    table_->SetnDye(1);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    dbtest::StatementProbe<FragSizeStandard> reader(*connection_);
    reader.Exclude(FRAGSIZESTANDARD_nIdfValueList);
    EXPECT_EQ(reader.SelectColumns().find("nIdfValueList"), std::string::npos);
    ASSERT_EQ(reader.GetAllRows(0), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetnIdfObHeader(), 4);
    EXPECT_EQ(reader.GetnDye(), 1);
    EXPECT_EQ(reader.GetnIdfValueList(), 0);
    EXPECT_EQ(reader.GetNextRow(), DBERR_NO_MORE_ROWS);
}

ON_EACH_ENGINE(FragSizeStandardTest);

} // namespace
