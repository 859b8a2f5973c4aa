#include "dbase/tablestore/AlleleList.h"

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

TEST(AlleleListStatementTest, OrderQueueKeepsTheNineColumnsAddedLast)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<AlleleList> alleles(recording.Connection());
    for (int column = 0; column < AlleleList::ColumnCount; ++column)
        alleles.OrderBy(ALLELELISTCOLUMN(column));
    SqlText orderBy;
    alleles.OrderByClause(orderBy);
    EXPECT_EQ(orderBy.Text(), " ORDER BY nRowNumber, fApparentSize, fMaxSize, fMinSize, fStdDeviation, "
                              "nNumberOfDatapoints, nTrueSize, szID, szNumberOfRepeats");
    alleles.SetszID("12345678901");
    alleles.SetszNumberOfRepeats("9.3");
    EXPECT_STREQ(alleles.GetszID(), "12345678");
    EXPECT_STREQ(alleles.GetszNumberOfRepeats(), "9.3");
    alleles.ClearRow();
    EXPECT_STREQ(alleles.GetszID(), " ");
    EXPECT_STREQ(alleles.GetszNumberOfRepeats(), " ");
    EXPECT_EQ(alleles.GetnTrueSize(), 0);
}

class AlleleListTest : public fragtest::TableTest<AlleleList> {
protected:
    void Store(std::int32_t tag, std::int32_t row, const char* id, float size)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(tag, row);
        table_->SetszID(id);
        table_->SetfApparentSize(size);
        table_->SetnTrueSize(std::int32_t(size));
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(AlleleListTest, ATagsAllelesReadBackInListOrder)
{
    Store(5, 2, "12", 170.5f);
    Store(5, 0, "10", 162.25f);
    Store(6, 0, "x", 1.0f);
    Store(5, 1, "11", 166.0f);
    AlleleList reader(*connection_);
    reader.ClearFilter();
    reader.SetnIdfObHeader(5);
    reader.OrderBy(ALLELELIST_nRowNumber);
    std::vector<std::string> read;
    for (DBERR result = reader.GetSubsetRows(); result == DBERR_SUCCESS; result = reader.GetNextRow())
        read.push_back(std::to_string(reader.GetnRowNumber()) + ":" + reader.GetszID() + ":" +
                       std::to_string(reader.GetnTrueSize()));
    EXPECT_EQ(read, (std::vector<std::string>{"0:10:162", "1:11:166", "2:12:170"}));
}

TEST_P(AlleleListTest, ComparisonReportsOnlyRowsOfThisDatabase)
{
    Store(5, 0, "10", 4.25f);
    Store(5, 1, "11", 166.0f);
    auto other = ConnectOther();
    AlleleList theirs(*other);
    Create(theirs, other.get());
    theirs.ClearRow();
    theirs.SetPrimaryKey(5, 0);
    theirs.SetszID("10");
    theirs.SetfApparentSize(std::nextafter(4.25f, 5.0f));
    theirs.SetnTrueSize(4);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    theirs.SetPrimaryKey(8, 0);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);

    const std::string report = dbtest::ComparisonReport(*table_, *other);
    // A difference below the precision of "%f" still gives its line.
    EXPECT_NE(report.find("Row 5, 0 --------------------------------\nfApparentSize: 4.250000, 4.250000\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Row 5, 1 --------------------------------\ntblAlleleList(5, 1) Row Not Exist.\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Row 8"), std::string::npos) << report;
}

ON_EACH_ENGINE(AlleleListTest);

} // namespace
