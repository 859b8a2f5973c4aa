// The analysis parameter table: one row per parameter set, with its alignment parameters in a
// blob that the row buffer keeps where its name sorts.
#include "dbase/tablestore/DbAnalysisParameters.h"

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"

namespace {

using dbtest::StatementProbe;

const char* const createText =
    "CREATE TABLE tblAnalysisParameters (nIdfObHeader INTEGER, bComputeNewColorCalib SMALLINT, "
    "bComputeNewMobilityCalib SMALLINT, bComputeResolution SMALLINT, bFakeAnalysis SMALLINT, "
    "bFullPeakDump SMALLINT, blobAlignParam INTEGER, bPerformAlignment SMALLINT, bSaveTestResults SMALLINT, "
    "bShortFilenames SMALLINT, bStoreIntermediateResults SMALLINT, bTestParametersDefined SMALLINT, "
    "bUseDeecho SMALLINT, bUseDespike SMALLINT, bUseFinalColorCalibAsInitial SMALLINT, "
    "bUseFinalMobilityCalibAsInitial SMALLINT, bUseTestLog SMALLINT, bUseTestParameters SMALLINT, "
    "dAnalysisStartPoint DOUBLE, dAnalysisStopPoint DOUBLE, dCallThreshold DOUBLE, dDeadTime DOUBLE, "
    "dDetectionThreshold DOUBLE, dwRevision INTEGER, dwVersion INTEGER, nAnalysisParamVersion INTEGER, "
    "nDeechoChannels0 INTEGER, nDeechoChannels1 INTEGER, nDeechoChannels2 INTEGER, nDeechoChannels3 INTEGER, "
    "nDeechoChannels4 INTEGER, nDeechoChannels5 INTEGER, nDeechoChannels6 INTEGER, nDeechoChannels7 INTEGER, "
    "nIdfColorCalib INTEGER, nIdfMobilityCalib INTEGER, nNumDeechoChannels INTEGER, nStartBase INTEGER, "
    "nStopBase INTEGER, szProductName CHAR(50), szSpecialBuild CHAR(50), szTestLogDir CHAR(255), "
    "szVersionName CHAR(50), timeCreationTime DATETIME,  PRIMARY KEY (nIdfObHeader))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblAnalysisParameters (nIdfObHeader, bComputeNewColorCalib, bComputeNewMobilityCalib, "
    "bComputeResolution, bFakeAnalysis, bFullPeakDump, bPerformAlignment, bSaveTestResults, bShortFilenames, "
    "bStoreIntermediateResults, bTestParametersDefined, bUseDeecho, bUseDespike, "
    "bUseFinalColorCalibAsInitial, bUseFinalMobilityCalibAsInitial, bUseTestLog, bUseTestParameters, "
    "dAnalysisStartPoint, dAnalysisStopPoint, dCallThreshold, dDeadTime, dDetectionThreshold, dwRevision, "
    "dwVersion, nAnalysisParamVersion, nDeechoChannels0, nDeechoChannels1, nDeechoChannels2, "
    "nDeechoChannels3, nDeechoChannels4, nDeechoChannels5, nDeechoChannels6, nDeechoChannels7, "
    "nIdfColorCalib, nIdfMobilityCalib, nNumDeechoChannels, nStartBase, nStopBase, szProductName, "
    "szSpecialBuild, szTestLogDir, szVersionName, timeCreationTime) VALUES (17, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    "0, 0, 0, 0, 0, 0, 0, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ' ', "
    "' ', ' ', ' ', {ts '12-1-1980 12:00:00'})"
    ;

TEST(DbAnalysisParametersTest, CreateTablePutsTheBlobSeventh)
{
    dbtest::RecordingConnection literal;
    DbAnalysisParameters table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{createText, clearedInsertText}));
}

TEST(DbAnalysisParametersTest, TextsAreCutToTheirWidths)
{
    dbtest::RecordingConnection literal;
    DbAnalysisParameters table(literal.Connection());
    seqtest::ExpectTextsCutToTheirWidths<DbAnalysisParameters>(
        table, {{&DbAnalysisParameters::SetszTestLogDir, &DbAnalysisParameters::GetszTestLogDir, 255},
                {&DbAnalysisParameters::SetszProductName, &DbAnalysisParameters::GetszProductName, 50},
                {&DbAnalysisParameters::SetszSpecialBuild, &DbAnalysisParameters::GetszSpecialBuild, 50},
                {&DbAnalysisParameters::SetszVersionName, &DbAnalysisParameters::GetszVersionName, 50}});
}

TEST(DbAnalysisParametersTest, TheRecordHoldsTheBlobAfterTheFifthFlag)
{
    dbtest::RecordingConnection literal;
    StatementProbe<DbAnalysisParameters> table(literal.Connection());
    seqtest::FillRow(table, {42}, 2);
    EXPECT_EQ(dbtest::Serialized(table, 0),
              seqtest::ExpectedRecord(table, seqtest::ColumnNames<DbAnalysisParameters>(
                                                 {{1, 5}, {43, 43}, {6, 16}, {17, 21}, {22, 37}, {38, 41}, {42, 42}})));
    EXPECT_EQ(dbtest::Serialized(table, 1),
              seqtest::ExpectedRecord(table, seqtest::ColumnNames<DbAnalysisParameters>(
                                                 {{0, 5}, {43, 43}, {6, 16}, {17, 21}, {22, 37}, {38, 41}, {42, 42}})));

    // An import reads the record onto its new key.
    seqtest::ExpectRecordLoadsOntoItsNewKey<DbAnalysisParameters>(literal.Connection(), dbtest::Serialized(table, 0), 900);
}

class DbAnalysisParametersEngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(DbAnalysisParametersEngineTest, TheComparisonReportHasTheBlobBetweenTheFlags)
{
    DbAnalysisParameters mine(*connection_);
    DbConnection& other = OtherDatabase();
    DbAnalysisParameters theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    const unsigned char three[] = {7, 8, 9};
    const unsigned char five[] = {7, 0, 9, 1, 1};
    for (DbAnalysisParameters* table : {&mine, &theirs}) {
        const bool isMine = table == &mine;
        table->ClearRow();
        table->SetPrimaryKey(4);
        table->SetbFullPeakDump(isMine ? 1 : 0);
        table->SetbPerformAlignment(isMine ? 0 : 1);
        table->SetbUseFinalMobilityCalibAsInitial(isMine ? 1 : 0);
        table->SetnIdfColorCalib(isMine ? 11 : 12);
        table->SetszVersionName(isMine ? "4.0" : "4.1");
        table->SettimeCreationTime(dbtest::Time(2002, 2, 3, 4, 5, isMine ? 6 : 7), 0);
        table->SetblobAlignParam(isMine ? three : five, isMine ? 3 : 5);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    mine.ClearRow();
    mine.SetPrimaryKey(8);
    ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);

    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* DbAnalysisParameters *********\n"
              "Row 4 --------------------------------\n"
              "bFullPeakDump: 1, 0\n"
              "blobAlignParam sizes differ 3, 5.\n"
              "Differing bytes (offsets):1 \n"
              "bPerformAlignment: 0, 1\n"
              "bUseFinalMobilityCalibAsInitial: 1, 0\n"
              "nIdfColorCalib: 11, 12\n"
              "szVersionName: 4.0, 4.1\n"
              "timeCreationTime: times differ.\n"
              "Row 8 --------------------------------\n"
              "tblAnalysisParameters(8) Row Not Exist.\n");
}

// How a second default set is made: the row of an existing set copied to a new key.
TEST_P(DbAnalysisParametersEngineTest, ACopiedSetKeepsEveryValueAndItsAlignmentParameters)
{
    auto table = MakeTable<DbAnalysisParameters>();
    seqtest::FillRow(*table, {1}, 3);
    const std::vector<BYTE> alignment = seqtest::PatternBytes(70000, 5);
    table->SetblobAlignParam(alignment.data(), static_cast<std::int32_t>(alignment.size()));
    ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);

    StatementProbe<DbAnalysisParameters> copy(*connection_);
    ASSERT_EQ(copy.GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(copy, 1), dbtest::Serialized(*table, 1));
    StatementProbe<DbAnalysisParameters> second(*connection_);
    second.DuplicateRowData(copy);
    second.SetPrimaryKey(2);
    ASSERT_EQ(second.AddNewRow(), DBERR_SUCCESS);

    StatementProbe<DbAnalysisParameters> read(*connection_);
    ASSERT_EQ(read.GetRow(2), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(read, 0), dbtest::Serialized(*table, 0));
    std::vector<BYTE> back(static_cast<std::size_t>(read.GetblobAlignParamLength()));
    ASSERT_EQ(read.GetblobAlignParam(back.data()), DBERR_SUCCESS);
    EXPECT_EQ(back, alignment);
}

// How deleting a colour calibration removes the references to it.
TEST_P(DbAnalysisParametersEngineTest, ASubsetUpdateClearsTheReferencesToOneCalibration)
{
    auto table = MakeTable<DbAnalysisParameters>();
    const std::int32_t colorCalibs[] = {11, 12, 11};
    for (std::int32_t key = 1; key <= 3; ++key) {
        table->ClearRow();
        table->SetPrimaryKey(key);
        table->SetnIdfColorCalib(colorCalibs[key - 1]);
        table->SetnIdfMobilityCalib(21);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    StatementProbe<DbAnalysisParameters> filter(*connection_);
    StatementProbe<DbAnalysisParameters> values(*connection_);
    filter.ClearFilter();
    values.ClearFilter();
    filter.SetnIdfColorCalib(11);
    values.SetnIdfColorCalib(0);
    ASSERT_EQ(values.UpdateSubsetRows(filter), DBERR_SUCCESS);

    const std::int32_t expected[] = {0, 12, 0};
    for (std::int32_t key = 1; key <= 3; ++key) {
        ASSERT_EQ(table->GetRow(key), DBERR_SUCCESS);
        EXPECT_EQ(table->GetnIdfColorCalib(), expected[key - 1]) << key;
        EXPECT_EQ(table->GetnIdfMobilityCalib(), 21);
    }
}

ON_EACH_ENGINE(DbAnalysisParametersEngineTest);

} // namespace
