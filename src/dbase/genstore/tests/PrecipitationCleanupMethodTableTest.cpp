// Classes whose table has a name of its own (the precipitation cleanup methods, the alignment
// results): every statement and archive names the table, the report's heading the class.
#include "dbase/genstore/PrecipitationCleanupMethodTable.h"
#include "dbase/genstore/AlignmentResults.h"
#include "dbase/genstore/ColumnSpinCleanupMethodTable.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using dbtest::Archived;
using dbtest::Lines;
using dbtest::StatementProbe;

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PrecipitationCleanupMethodTableStatementsTest, EveryStatementNamesTheTableNotTheClass)
{
    dbtest::RecordingConnection db;
    StatementProbe<PrecipitationCleanupMethodTable> methods(db.Connection());
    EXPECT_EQ(methods.TableName(), "PrecipitationCleanupMethod");
    methods.CreateTable(0, 0);
    const std::string created = db.LastStatement();
    EXPECT_TRUE(StartsWith(created, "CREATE TABLE PrecipitationCleanupMethod (CleanupMethodNo INTEGER, CarrierConc "
                                    "SINGLE, CarrierConcUnits CHAR(10), CarrierMoleculeID CHAR(20), CarrierVol "
                                    "SINGLE, CleanupMethodID CHAR(25), ")) << created;
    EXPECT_TRUE(EndsWith(created, "Solvent2Vol SINGLE, SpinMethodNo INTEGER,  PRIMARY KEY (CleanupMethodNo))"))
        << created;

    methods.ClearRow();
    methods.SetPrimaryKey(4);
    methods.AddNewRow();
    EXPECT_TRUE(StartsWith(db.LastStatement(), "INSERT INTO PrecipitationCleanupMethod (CleanupMethodNo, CarrierConc, "))
        << db.LastStatement();
    methods.UpdateRow();
    EXPECT_TRUE(StartsWith(db.LastStatement(), "UPDATE PrecipitationCleanupMethod SET CarrierConc = 0.00000000e+00, "));
    EXPECT_TRUE(EndsWith(db.LastStatement(), " WHERE CleanupMethodNo = 4")) << db.LastStatement();
    methods.DeleteRow();
    EXPECT_EQ(db.LastStatement(), "DELETE FROM PrecipitationCleanupMethod WHERE CleanupMethodNo = 4");
    EXPECT_EQ(methods.SelectSubsetText(), "(SELECT CleanupMethodNo FROM PrecipitationCleanupMethod WHERE "
                                          "CleanupMethodNo = 4)");

    // Filters stand in column order, whatever the order they were set in.
    methods.ClearFilter();
    methods.SetSpinMethodNo(3);
    methods.SetSolvent1ID("eth'anol");
    methods.SetIncubationTemp(1.5f);
    EXPECT_EQ(methods.WhereSubsetText(),
              " WHERE IncubationTemp = 1.500000 AND Solvent1ID = 'eth''anol' AND SpinMethodNo = 3");
}

TEST(PrecipitationCleanupMethodTableStatementsTest, ARefusedOrBrokenDescriptionLeavesTheStoredOneInForce)
{
    dbtest::RecordingConnection db;
    PrecipitationCleanupMethodTable methods(db.Connection());
    const std::vector<BYTE> own = dbtest::SchemaDescription(methods);
    ASSERT_GT(own.size(), 27u);
    EXPECT_EQ(std::string(own.begin() + 1, own.begin() + 1 + own[0]), "PrecipitationCleanupMethod");

    // A description of two of the columns; then descriptions under the class name, under the
    // table name in other letter case, and one cut short in its second column.
    const std::vector<BYTE> described = Archived([](platform::Archive& archive) {
        archive << std::string_view("PrecipitationCleanupMethod") << std::int32_t(2);
        archive << std::string_view("SpinMethodNo") << std::int32_t(DBTYPE_LONG);
        archive << std::string_view("Solvent1ID") << std::int32_t(DBTYPE_TEXT);
    });
    {
        platform::MemFile file(described);
        platform::Archive archive(file, platform::Archive::load);
        ASSERT_TRUE(methods.SerializeSchemaDescription(archive));
    }
    for (const char* name : {"PrecipitationCleanupMethodTable", "precipitationcleanupmethod"}) {
        const std::vector<BYTE> other = Archived([name](platform::Archive& archive) {
            archive << std::string_view(name) << std::int32_t(1) << std::string_view("CleanupMethodNo")
                    << std::int32_t(DBTYPE_LONG);
        });
        platform::MemFile file(other);
        platform::Archive archive(file, platform::Archive::load);
        EXPECT_FALSE(methods.SerializeSchemaDescription(archive)) << name;
        EXPECT_EQ(archive.GetBytesRemaining(), other.size() - 1 - std::strlen(name)) << "read no further";
    }
    {
        std::vector<BYTE> broken = Archived([](platform::Archive& archive) {
            archive << std::string_view("PrecipitationCleanupMethod") << std::int32_t(2);
            archive << std::string_view("CleanupMethodNo") << std::int32_t(DBTYPE_LONG);
            archive << std::string_view("CarrierVol") << std::int32_t(DBTYPE_FLOAT);
        });
        broken.resize(broken.size() - 6); // into the second column's name
        platform::MemFile file(broken);
        platform::Archive archive(file, platform::Archive::load);
        EXPECT_THROW(methods.SerializeSchemaDescription(archive), platform::ArchiveException);
    }

    const std::vector<BYTE> row = Archived([](platform::Archive& archive) {
        archive << std::int32_t(12) << std::string_view("water");
    });
    platform::MemFile file(row);
    platform::Archive archive(file, platform::Archive::load);
    ASSERT_EQ(methods.SchemaConformingSerialize(archive), DBERR_SUCCESS);
    EXPECT_EQ(methods.GetSpinMethodNo(), 12);
    EXPECT_STREQ(methods.GetSolvent1ID(), "water");
    EXPECT_EQ(methods.GetCleanupMethodNo(), 0);
}

