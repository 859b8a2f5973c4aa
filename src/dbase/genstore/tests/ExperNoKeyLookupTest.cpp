// The key lookups of three columns with a date-time among them (experiments, run methods,
// analysis methods): the key compares through the date-time literal, so to the whole second.
#include "dbase/genstore/ExperNoKeyLookup.h"
#include "dbase/genstore/AnalysisMethodNoKeyLookup.h"
#include "dbase/genstore/AnalysisResultNoKeyLookup.h"
#include "dbase/genstore/ExperMethodNoKeyLookup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"

namespace {

using dbtest::Lines;
using dbtest::StatementProbe;
using dbtest::Time;

TEST(ExperNoKeyLookupStatementsTest, TheKeyClauseNamesTheRunDateByItsLiteral)
{
    dbtest::RecordingConnection db;
    StatementProbe<ExperNoKeyLookup> lookup(db.Connection());
    lookup.ClearRow();
    lookup.SetPrimaryKey(2, Time(2002, 12, 31, 8, 5, 0), "A1");
    lookup.SetExperNo(17);
    EXPECT_EQ(lookup.WherePrimaryKeyText(),
              " WHERE InstNo = 2 AND RunDate = {ts '12-31-2002  8:05:00'} AND SampleName = 'A1'");
    EXPECT_EQ(lookup.RowValuesText(), "(2, {ts '12-31-2002  8:05:00'}, 'A1', 17)");
    EXPECT_EQ(lookup.UpdateClauseText(0), "ExperNo = 17");
    EXPECT_EQ(lookup.UpdateClauseText(1),
              "InstNo = 2, RunDate = {ts '12-31-2002  8:05:00'}, SampleName = 'A1', ExperNo = 17");
    EXPECT_EQ(lookup.KeyNames(), "InstNo, RunDate, SampleName");
    lookup.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(), "CREATE TABLE ExperNoKeyLookup (InstNo INTEGER, RunDate DATETIME, SampleName "
                                  "CHAR(35), ExperNo INTEGER,  PRIMARY KEY (InstNo, RunDate, SampleName))");

    // An apostrophe in the name is doubled wherever the name stands.
    lookup.SetPrimaryKey(2, Time(2002, 12, 31, 8, 5, 0), "A'12");
    EXPECT_EQ(lookup.WherePrimaryKeyText(),
              " WHERE InstNo = 2 AND RunDate = {ts '12-31-2002  8:05:00'} AND SampleName = 'A''12'");
    EXPECT_EQ(lookup.RowValuesText(), "(2, {ts '12-31-2002  8:05:00'}, 'A''12', 17)");

    StatementProbe<ExperMethodNoKeyLookup> method(db.Connection());
    method.SetPrimaryKey(3, Time(2001, 5, 7, 14, 3, 9), "Seq1");
    EXPECT_EQ(method.WherePrimaryKeyText(),
              " WHERE InstNo = 3 AND MethodModifyDate = {ts '5-7-2001 14:03:09'} AND MethodName = 'Seq1'");

    StatementProbe<AnalysisMethodNoKeyLookup> analysis(db.Connection());
    analysis.ClearRow();
    analysis.SetPrimaryKey("no parameter set", 4, Time(2003, 2, 28, 23, 59, 59));
    analysis.SetAnalysisMethodNo(8);
    EXPECT_EQ(analysis.WherePrimaryKeyText(), " WHERE AnalysisParameterSet = 'no parameter set' AND InstNo = 4 AND "
                                              "ParameterSetModifyDate = {ts '2-28-2003 23:59:59'}");
    EXPECT_EQ(analysis.RowValuesText(), "('no parameter set', 4, {ts '2-28-2003 23:59:59'}, 8)");
}

TEST(ExperNoKeyLookupStatementsTest, TheKeyLeavesTheDateRangeOfTheFilterAlone)
{
    dbtest::RecordingConnection db;
    StatementProbe<ExperNoKeyLookup> lookup(db.Connection());
    lookup.SetRunDate(Time(2003, 6, 1, 0, 0, 0), 0);
    lookup.SetRunDate(Time(2003, 6, 30, 23, 59, 59), 1);
    lookup.SetPrimaryKey(2, Time(2010, 1, 1, 0, 0, 0), "A1");
    EXPECT_EQ(lookup.WhereSubsetText(),
              " WHERE InstNo = 2 AND RunDate >= {ts '6-1-2003  0:00:00'} AND RunDate <= {ts '6-30-2003 23:59:59'} "
              "AND SampleName = 'A1'");

    // A fresh filter set through the key alone keeps the zero range that ClearFilter left.
    lookup.ClearFilter();
    lookup.SetPrimaryKey(2, Time(2010, 1, 1, 0, 0, 0), "A1");
    EXPECT_EQ(lookup.WhereSubsetText(),
              " WHERE InstNo = 2 AND RunDate >= {ts '0-0-0  0:00:00'} AND RunDate <= {ts '0-0-0  0:00:00'} AND "
              "SampleName = 'A1'");
}

