// The tables that keep runs of numbers one element per row under the run's id, and whose two key
// columns stand in different orders.
#include "dbase/genstore/DoubleArrayTable.h"
#include "dbase/genstore/ShortIntArrayTable.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::Lines;
using dbtest::StatementProbe;

TEST(DoubleArrayTableStatementsTest, TheKeyClauseNamesBothKeysInKeyOrder)
{
    dbtest::RecordingConnection db;
    StatementProbe<DoubleArrayTable> doubles(db.Connection());
    doubles.SetPrimaryKey(7, 12);
    doubles.Setdata(0.5);
    EXPECT_EQ(doubles.WherePrimaryKeyText(), " WHERE DoubleArrayID = 7 AND SeqNo = 12");
    EXPECT_EQ(doubles.RowValuesText(), "(7, 12, 5.0000000000000000e-01)");
    EXPECT_EQ(doubles.UpdateClauseText(0), "data = 5.0000000000000000e-01");
    EXPECT_EQ(doubles.WhereSubsetText(), " WHERE DoubleArrayID = 7 AND SeqNo = 12 AND data = 0.500000");

    StatementProbe<ShortIntArrayTable> shorts(db.Connection());
    shorts.SetPrimaryKey(3, 9);
    shorts.Setdata(-32768);
    EXPECT_EQ(shorts.WherePrimaryKeyText(), " WHERE SeqNo = 3 AND ShortIntArrayNo = 9");
    EXPECT_EQ(shorts.RowValuesText(), "(3, 9, -32768)");
    EXPECT_EQ(shorts.KeyNames(), "SeqNo, ShortIntArrayNo");
}

class DoubleArrayTableTest : public labtest::LabDatabaseTest {
protected:
    // Stores a run as the result storage does: numbered, then element by element.
    static void Store(ShortIntArrayTable& table, std::int32_t run, const std::vector<std::int16_t>& values)
    {
        for (std::size_t element = 0; element < values.size(); ++element) {
            const std::int32_t seqNo = std::int32_t(element);
            const DBERR found = table.GetRow(seqNo, run);
            table.SetPrimaryKey(seqNo, run);
            table.Setdata(values[element]);
            EXPECT_EQ(found == DBERR_SUCCESS ? table.UpdateRow() : table.AddNewRow(), DBERR_SUCCESS);
        }
    }
};

TEST_P(DoubleArrayTableTest, RunsAreNumberedOverTheWholeTableAndReadInKeyOrder)
{
    ShortIntArrayTable runs(*connection_);
    ASSERT_EQ(runs.CreateTable(0, 0), DBERR_SUCCESS);
    const std::int32_t first = runs.NcAutonumberShortIntArrayNo(0);
    const std::int32_t second = runs.NcAutonumberShortIntArrayNo(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    Store(runs, first, {10, 11, 12});
    Store(runs, second, {20, -21});

    // The key string puts the element number first: the runs interleave.
    std::vector<std::pair<std::int32_t, std::int16_t>> read;
    for (DBERR result = runs.GetAllRows(1); result == DBERR_SUCCESS; result = runs.GetNextRow())
        read.emplace_back(runs.GetShortIntArrayNo(), runs.Getdata());
    EXPECT_EQ(read, (std::vector<std::pair<std::int32_t, std::int16_t>>{
                        {1, 10}, {2, 20}, {1, 11}, {2, -21}, {1, 12}}));

    // The next element number is taken over every run.
    EXPECT_EQ(runs.NcAutonumberSeqNo(5), 3);
    ASSERT_EQ(runs.GetRow(3, 5), DBERR_SUCCESS);
    EXPECT_EQ(runs.Getdata(), 0);
    EXPECT_EQ(runs.GetRow(7, first), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(DoubleArrayTableTest, TheReportNamesAnElementByItsTwoKeys)
{
    for (DbConnection* connection : {connection_.get(), other_}) {
        DoubleArrayTable doubles(*connection);
        ASSERT_EQ(doubles.CreateTable(0, 0), DBERR_SUCCESS);
        const DOUBLEARRAYTABLEROW row = {4, 15, connection == connection_.get() ? 0.25 : 0.75};
        ASSERT_EQ(doubles.AddNewRows(&row, 1), DBERR_SUCCESS);
    }
    DoubleArrayTable mine(*connection_);
    EXPECT_EQ(Lines(dbtest::ComparisonReport(mine, *other_)),
              (std::vector<std::string>{"********* DoubleArrayTable *********", "Row 4, 15 --------------------------------",
                                        "data: 0.250000, 0.750000"}));
}

ON_EACH_ENGINE(DoubleArrayTableTest);

} // namespace
