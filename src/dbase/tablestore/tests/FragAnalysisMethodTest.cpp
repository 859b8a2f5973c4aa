#include "dbase/tablestore/FragAnalysisMethod.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(FragAnalysisMethodStatementTest, KeyAndNarrowSelect)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<FragAnalysisMethod> methods(recording.Connection());
    methods.SetPrimaryKey(3, 1);
    EXPECT_EQ(methods.WherePrimaryKey().Text(), " WHERE nIdfPeakdeskParam = 3 AND nOrder = 1");
    methods.ClearFilter();
    methods.SetnIdfExtSizeCalib(0);
    EXPECT_EQ(methods.UpdateClause(1).Text(), "nIdfExtSizeCalib = 0");
    methods.ExcludeAll();
    methods.Include(FRAGANALYSISMETHOD_nIdfSNPLocusTags);
    methods.Include(FRAGANALYSISMETHOD_nIdfLocusTags);
    EXPECT_EQ(methods.SelectColumns(), "nIdfLocusTags, nIdfSNPLocusTags");
}

class FragAnalysisMethodTest : public fragtest::TableTest<FragAnalysisMethod> {
protected:
    void Store(std::int32_t set, std::int32_t order, std::int32_t locusTags)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(set, order);
        table_->SetnIdfLocusTags(locusTags);
        table_->SetnIdfSNPLocusTags(locusTags + 1);
        table_->SetfSizingConfidence(95.5f);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(FragAnalysisMethodTest, ASetsMethodsComeInTheirOrder)
{
    Store(4, 1, 41);
    Store(9, 0, 90);
    Store(4, 0, 40);
    table_->ExcludeAll();
    table_->Include(FRAGANALYSISMETHOD_nIdfLocusTags);
    table_->Include(FRAGANALYSISMETHOD_nIdfSNPLocusTags);
    table_->ClearFilter();
    table_->SetnIdfPeakdeskParam(4);
    table_->OrderBy(FRAGANALYSISMETHOD_nOrder);
    std::vector<std::string> read;
    for (DBERR result = table_->GetSubsetRows(); result == DBERR_SUCCESS; result = table_->GetNextRow()) {
        read.push_back(std::to_string(table_->GetnIdfLocusTags()) + "/" +
                       std::to_string(table_->GetnIdfSNPLocusTags()));
        EXPECT_EQ(table_->GetfSizingConfidence(), 0.0f);
        EXPECT_EQ(table_->GetnIdfPeakdeskParam(), 0);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"40/41", "41/42"}));
}

TEST_P(FragAnalysisMethodTest, MethodNumbersAreClaimedPastTheLargestOfAnySet)
{
    Store(2, 5, 0);
    EXPECT_EQ(table_->NcAutonumbernOrder(7), 6);
    EXPECT_EQ(Rows("SELECT nIdfPeakdeskParam, nOrder, nIdfLocusTags FROM tblFragAnalysisMethod ORDER BY nOrder"),
              (std::vector<std::string>{"2|5|0", "7|6|0"}));
    table_->ClearRow();
    table_->SetPrimaryKey(7, 6);
    table_->SetfSizingConfidence(std::nanf(""));
    ASSERT_EQ(table_->UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetfSizingConfidence(), 0.0f);
    FragAnalysisMethod reader(*connection_);
    ASSERT_EQ(reader.GetRow(7, 6), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfSizingConfidence(), 0.0f);
}

TEST_P(FragAnalysisMethodTest, AMissingRowIsReportedAndTheComparisonGoesOn)
{
    Store(4, 0, 40);
    Store(4, 1, 41);
    auto other = ConnectOther();
    FragAnalysisMethod theirs(*other);
    Create(theirs, other.get());
    ASSERT_EQ(table_->GetRow(4, 1), DBERR_SUCCESS);
    theirs.DuplicateRowData(*table_);
    theirs.SetbIdentifyAlleles(1);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    const std::string report = dbtest::ComparisonReport(*table_, *other);
    EXPECT_NE(report.find("Row 4, 0 --------------------------------\ntblFragAnalysisMethod(4, 0) Row Not Exist.\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Row 4, 1 --------------------------------\nbIdentifyAlleles: 0, 1\n"), std::string::npos)
        << report;
}

ON_EACH_ENGINE(FragAnalysisMethodTest);

} // namespace