TEST(ExperNoKeyLookupStatementsTest, AnInstrumentsExperimentsLimitTheResultsListed)
{
    dbtest::RecordingConnection db;
    StatementProbe<ExperNoKeyLookup> experiments(db.Connection());
    experiments.SetInstNo(2);
    experiments.SetSelectSubsetColumn(EXPERNOKEYLOOKUP_ExperNo);
    StatementProbe<AnalysisResultNoKeyLookup> results(db.Connection());
    results.SetResultsCreateDate(Time(2003, 6, 1, 0, 0, 0), 0);
    results.SetResultsCreateDate(Time(2003, 6, 30, 23, 59, 59), 1);
    results.ExternalSubset(ANALYSISRESULTNOKEYLOOKUP_ExperNo, &experiments);
    EXPECT_EQ(results.WhereSubsetText(),
              " WHERE ResultsCreateDate >= {ts '6-1-2003  0:00:00'} AND ResultsCreateDate <= {ts '6-30-2003 "
              "23:59:59'} AND ExperNo IN (SELECT ExperNo FROM ExperNoKeyLookup WHERE InstNo = 2)");
}

class ExperNoKeyLookupTest : public labtest::LabDatabaseTest {
protected:
    // Look-up-or-create as the sample-data store does it: the number found, or `number` recorded.
    std::int32_t LookUpOrCreate(ExperNoKeyLookup& lookup, std::int32_t instrument, const tagTIMESTAMP_STRUCT& run,
                                const char* sample, std::int32_t number)
    {
        if (lookup.GetRow(instrument, run, sample) == DBERR_SUCCESS)
            return lookup.GetExperNo();
        lookup.ClearRow();
        lookup.SetPrimaryKey(instrument, run, sample);
        lookup.SetExperNo(number);
        EXPECT_EQ(lookup.AddNewRow(), DBERR_SUCCESS);
        return number;
    }
};

