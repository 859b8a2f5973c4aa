#include "dbase/tablestore/FragmentPeak.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/TableStatements.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;
using dbtest::StatementProbe;

// A peak whose every column tells its order: so a row read back shows which peak it is.
FRAGMENTPEAKROW Peak(std::int32_t result, std::int32_t order)
{
    FRAGMENTPEAKROW row{};
    row.nIdfFragmentResult = result;
    row.nOrder = order;
    row.bPrincipalPeak = std::int16_t(order % 2);
    row.fAbsFragmentAmount = float(order) + 0.25f;
    row.fHeight = float(order) * 10.5f;
    row.fWidth = 1.0f / float(order + 1);
    row.nDye = order % 4;
    row.nStart = order * 3;
    row.nEnd = order * 3 + 2;
    row.nIdfLocusTag = 1000 + order;
    std::snprintf(row.szGenocall, sizeof row.szGenocall, "g%d", order);
    std::snprintf(row.szComment, sizeof row.szComment, "it's peak %d", order);
    std::snprintf(row.szLocus, sizeof row.szLocus, "locus-%d", order);
    std::snprintf(row.szNumberOfRepeats, sizeof row.szNumberOfRepeats, "%d", order % 30);
    return row;
}

// The column values of two records, the indicators aside.
bool SameValues(const FRAGMENTPEAKROW& a, const FRAGMENTPEAKROW& b)
{
    return a.nIdfFragmentResult == b.nIdfFragmentResult && a.nOrder == b.nOrder &&
           a.bPrincipalPeak == b.bPrincipalPeak && a.fAbsFragmentAmount == b.fAbsFragmentAmount &&
           a.fHeight == b.fHeight && a.fWidth == b.fWidth && a.nDye == b.nDye && a.nStart == b.nStart &&
           a.nEnd == b.nEnd && a.nIdfLocusTag == b.nIdfLocusTag && std::strcmp(a.szGenocall, b.szGenocall) == 0 &&
           std::strcmp(a.szComment, b.szComment) == 0 && std::strcmp(a.szLocus, b.szLocus) == 0 &&
           std::strcmp(a.szNumberOfRepeats, b.szNumberOfRepeats) == 0;
}

TEST(FragmentPeakStatementTest, BlockFetchSelectsEveryColumnOfOneResultInPeakOrder)
{
    dbtest::RecordingConnection literal;
    StatementProbe<FragmentPeak> peaks(literal.Connection());
    peaks.ClearFilter();
    peaks.SetnIdfFragmentResult(42);
    peaks.OrderBy(FRAGMENTPEAK_nOrder);
    SqlText orderBy;
    peaks.OrderByClause(orderBy);
    const SqlText select = SelectSubsetRowsSql(peaks.SelectColumns(), peaks.TableName(), peaks.WhereSubset(), nullptr,
                                               orderBy);
    EXPECT_EQ(select.Text(),
              "SELECT nIdfFragmentResult, nOrder, bPrincipalPeak, fAbsFragmentAmount, fAlleleConfidence, "
              "fApparentMobility, fArea, fAsymmetry, fAvgMigrationTime, fClusterArea, fEfficiency, fEstFragmentSize, "
              "fHeight, fLowerConfidenceBound, fMostProbMigrationTime, fRelFragmentAmount, fSpecificResolution, "
              "fTraceHeight, fUpperConfidenceBound, fWidth, nAlleleListIndex, nClusterSize, nDye, nEnd, "
              "nFragmentSize, nIdfLocusTag, nPeakCondition, nQuantBasis, nQuantUnits, nStart, szGenocall, "
              "szComment, szLocus, szNumberOfRepeats FROM tblFragmentPeak WHERE nIdfFragmentResult = 42 "
              "ORDER BY nOrder");
    EXPECT_EQ(select.BoundText().substr(select.BoundText().find(" FROM ")),
              " FROM tblFragmentPeak WHERE nIdfFragmentResult = ? ORDER BY nOrder");
    ASSERT_EQ(select.BoundValues().size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(select.BoundValues()[0]), 42);

    // A narrow fetch binds only what it selects, in column order.
    peaks.ExcludeAll();
    peaks.Include(FRAGMENTPEAK_szLocus);
    peaks.Include(FRAGMENTPEAK_nOrder);
    EXPECT_EQ(peaks.SelectColumns(), "nOrder, szLocus");
}

