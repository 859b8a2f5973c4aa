// The instruments of the laboratory: a date-time range filter, a double column, and the
// comparison report, which leaves out values that are not numbers.
#include "dbase/genstore/Instruments.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"

namespace {

using dbtest::Lines;
using dbtest::StatementProbe;
using dbtest::Time;

TEST(InstrumentsStatementsTest, TheDoubleKeepsSixteenDigitsAndIsMadeStorableFirst)
{
    dbtest::RecordingConnection db;
    StatementProbe<Instruments> instruments(db.Connection());
    instruments.ClearRow();
    instruments.SetPrimaryKey(3);
    instruments.SetConfigStartDate(Time(2001, 5, 7, 14, 3, 9), 0);
    instruments.SetInstID("SEQ'01");
    instruments.SetPMTdeadtime(1.0 / 3.0);
    EXPECT_EQ(instruments.RowValuesText(), "(3, {ts '5-7-2001 14:03:09'}, ' ', ' ', ' ', ' ', 'SEQ''01', ' ', ' ', "
                                           "3.3333333333333331e-01)");
    instruments.SetPMTdeadtime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(instruments.UpdateClauseText(1), "InstNo = 3, ConfigStartDate = {ts '5-7-2001 14:03:09'}, InstID = "
                                               "'SEQ''01', PMTdeadtime = 0.0000000000000000e+00");
    EXPECT_EQ(instruments.GetPMTdeadtime(), 0.0) << "the row itself is made storable";
    instruments.SetPMTdeadtime(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(instruments.RowValuesText().substr(instruments.RowValuesText().rfind(", ") + 2), "-9.9999999999999995e+36)");

    // A second date with 1 moves only the end of the range; the row holds the second date.
    instruments.ClearFilter();
    instruments.SetConfigStartDate(Time(2001, 1, 1, 0, 0, 0), 0);
    instruments.SetConfigStartDate(Time(2001, 12, 31, 23, 59, 59), 1);
    EXPECT_EQ(instruments.WhereSubsetText(), " WHERE ConfigStartDate >= {ts '1-1-2001  0:00:00'} AND ConfigStartDate "
                                             "<= {ts '12-31-2001 23:59:59'}");
    EXPECT_EQ(instruments.GetConfigStartDate().month, 12);
}

class InstrumentsTest : public labtest::LabDatabaseTest {
protected:
    void AddBoth(const INSTRUMENTSROW& row)
    {
        for (DbConnection* connection : {connection_.get(), other_}) {
            Instruments instruments(*connection);
            if (!instruments.Exists()) {
                ASSERT_EQ(instruments.CreateTable(0, 0), DBERR_SUCCESS);
            }
            ASSERT_EQ(instruments.AddNewRows(&row, 1), DBERR_SUCCESS);
        }
    }
};

TEST_P(InstrumentsTest, TheReportWritesOneLinePerDifferingColumnInColumnOrder)
{
    INSTRUMENTSROW row = {};
    row.InstNo = 1;
    row.ConfigStartDate = Time(2001, 5, 7, 14, 3, 9);
    std::strcpy(row.InstID, "SEQ1");
    std::strcpy(row.Filter2Info, "FAM");
    row.PMTdeadtime = 0.25;
    AddBoth(row);

    Instruments theirs(*other_);
    ASSERT_EQ(theirs.GetRow(1), DBERR_SUCCESS);
    theirs.SetConfigStartDate(Time(2001, 5, 7, 14, 3, 10), 0);
    theirs.SetFilter2Info("fam");
    theirs.SetPMTdeadtime(0.5);
    ASSERT_EQ(theirs.UpdateRow(), DBERR_SUCCESS);

    Instruments mine(*connection_);
    EXPECT_EQ(Lines(dbtest::ComparisonReport(mine, *other_)),
              (std::vector<std::string>{"********* Instruments *********", "Row 1 --------------------------------",
                                        "ConfigStartDate: times differ.", "Filter2Info: FAM, fam",
                                        "PMTdeadtime: 0.250000, 0.500000"}));
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(InstrumentsTest, AValueThatIsNotANumberOnEitherSideIsNotReported)
{
    if (!OnPostgres())
        GTEST_SKIP() << "SQLite stores no value that is not a number (it keeps NULL in its place)";
    INSTRUMENTSROW row = {};
    row.InstNo = 1;
    row.ConfigStartDate = Time(2001, 5, 7, 14, 3, 9);
    row.PMTdeadtime = 0.25;
    AddBoth(row);
    row.InstNo = 2;
    AddBoth(row);
    // The classes never store one; another writer of the database may.
    ASSERT_TRUE(dbtest::RunSql(*other_, "UPDATE Instruments SET PMTdeadtime = 'NaN' WHERE InstNo = 1"));
    ASSERT_TRUE(dbtest::RunSql(*connection_, "UPDATE Instruments SET PMTdeadtime = 'NaN' WHERE InstNo = 2"));
    Instruments reader(*other_);
    ASSERT_EQ(reader.GetRow(1), DBERR_SUCCESS);
    ASSERT_TRUE(std::isnan(reader.GetPMTdeadtime())) << "the engine hands the value over as it is";

    Instruments mine(*connection_);
    std::vector<std::string> lines = Lines(dbtest::ComparisonReport(mine, *other_));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "********* Instruments *********");
    EXPECT_TRUE(lines[1].rfind("Row ", 0) == 0 && lines[2].rfind("Row ", 0) == 0);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(InstrumentsTest, AnInstrumentIsFoundByItsIdentifierAndItsConfigurationByARangeOfDates)
{
    for (int number = 1; number <= 3; ++number) {
        INSTRUMENTSROW row = {};
        row.InstNo = number;
        row.ConfigStartDate = Time(2000 + number, 6, 1, 12, 0, 0);
        std::strcpy(row.InstID, number == 2 ? "SEQ'02" : "OTHER");
        AddBoth(row);
    }
    Instruments search(*connection_);
    search.SetInstID("SEQ'02");
    ASSERT_EQ(search.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(search.GetInstNo(), 2);
    EXPECT_EQ(search.GetNextRow(), DBERR_NO_MORE_ROWS);

    search.ClearFilter();
    search.SetConfigStartDate(Time(2001, 6, 1, 12, 0, 0), 0);
    search.SetConfigStartDate(Time(2002, 6, 1, 12, 0, 0), 1);
    search.OrderBy(INSTRUMENTS_InstNo);
    std::vector<std::int32_t> numbers;
    for (DBERR read = search.GetSubsetRows(); read == DBERR_SUCCESS; read = search.GetNextRow())
        numbers.push_back(search.GetInstNo());
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2})) << "both ends of the range belong to it";

    EXPECT_EQ(search.NcAutonumberInstNo(), 4);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(InstrumentsTest);

} // namespace