TEST_P(ExperNoKeyLookupTest, AKeyIsFoundToTheWholeSecondAndNoFiner)
{
    ExperNoKeyLookup lookup(*connection_);
    ASSERT_EQ(lookup.CreateTable(0, 0), DBERR_SUCCESS);
    // Both engines declare the columns alike.
    EXPECT_EQ(CreateTableStatement(lookup), "CREATE TABLE ExperNoKeyLookup (InstNo INTEGER, RunDate TIMESTAMP, "
                                            "SampleName VARCHAR(35), ExperNo INTEGER,  PRIMARY KEY (InstNo, "
                                            "RunDate, SampleName))");
    const tagTIMESTAMP_STRUCT run = Time(2002, 12, 31, 8, 5, 0);
    EXPECT_EQ(lookup.GetRow(2, run, "A'12"), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(LookUpOrCreate(lookup, 2, run, "A'12", 41), 41);
    EXPECT_EQ(LookUpOrCreate(lookup, 2, run, "A'12", 99), 41);

    // A fraction of the argument is not part of the key; a second is.
    EXPECT_EQ(lookup.GetRow(2, Time(2002, 12, 31, 8, 5, 0, 500000000), "A'12"), DBERR_SUCCESS);
    EXPECT_EQ(lookup.GetExperNo(), 41);
    EXPECT_EQ(lookup.GetRunDate().fraction, 0u);
    EXPECT_EQ(lookup.GetRow(2, Time(2002, 12, 31, 8, 5, 1), "A'12"), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(LookUpOrCreate(lookup, 2, Time(2002, 12, 31, 8, 5, 1), "A'12", 42), 42);
    EXPECT_EQ(LookUpOrCreate(lookup, 3, run, "A'12", 43), 43);

    // A name longer than its column is one key with its first 35 characters.
    const std::string name(35, 'n');
    EXPECT_EQ(LookUpOrCreate(lookup, 2, run, (name + "-one").c_str(), 44), 44);
    EXPECT_EQ(LookUpOrCreate(lookup, 2, run, (name + "-two").c_str(), 45), 44);

    // UpdateRow and DeleteRow reach the one row of the key.
    ASSERT_EQ(lookup.GetRow(2, run, "A'12"), DBERR_SUCCESS);
    lookup.SetExperNo(50);
    ASSERT_EQ(lookup.UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(lookup.GetRow(2, Time(2002, 12, 31, 8, 5, 1), "A'12"), DBERR_SUCCESS);
    EXPECT_EQ(lookup.GetExperNo(), 42);
    ASSERT_EQ(lookup.DeleteRow(), DBERR_SUCCESS);
    EXPECT_EQ(lookup.GetRow(2, Time(2002, 12, 31, 8, 5, 1), "A'12"), DBERR_NO_MORE_ROWS);
    ASSERT_EQ(lookup.GetRow(2, run, "A'12"), DBERR_SUCCESS);
    EXPECT_EQ(lookup.GetExperNo(), 50);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(ExperNoKeyLookupTest, RunsAreSearchedByARangeOfDatesAndTheInstrumentOfAnExperimentIsFound)
{
    ExperNoKeyLookup lookup(*connection_);
    ASSERT_EQ(lookup.CreateTable(0, 0), DBERR_SUCCESS);
    const EXPERNOKEYLOOKUPROW rows[] = {
        {1, Time(2003, 5, 31, 23, 59, 59), "before", 10},
        {1, Time(2003, 6, 1, 0, 0, 0), "first", 11},
        {2, Time(2003, 6, 15, 12, 0, 0), "middle", 12},
        {1, Time(2003, 6, 30, 23, 59, 59), "last", 13},
        {1, Time(2003, 7, 1, 0, 0, 0), "after", 14},
    };
    ASSERT_EQ(lookup.AddNewRows(rows, 5), DBERR_SUCCESS);

    ExperNoKeyLookup search(*connection_);
    search.SetRunDate(Time(2003, 6, 1, 0, 0, 0), 0);
    search.SetRunDate(Time(2003, 6, 30, 23, 59, 59), 1);
    search.SetInstNo(1);
    search.OrderBy(EXPERNOKEYLOOKUP_ExperNo);
    std::vector<std::string> found;
    for (DBERR read = search.GetSubsetRows(); read == DBERR_SUCCESS; read = search.GetNextRow())
        found.push_back(search.GetSampleName());
    EXPECT_EQ(found, (std::vector<std::string>{"first", "last"}));

    search.ClearFilter();
    search.SetExperNo(12);
    ASSERT_EQ(search.GetSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(search.EndFetch(), DBERR_SUCCESS);
    EXPECT_EQ(search.GetInstNo(), 2);
    search.ClearFilter();
    search.SetExperNo(99);
    EXPECT_EQ(search.GetSubsetRows(), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(ExperNoKeyLookupTest, TheReportNamesARowByItsThreeKeyValues)
{
    for (DbConnection* connection : {connection_.get(), other_}) {
        ExperNoKeyLookup lookup(*connection);
        ASSERT_EQ(lookup.CreateTable(0, 0), DBERR_SUCCESS);
        const EXPERNOKEYLOOKUPROW rows[] = {{2, Time(2002, 12, 31, 8, 5, 0), "A'1", 7},
                                            {2, Time(2002, 12, 31, 8, 5, 9), "B2", 8}};
        ASSERT_EQ(lookup.AddNewRows(rows, 2), DBERR_SUCCESS);
    }
    ExperNoKeyLookup theirs(*other_);
    ASSERT_EQ(theirs.GetRow(2, Time(2002, 12, 31, 8, 5, 0), "A'1"), DBERR_SUCCESS);
    theirs.SetExperNo(70);
    ASSERT_EQ(theirs.UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(theirs.GetRow(2, Time(2002, 12, 31, 8, 5, 9), "B2"), DBERR_SUCCESS);
    ASSERT_EQ(theirs.DeleteRow(), DBERR_SUCCESS);

    ExperNoKeyLookup mine(*connection_);
    const std::string report = dbtest::ComparisonReport(mine, *other_);
    const std::vector<std::string> first = {
        "Row 2, {ts '2002-12-31  8: 5: 0'}, 'A'1' --------------------------------",
        "ExperNo: 7, 70",
    };
    const std::vector<std::string> second = {
        "Row 2, {ts '2002-12-31  8: 5: 9'}, 'B2' --------------------------------",
        "ExperNoKeyLookup(2, {ts '2002-12-31  8: 5: 9'}, 'B2') Row Not Exist.",
    };
    // The rows come in the order the engine gives them.
    std::vector<std::string> inOrder = {"********* ExperNoKeyLookup *********"};
    std::vector<std::string> reversed = inOrder;
    inOrder.insert(inOrder.end(), first.begin(), first.end());
    inOrder.insert(inOrder.end(), second.begin(), second.end());
    reversed.insert(reversed.end(), second.begin(), second.end());
    reversed.insert(reversed.end(), first.begin(), first.end());
    const std::vector<std::string> lines = Lines(report);
    EXPECT_TRUE(lines == inOrder || lines == reversed) << report;
}

ON_EACH_ENGINE(ExperNoKeyLookupTest);

} // namespace