TEST(FragmentPeakStatementTest, RowValuesAndKeyFollowTheCurrentRow)
{
    dbtest::RecordingConnection literal;
    StatementProbe<FragmentPeak> peaks(literal.Connection());
    FRAGMENTPEAKROW row = Peak(7, 3);
    row.fArea = std::numeric_limits<float>::infinity();
    std::strcpy(row.szComment, "a'b");
    *peaks.GetCurrentRowAddr() = row;
    EXPECT_EQ(peaks.RowValues().Text(),
              "(7, 3, 1, 3.25000000e+00, 0.00000000e+00, 0.00000000e+00, 9.99999993e+36, 0.00000000e+00, "
              "0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 3.15000000e+01, 0.00000000e+00, "
              "0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 2.50000000e-01, "
              "0, 0, 3, 11, 0, 1003, 0, 0, 0, 9, 'g3', 'a''b', 'locus-3', '3')");
    // The infinity was made finite in the row itself.
    EXPECT_EQ(peaks.GetfArea(), float(1e37));
    EXPECT_EQ(peaks.WherePrimaryKey().Text(), " WHERE nIdfFragmentResult = 7 AND nOrder = 3");
}

// What the block holds besides the current row.
class PeakProbe : public StatementProbe<FragmentPeak> {
public:
    using StatementProbe<FragmentPeak>::StatementProbe;
    std::uint32_t CurrentIndex() const { return m_nCurrentRow; }
    SQLULEN RowsFetched() const { return m_nRowsFetched; }
};

class FragmentPeakTest : public fragtest::TableTest<FragmentPeak, PeakProbe> {
protected:
    // Stores peaks 0..count-1 of a result in a shuffled order.
    void StorePeaks(std::int32_t result, int count)
    {
        std::vector<FRAGMENTPEAKROW> rows;
        for (int order = 0; order < count; ++order)
            rows.push_back(Peak(result, order));
        std::shuffle(rows.begin(), rows.end(), std::mt19937(unsigned(count)));
        FragmentPeak writer(*connection_);
        ASSERT_EQ(writer.AddNewRows(rows.data(), int(rows.size())), DBERR_SUCCESS);
    }

    // Starts the fetch of one result's peaks in peak order.
    DBERR StartResult(FragmentPeak& peaks, std::int32_t result)
    {
        peaks.ClearFilter();
        peaks.SetnIdfFragmentResult(result);
        peaks.OrderBy(FRAGMENTPEAK_nOrder);
        return peaks.GetSubsetRows();
    }
};