TEST(AlignmentResultsStatementsTest, TheTableKeepsItsOwnNameInEveryStatement)
{
    dbtest::RecordingConnection db;
    StatementProbe<AlignmentResults> alignment(db.Connection());
    alignment.ClearRow();
    alignment.SetPrimaryKey(7);
    alignment.DeleteRow();
    EXPECT_EQ(db.LastStatement(), "DELETE FROM AlignmentResults_calculated WHERE AnalysisResultNo = 7");
    alignment.ClearFilter();
    alignment.SetTotalErrors(5);
    EXPECT_EQ(alignment.UpdateClauseText(1), "TotalErrors = 5");
    EXPECT_EQ(alignment.UpdateClauseText(0),
              "AccyMilestonesShortArray = 0, ConsensusToBasecallMapShortAry = 0, ConsensusToTemplateMapShortAry = 0, "
              "DeletionMilestonesShortArray = 0, HighestAccy500BaseStretch = 0.00000000e+00, "
              "InsertionMilestonesShortArray = 0, Longest98_5PctStretch = 0, Longest98PctStretch = 0, "
              "MismatchMilestonesShortArray = 0, NoCallMilestonesShortArray = 0, PctErrors = 0.00000000e+00, "
              "PctFrameshiftErrors = 0.00000000e+00, PctNoCalls = 0.00000000e+00, TotalErrors = 5, "
              "TotalFrameshiftErrors = 0, TotalNoCalls = 0");
    EXPECT_EQ(alignment.RowValuesText(),
              "(7, 0, 0, 0, 0, 0.00000000e+00, 0, 0, 0, 0, 0, 0.00000000e+00, 0.00000000e+00, 0.00000000e+00, 5, 0, 0)");
}

class PrecipitationCleanupMethodTableTest : public labtest::LabDatabaseTest {};

TEST_P(PrecipitationCleanupMethodTableTest, NumbersComeFromTheTablesOwnRowsAndTheReportNamesBoth)
{
    PrecipitationCleanupMethodTable methods(*connection_);
    ColumnSpinCleanupMethodTable spin(*connection_);
    ASSERT_EQ(methods.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(spin.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(spin.NcAutonumberCleanupMethodNo(), 1);
    EXPECT_EQ(spin.NcAutonumberCleanupMethodNo(), 2);
    EXPECT_EQ(methods.NcAutonumberCleanupMethodNo(), 1) << "each cleanup table numbers its own rows";
    ASSERT_EQ(methods.GetRow(1), DBERR_SUCCESS);
    methods.SetCleanupMethodID("ethanol 70%");
    ASSERT_EQ(methods.UpdateRow(), DBERR_SUCCESS);

    PrecipitationCleanupMethodTable theirs(*other_);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    PrecipitationCleanupMethodTable mine(*connection_);
    EXPECT_EQ(Lines(dbtest::ComparisonReport(mine, *other_)),
              (std::vector<std::string>{"********* PrecipitationCleanupMethodTable *********",
                                        "Row 1 --------------------------------",
                                        "PrecipitationCleanupMethod(1) Row Not Exist."}));
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(PrecipitationCleanupMethodTableTest, TheAlignmentReportHasTheClassInItsHeadingAndTheTableInItsMissingLine)
{
    AlignmentResults alignment(*connection_);
    ASSERT_EQ(alignment.CreateTable(0, 0), DBERR_SUCCESS);
    alignment.ClearRow();
    alignment.SetPrimaryKey(7);
    const char consensus[] = "ACGT";
    ASSERT_EQ(alignment.SetConsensusString(reinterpret_cast<const unsigned char*>(consensus), 5), DBERR_SUCCESS);
    ASSERT_EQ(alignment.AddNewRow(), DBERR_SUCCESS);
    AlignmentResults theirs(*other_);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(Lines(dbtest::ComparisonReport(alignment, *other_)),
              (std::vector<std::string>{"********* AlignmentResults *********", "Row 7 --------------------------------",
                                        "AlignmentResults_calculated(7) Row Not Exist."}));

    AlignmentResults reader(*connection_);
    ASSERT_EQ(reader.GetRow(7), DBERR_SUCCESS);
    ASSERT_EQ(reader.GetConsensusStringLength(), 5);
    unsigned char text[5] = {};
    ASSERT_EQ(reader.GetConsensusString(text), DBERR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "ACGT");
    EXPECT_EQ(reader.GetAlignedTemplateStringLength(), 0);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

ON_EACH_ENGINE(PrecipitationCleanupMethodTableTest);

} // namespace
