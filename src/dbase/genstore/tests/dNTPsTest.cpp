// The name lists whose key is their only column (nucleotides, dyes, terminators): nothing to
// update, queues that hold nothing, and rows that are only ever added and deleted.
#include "dbase/genstore/dNTPs.h"
#include "dbase/genstore/DyeNames.h"
#include "dbase/genstore/TerminatorLots.h"
#include "dbase/genstore/Terminators.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::Lines;
using dbtest::StatementProbe;

TEST(dNTPsStatementsTest, TheKeyIsTheWholeRow)
{
    dbtest::RecordingConnection db;
    StatementProbe<dNTPs> names(db.Connection());
    EXPECT_EQ(names.UpdateFlag(), 0);
    names.ClearRow();
    EXPECT_EQ(names.RowValuesText(), "(' ')");
    names.SetPrimaryKey("d'ATP");
    EXPECT_EQ(names.RowValuesText(), "('d''ATP')");
    EXPECT_EQ(names.WherePrimaryKeyText(), " WHERE dNTP = 'd''ATP'");
    EXPECT_EQ(names.ColumnsText(), "dNTP");
    EXPECT_EQ(names.UpdateClauseText(0), "");
    EXPECT_EQ(names.UpdateClauseText(1), "dNTP = 'd''ATP'");
    names.ClearFilter();
    EXPECT_EQ(names.UpdateClauseText(1), "");
    names.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(), "CREATE TABLE dNTPs (dNTP CHAR(15),  PRIMARY KEY (dNTP))");

    // With room for one column the queues keep nothing.
    StatementProbe<dNTPs> other(db.Connection());
    names.OrderBy(DNTPS_dNTP);
    names.ExternalSubset(DNTPS_dNTP, &other);
    EXPECT_EQ(names.OrderByText(), "");
    EXPECT_EQ(names.WhereSubsetText(), "");

    // No update statement is ever sent.
    const std::size_t statements = db.StatementCount();
    EXPECT_EQ(names.UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(names.UpdateSubsetRows(other), DBERR_SUCCESS);
    EXPECT_EQ(db.StatementCount(), statements);
}

TEST(dNTPsStatementsTest, TheKeyIsCutToItsWidthAndArchivedOnlyWithTheKey)
{
    dbtest::RecordingConnection db;
    StatementProbe<DyeNames> dyes(db.Connection());
    dyes.SetPrimaryKey("0123456789X");
    EXPECT_STREQ(dyes.GetDyeName(), "0123456789");
    dyes.SetDyeName("FAM");
    EXPECT_TRUE(dbtest::Serialized(dyes, 0).empty());
    EXPECT_EQ(dbtest::Serialized(dyes, 1), (std::vector<BYTE>{3, 'F', 'A', 'M'}));

    StatementProbe<DyeNames> loaded(db.Connection());
    loaded.ClearRow();
    dbtest::LoadSerialized(loaded, {}, 0);
    EXPECT_STREQ(loaded.GetDyeName(), " ");
    dbtest::LoadSerialized(loaded, {12, 'R', 'O', 'X', '-', 'l', 'o', 'n', 'g', 'e', 'r', '!', '!'}, 1);
    EXPECT_STREQ(loaded.GetDyeName(), "ROX-longer");
    EXPECT_EQ(loaded.WhereSubsetText(), " WHERE DyeName = 'ROX-longer'");
}

TEST(dNTPsStatementsTest, ATerminatorListStillServesAsAnotherTablesSubset)
{
    dbtest::RecordingConnection db;
    StatementProbe<Terminators> terminators(db.Connection());
    StatementProbe<TerminatorLots> lots(db.Connection());
    lots.ExternalSubset(TERMINATORLOTS_ddNTP, &terminators);
    EXPECT_EQ(lots.WhereSubsetText(), " WHERE ddNTP IN (SELECT ddNTP FROM Terminators)");
    terminators.SetddNTP("ddGTP");
    EXPECT_EQ(lots.WhereSubsetText(), " WHERE ddNTP IN (SELECT ddNTP FROM Terminators WHERE ddNTP = 'ddGTP')");
}

class dNTPsTest : public labtest::LabDatabaseTest {};

TEST_P(dNTPsTest, NamesAreAddedFoundByTheirCutKeyAndNeverUpdated)
{
    DyeNames dyes(*connection_);
    ASSERT_EQ(dyes.CreateTable(0, 0), DBERR_SUCCESS);
    const DYENAMESROW rows[] = {{"FAM"}, {"JOE'S"}, {"0123456789"}};
    ASSERT_EQ(dyes.AddNewRows(rows, 3), DBERR_SUCCESS);

    DyeNames reader(*connection_);
    EXPECT_EQ(reader.GetRow("0123456789-and-more"), DBERR_SUCCESS);
    EXPECT_STREQ(reader.GetDyeName(), "0123456789");
    EXPECT_EQ(reader.GetRow("JOE'S"), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow("TAMRA"), DBERR_NO_MORE_ROWS);
    EXPECT_STREQ(reader.GetDyeName(), " ") << "a missing row leaves the cleared row, untrimmed";

    // An update changes nothing: a name is changed by deleting it and adding the new one.
    DyeNames filter(*connection_);
    filter.SetDyeName("FAM");
    DyeNames rename(*connection_);
    rename.SetDyeName("HEX");
    EXPECT_EQ(rename.UpdateSubsetRows(filter), DBERR_SUCCESS);
    EXPECT_EQ(rename.UpdateRow(), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow("FAM"), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow("HEX"), DBERR_NO_MORE_ROWS);

    std::vector<std::string> names;
    for (DBERR read = reader.GetAllRows(1); read == DBERR_SUCCESS; read = reader.GetNextRow())
        names.push_back(reader.GetDyeName());
    EXPECT_EQ(names, (std::vector<std::string>{"0123456789", "FAM", "JOE'S"}));

    ASSERT_EQ(reader.GetRow("FAM"), DBERR_SUCCESS);
    ASSERT_EQ(reader.DeleteRow(), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow("FAM"), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(dNTPsTest, TheReportHasARowLineForEveryNameAndAMissingLineForTheOnesTheOtherLacks)
{
    dNTPs mine(*connection_);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    const DNTPSROW rows[] = {{"dATP"}, {"d'CTP"}};
    ASSERT_EQ(mine.AddNewRows(rows, 2), DBERR_SUCCESS);
    dNTPs theirs(*other_);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.AddNewRows(rows, 1), DBERR_SUCCESS);

    const std::string report = dbtest::ComparisonReport(mine, *other_);
    const std::vector<std::string> present = {"Row 'dATP' --------------------------------"};
    const std::vector<std::string> missing = {"Row 'd'CTP' --------------------------------",
                                              "dNTPs('d'CTP') Row Not Exist."};
    std::vector<std::string> inOrder = {"********* dNTPs *********"};
    std::vector<std::string> reversed = inOrder;
    inOrder.insert(inOrder.end(), present.begin(), present.end());
    inOrder.insert(inOrder.end(), missing.begin(), missing.end());
    reversed.insert(reversed.end(), missing.begin(), missing.end());
    reversed.insert(reversed.end(), present.begin(), present.end());
    const std::vector<std::string> lines = Lines(report);
    EXPECT_TRUE(lines == inOrder || lines == reversed) << report;
}

ON_EACH_ENGINE(dNTPsTest);

} // namespace
