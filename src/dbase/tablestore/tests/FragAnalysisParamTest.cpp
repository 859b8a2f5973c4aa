#include "dbase/tablestore/FragAnalysisParam.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(FragAnalysisParamStatementTest, ClearingAReferenceSetsOnlyThatColumn)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<FragAnalysisParam> newValues(recording.Connection());
    dbtest::StatementProbe<FragAnalysisParam> referring(recording.Connection());
    newValues.ClearFilter();
    newValues.SetnIdfSizeStd(0);
    referring.ClearFilter();
    referring.SetnIdfSizeStd(5);
    EXPECT_EQ(newValues.UpdateClause(1).Text(), "nIdfSizeStd = 0");
    EXPECT_EQ(referring.WhereSubset().Text(), " WHERE nIdfSizeStd = 5");
    // Names stay whole on every kind but Oracle.
    EXPECT_NE(newValues.SelectColumns().find(", bSampleContainsQuantitationStandard, "), std::string::npos);
    newValues.ExcludeAll();
    newValues.Include(FRAGANALYSISPARAM_nIdfSizeStd);
    EXPECT_EQ(newValues.SelectColumns(), "nIdfSizeStd");
}

class FragAnalysisParamTest : public fragtest::TableTest<FragAnalysisParam> {
protected:
    void Store(std::int32_t id, std::int32_t sizeStandard)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(id);
        table_->SetnIdfSizeStd(sizeStandard);
        table_->SetnIdfDyeSpectra(sizeStandard + 100);
        table_->SetfDye2QuantLocationHalfWindow(2.5f);
        table_->SetnUserDyesPresentMask(15);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(FragAnalysisParamTest, ReferencesToADeletedSizeStandardAreCleared)
{
    Store(1, 5);
    Store(2, 6);
    Store(3, 5);
    FragAnalysisParam newValues(*connection_);
    FragAnalysisParam referring(*connection_);
    newValues.ClearFilter();
    newValues.SetnIdfSizeStd(0);
    referring.ClearFilter();
    referring.SetnIdfSizeStd(5);
    ASSERT_EQ(newValues.UpdateSubsetRows(referring), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT nIdfObHeader, nIdfSizeStd, nIdfDyeSpectra FROM tblFragAnalysisParam ORDER BY nIdfObHeader"),
              (std::vector<std::string>{"1|0|105", "2|6|106", "3|0|105"}));
}

TEST_P(FragAnalysisParamTest, UnstorableSinglesAreMadeFiniteInTheRowItself)
{
    table_->ClearRow();
    table_->SetPrimaryKey(4);
    table_->SetfDye1Amount(std::nanf(""));
    table_->SetfDye3End(-std::numeric_limits<float>::infinity());
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetfDye1Amount(), 0.0f);
    EXPECT_EQ(table_->GetfDye3End(), -float(1e37));
    FragAnalysisParam reader(*connection_);
    ASSERT_EQ(reader.GetRow(4), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfDye1Amount(), 0.0f);
    EXPECT_EQ(reader.GetfDye3End(), -float(1e37));
}

TEST_P(FragAnalysisParamTest, DyeMaskTravelsUnchanged)
{
    Store(7, 5);
    FragAnalysisParam reader(*connection_);
    ASSERT_EQ(reader.GetRow(7), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetnUserDyesPresentMask(), 15);
    EXPECT_EQ(reader.GetfDye2QuantLocationHalfWindow(), 2.5f);
    FragAnalysisParam copy(*connection_);
    dbtest::LoadSerialized(copy, dbtest::Serialized(reader, 1), 1);
    EXPECT_EQ(copy.GetnIdfObHeader(), 7);
    EXPECT_EQ(copy.GetnUserDyesPresentMask(), 15);
    // The key first, then 35 columns: four shorts, 21 singles, ten longs.
    EXPECT_EQ(dbtest::Serialized(reader, 1).size(), 4u + 4 * 2 + 21 * 4 + 10 * 4);

    auto other = ConnectOther();
    FragAnalysisParam theirs(*other);
    Create(theirs, other.get());
    theirs.DuplicateRowData(reader);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(reader, *other),
              "********* FragAnalysisParam *********\nRow 7 --------------------------------\n");
}

TEST_P(FragAnalysisParamTest, NarrowFetchReadsOneColumn)
{
    Store(8, 5);
    Store(9, 6);
    table_->ExcludeAll();
    table_->Include(FRAGANALYSISPARAM_nIdfSizeStd);
    std::vector<std::int32_t> read;
    for (DBERR result = table_->GetAllRows(1); result == DBERR_SUCCESS; result = table_->GetNextRow()) {
        read.push_back(table_->GetnIdfSizeStd());
        EXPECT_EQ(table_->GetnIdfObHeader(), 0);
        EXPECT_EQ(table_->GetnUserDyesPresentMask(), 0);
        EXPECT_EQ(table_->GetfDye2QuantLocationHalfWindow(), 0.0f);
    }
    EXPECT_EQ(read, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(table_->GetRow(10), DBERR_NO_MORE_ROWS);
}

ON_EACH_ENGINE(FragAnalysisParamTest);

} // namespace