TEST_P(FragmentPeakTest, ReadsTwoHundredFiftyPeaksInOrderThroughThreeBlocks)
{
    StorePeaks(5, 250);
    StorePeaks(6, 3);
    std::vector<SQLULEN> blockSizes;
    int count = 0;
    for (DBERR result = StartResult(*table_, 5); result == DBERR_SUCCESS; result = table_->GetNextRow()) {
        const FRAGMENTPEAKROW expected = Peak(5, count);
        const FRAGMENTPEAKROW& record = *table_->GetCurrentRowAddr();
        ASSERT_TRUE(SameValues(record, expected)) << count << " read " << record.nOrder;
        // The accessors read the same record.
        EXPECT_EQ(table_->GetnOrder(), count);
        EXPECT_EQ(table_->GetfHeight(), expected.fHeight);
        EXPECT_STREQ(table_->GetszComment(), expected.szComment);
        EXPECT_EQ(record.nIndicators[FRAGMENTPEAK_szLocus], SQLLEN(std::strlen(expected.szLocus)));
        EXPECT_EQ(table_->CurrentIndex(), std::uint32_t(count % 100));
        if (table_->CurrentIndex() == 0) {
            // The statement reads the block the way the class bound it.
            SQLULEN arraySize = 0;
            SQLULEN bindType = 0;
            SQLGetStmtAttr(table_->Statement(), SQL_ATTR_ROW_ARRAY_SIZE, &arraySize, 0, nullptr);
            SQLGetStmtAttr(table_->Statement(), SQL_ATTR_ROW_BIND_TYPE, &bindType, 0, nullptr);
            EXPECT_EQ(arraySize, 100u);
            EXPECT_EQ(bindType, sizeof(FRAGMENTPEAKROW));
            blockSizes.push_back(table_->RowsFetched());
        }
        ++count;
    }
    EXPECT_EQ(count, 250);
    EXPECT_EQ(blockSizes, (std::vector<SQLULEN>{100, 100, 50}));
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(FragmentPeakTest, BlockEdgesEndTheFetchExactlyOnce)
{
    // A result without peaks: the first fetch finds nothing and the statement is gone.
    EXPECT_EQ(StartResult(*table_, 9), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_EQ(table_->GetnIdfFragmentResult(), 0);

    StorePeaks(9, 100);
    int count = 0;
    for (DBERR result = StartResult(*table_, 9); result == DBERR_SUCCESS; result = table_->GetNextRow())
        EXPECT_EQ(table_->GetnOrder(), count++);
    EXPECT_EQ(count, 100);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    // After the end the accessors work on a cleared row of the block.
    EXPECT_EQ(table_->GetnOrder(), 0);
    EXPECT_STREQ(table_->GetszLocus(), " ");
}

TEST_P(FragmentPeakTest, GetRowAfterAnEndedFetchReadsItsOwnKey)
{
    StorePeaks(3, 50);
    StorePeaks(4, 2);
    ASSERT_EQ(StartResult(*table_, 3), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnOrder(), 2);
    EXPECT_EQ(table_->GetRow(4, 1), DBERR_BUSY);
    ASSERT_EQ(table_->EndFetch(), DBERR_SUCCESS);
    // The block keeps its rows after EndFetch.
    EXPECT_EQ(table_->GetnOrder(), 2);

    ASSERT_EQ(table_->GetRow(4, 1), DBERR_SUCCESS);
    EXPECT_TRUE(SameValues(*table_->GetCurrentRowAddr(), Peak(4, 1)));
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);

    EXPECT_EQ(table_->GetRow(4, 7), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(table_->GetnIdfFragmentResult(), 0);
    EXPECT_EQ(table_->GetnOrder(), 0);
    EXPECT_EQ(table_->GetfHeight(), 0.0f);
}

TEST_P(FragmentPeakTest, CopyOfTheThirtySeventhRowUpdatesThatRow)
{
    StorePeaks(8, 60);
    ASSERT_EQ(StartResult(*table_, 8), DBERR_SUCCESS);
    for (int step = 0; step < 36; ++step)
        ASSERT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetnOrder(), 36);

    // The schema upgrade's way: copy the fetched row into a second object and update it there.
    FragmentPeak copy(*connection_);
    copy.DuplicateRowData(*table_);
    EXPECT_TRUE(SameValues(*copy.GetCurrentRowAddr(), Peak(8, 36)));
    copy.SetszLocus("D8S1179");
    copy.SetfHeight(123.5f);
    ASSERT_EQ(copy.UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->EndFetch(), DBERR_SUCCESS);

    FragmentPeak reader(*connection_);
    ASSERT_EQ(reader.GetRow(8, 36), DBERR_SUCCESS);
    EXPECT_STREQ(reader.GetszLocus(), "D8S1179");
    EXPECT_EQ(reader.GetfHeight(), 123.5f);
    EXPECT_STREQ(reader.GetszComment(), "it's peak 36");
    ASSERT_EQ(reader.GetRow(8, 35), DBERR_SUCCESS);
    EXPECT_STREQ(reader.GetszLocus(), "locus-35");
}

TEST_P(FragmentPeakTest, NullColumnsOfOlderRowsReadAsClearedValues)
{
    // A row written before the text columns existed.
    ASSERT_TRUE(RunSql("INSERT INTO tblFragmentPeak (nIdfFragmentResult, nOrder, bPrincipalPeak, fHeight, nDye) "
                       "VALUES (2, 0, 1, 5.5, 3)"));
    FRAGMENTPEAKROW second = Peak(2, 1);
    ASSERT_EQ(table_->AddNewRows(&second, 1), DBERR_SUCCESS);

    ASSERT_EQ(StartResult(*table_, 2), DBERR_SUCCESS);
    const FRAGMENTPEAKROW& record = *table_->GetCurrentRowAddr();
    EXPECT_EQ(record.fHeight, 5.5f);
    EXPECT_EQ(record.nDye, 3);
    EXPECT_EQ(record.fWidth, 0.0f);
    for (int text : {FRAGMENTPEAK_szGenocall, FRAGMENTPEAK_szComment, FRAGMENTPEAK_szLocus,
                     FRAGMENTPEAK_szNumberOfRepeats})
        EXPECT_EQ(record.nIndicators[text], SQL_NULL_DATA) << text;
    EXPECT_EQ(record.nIndicators[FRAGMENTPEAK_fWidth], SQL_NULL_DATA);
    EXPECT_STREQ(record.szLocus, "");
    EXPECT_STREQ(record.szComment, "");
    // The next row of the same block is whole again.
    ASSERT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_TRUE(SameValues(*table_->GetCurrentRowAddr(), second));
    EXPECT_EQ(table_->GetNextRow(), DBERR_NO_MORE_ROWS);
}

TEST_P(FragmentPeakTest, AddNewRowsStopsAtTheFirstFailingRecord)
{
    FRAGMENTPEAKROW existing = Peak(1, 2);
    ASSERT_EQ(table_->AddNewRows(&existing, 1), DBERR_SUCCESS);
    std::vector<FRAGMENTPEAKROW> rows = {Peak(1, 0), Peak(1, 1), Peak(1, 2), Peak(1, 3), Peak(1, 4)};
    EXPECT_EQ(table_->AddNewRows(rows.data(), 5), DBERR_UPDATE_FAILED);
    std::vector<std::int32_t> stored;
    for (DBERR result = StartResult(*table_, 1); result == DBERR_SUCCESS; result = table_->GetNextRow())
        stored.push_back(table_->GetnOrder());
    EXPECT_EQ(stored, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_P(FragmentPeakTest, TextsAreCutToTheirWidthAndReadBackWithoutTrailingBlanks)
{
    table_->ClearRow();
    table_->SetPrimaryKey(11, 0);
    table_->SetszLocus(std::string(200, 'L').c_str());
    table_->SetszGenocall("0123456789");
    table_->SetszComment("padded   ");
    table_->SetszNumberOfRepeats("   ");
    EXPECT_EQ(std::string(table_->GetszLocus()), std::string(128, 'L'));
    EXPECT_STREQ(table_->GetszGenocall(), "01234567");
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);

    FragmentPeak reader(*connection_);
    ASSERT_EQ(reader.GetRow(11, 0), DBERR_SUCCESS);
    EXPECT_EQ(std::string(reader.GetszLocus()), std::string(128, 'L'));
    EXPECT_STREQ(reader.GetszGenocall(), "01234567");
    EXPECT_STREQ(reader.GetszComment(), "padded");
    EXPECT_STREQ(reader.GetszNumberOfRepeats(), "");
}

TEST_P(FragmentPeakTest, NarrowFetchLeavesTheOtherColumnsCleared)
{
    StorePeaks(12, 130);
    table_->ExcludeAll();
    table_->Include(FRAGMENTPEAK_nOrder);
    table_->Include(FRAGMENTPEAK_szLocus);
    int count = 0;
    for (DBERR result = StartResult(*table_, 12); result == DBERR_SUCCESS; result = table_->GetNextRow()) {
        EXPECT_EQ(table_->GetnOrder(), count);
        EXPECT_EQ(std::string(table_->GetszLocus()), "locus-" + std::to_string(count));
        EXPECT_EQ(table_->GetnIdfFragmentResult(), 0);
        EXPECT_EQ(table_->GetfHeight(), 0.0f);
        EXPECT_STREQ(table_->GetszComment(), "");
        ++count;
    }
    EXPECT_EQ(count, 130);
}

TEST_P(FragmentPeakTest, LocusTagReferencesAreResetInOneUpdate)
{
    StorePeaks(13, 5);
    FragmentPeak newValues(*connection_);
    FragmentPeak referring(*connection_);
    newValues.ClearFilter();
    newValues.SetnIdfLocusTag(0);
    referring.ClearFilter();
    referring.SetnIdfLocusTag(1003);
    ASSERT_EQ(newValues.UpdateSubsetRows(referring), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT nOrder, nIdfLocusTag FROM tblFragmentPeak ORDER BY nOrder"),
              (std::vector<std::string>{"0|1000", "1|1001", "2|1002", "3|0", "4|1004"}));
}

ON_EACH_ENGINE(FragmentPeakTest);

} // namespace
