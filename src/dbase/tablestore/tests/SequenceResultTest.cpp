// The sequence result table: the row of one result with its run data and the eight blobs that
// hold its analysis objects and log.
#include "dbase/tablestore/SequenceResult.h"

#include <array>

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"

namespace {

using dbtest::StatementProbe;
using Table = StatementProbe<SequenceResult>;

const char* const createText =
    "CREATE TABLE tblSequenceResult (nIdfObHeader INTEGER, blobAlignmentResult INTEGER, "
    "blobAnalysisParameters INTEGER, blobCalledBases INTEGER, blobColorCalib INTEGER, "
    "blobMobilityCalib INTEGER, blobOriginalCalledBases INTEGER, blobSeqAnalysisValues INTEGER, "
    "blobSequenceResultLog INTEGER, bSampleTableRun SMALLINT, capInstallTime INTEGER, "
    "dcmLengthToDetector DOUBLE, dcmTotalLength DOUBLE, dCollectionFraction DOUBLE, dDeadTime DOUBLE, "
    "dDeadTimeBeta DOUBLE, dDeadTimeGainThreshhold DOUBLE, dDeadTimeGamma DOUBLE, dDeadTimeMaxRatio DOUBLE, "
    "dDeadtimeThreshold DOUBLE, dMaxColorCounts0 DOUBLE, dMaxColorCounts1 DOUBLE, dMaxDeadTimeGain DOUBLE, "
    "dMidColorCounts0 DOUBLE, dMidColorCounts1 DOUBLE, dmmDiameter DOUBLE, dScale DOUBLE, "
    "dTimeOffsetFactor0 DOUBLE, dTimeOffsetFactor1 DOUBLE, dTimeOffsetFactor2 DOUBLE, "
    "dTimeOffsetFactor3 DOUBLE, eDataSource INTEGER, eSampleRepeatStatus INTEGER, eSampleSequence INTEGER, "
    "eSampleType INTEGER, instrInstallTime INTEGER, InternalStdAmt DOUBLE, nBufferVialCol INTEGER, "
    "nBufferVialRow INTEGER, nBufferVialTrayPos INTEGER, nCalibLevel INTEGER, nInjectionVialCol INTEGER, "
    "nInjectionVialRow INTEGER, nInjectionVialTrayPos INTEGER, nMaxRepeatNumber INTEGER, "
    "nPurgeVialCol INTEGER, nPurgeVialRow INTEGER, nPurgeVialTrayPos INTEGER, nRepeatNumber INTEGER, "
    "nRetryNumber INTEGER, nRuns INTEGER, nSampleNumber INTEGER, SampleAmount DOUBLE, "
    "sBufferLotNumber CHAR(50), sBufferPartNumber CHAR(50), sBufferType CHAR(50), ScaleFactor DOUBLE, "
    "sGelLotNumber CHAR(50), sGelPartNumber CHAR(50), sGelType CHAR(50), sLogFileName CHAR(255), "
    "strAnalysisParamsName CHAR(128), strInstrumentID CHAR(128), strMethodName CHAR(128), "
    "strSampleDataName CHAR(128), strSampleTableName CHAR(128), szCapillaryID CHAR(50), "
    "szCapillaryLotNumber CHAR(50), szCapillaryPartNumber CHAR(50), szCapillaryType CHAR(50), "
    "szFirmwareVersion CHAR(50), szInstrumentSerialNumber CHAR(50), szOperatorName CHAR(50), "
    "szVXDVersion CHAR(50), tAnalParamsModifyTime INTEGER, tGelInstallDate DATETIME, "
    " PRIMARY KEY (nIdfObHeader))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblSequenceResult (nIdfObHeader, bSampleTableRun, capInstallTime, dcmLengthToDetector, "
    "dcmTotalLength, dCollectionFraction, dDeadTime, dDeadTimeBeta, dDeadTimeGainThreshhold, dDeadTimeGamma, "
    "dDeadTimeMaxRatio, dDeadtimeThreshold, dMaxColorCounts0, dMaxColorCounts1, dMaxDeadTimeGain, "
    "dMidColorCounts0, dMidColorCounts1, dmmDiameter, dScale, dTimeOffsetFactor0, dTimeOffsetFactor1, "
    "dTimeOffsetFactor2, dTimeOffsetFactor3, eDataSource, eSampleRepeatStatus, eSampleSequence, eSampleType, "
    "instrInstallTime, InternalStdAmt, nBufferVialCol, nBufferVialRow, nBufferVialTrayPos, nCalibLevel, "
    "nInjectionVialCol, nInjectionVialRow, nInjectionVialTrayPos, nMaxRepeatNumber, nPurgeVialCol, "
    "nPurgeVialRow, nPurgeVialTrayPos, nRepeatNumber, nRetryNumber, nRuns, nSampleNumber, SampleAmount, "
    "sBufferLotNumber, sBufferPartNumber, sBufferType, ScaleFactor, sGelLotNumber, sGelPartNumber, sGelType, "
    "sLogFileName, strAnalysisParamsName, strInstrumentID, strMethodName, strSampleDataName, "
    "strSampleTableName, szCapillaryID, szCapillaryLotNumber, szCapillaryPartNumber, szCapillaryType, "
    "szFirmwareVersion, szInstrumentSerialNumber, szOperatorName, szVXDVersion, tAnalParamsModifyTime, "
    "tGelInstallDate) VALUES (17, 0, 0, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0.0000000000000000e+00, 0, 0, 0, 0, 0, "
    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0000000000000000e+00, ' ', ' ', ' ', 0.0000000000000000e+00, ' ', ' ', "
    "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, {ts '12-1-1980 12:00:00'})"
    ;

// Serialize: the key (when asked for), the eight blobs, then positions 1 to 67 as the row
// buffer holds them.
std::vector<std::string> Record(bool withKey)
{
    if (withKey)
        return seqtest::ColumnNames<SequenceResult>({{0, 0}, {68, 75}, {1, 2}, {3, 22}, {23, 27}, {28, 28}, {29, 43},
                                                     {44, 44}, {45, 47}, {48, 48}, {49, 65}, {66, 66}, {67, 67}});
    return seqtest::ColumnNames<SequenceResult>({{68, 75}, {1, 2}, {3, 22}, {23, 27}, {28, 28}, {29, 43}, {44, 44},
                                                 {45, 47}, {48, 48}, {49, 65}, {66, 66}, {67, 67}});
}

struct BlobAccess {
    DBERR (SequenceResult::*set)(const unsigned char*, std::int32_t);
    DBERR (SequenceResult::*get)(unsigned char*);
    std::int32_t (SequenceResult::*length)();
};

// The eight blobs in column order.
const std::array<BlobAccess, 8> blobs = {{
    {&SequenceResult::SetblobAlignmentResult, &SequenceResult::GetblobAlignmentResult,
     &SequenceResult::GetblobAlignmentResultLength},
    {&SequenceResult::SetblobAnalysisParameters, &SequenceResult::GetblobAnalysisParameters,
     &SequenceResult::GetblobAnalysisParametersLength},
    {&SequenceResult::SetblobCalledBases, &SequenceResult::GetblobCalledBases,
     &SequenceResult::GetblobCalledBasesLength},
    {&SequenceResult::SetblobColorCalib, &SequenceResult::GetblobColorCalib, &SequenceResult::GetblobColorCalibLength},
    {&SequenceResult::SetblobMobilityCalib, &SequenceResult::GetblobMobilityCalib,
     &SequenceResult::GetblobMobilityCalibLength},
    {&SequenceResult::SetblobOriginalCalledBases, &SequenceResult::GetblobOriginalCalledBases,
     &SequenceResult::GetblobOriginalCalledBasesLength},
    {&SequenceResult::SetblobSeqAnalysisValues, &SequenceResult::GetblobSeqAnalysisValues,
     &SequenceResult::GetblobSeqAnalysisValuesLength},
    {&SequenceResult::SetblobSequenceResultLog, &SequenceResult::GetblobSequenceResultLog,
     &SequenceResult::GetblobSequenceResultLogLength},
}};

void SetBlob(SequenceResult& table, std::size_t blob, const std::vector<BYTE>& bytes)
{
    ASSERT_EQ((table.*blobs[blob].set)(bytes.data(), static_cast<std::int32_t>(bytes.size())), DBERR_SUCCESS);
}

std::vector<BYTE> GetBlob(SequenceResult& table, std::size_t blob)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>((table.*blobs[blob].length)()));
    if (!bytes.empty()) {
        EXPECT_EQ((table.*blobs[blob].get)(bytes.data()), DBERR_SUCCESS);
    }
    return bytes;
}

TEST(SequenceResultTest, CreateTableListsTheKeyThenTheBlobsThenTheRestByName)
{
    dbtest::RecordingConnection literal;
    SequenceResult table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    EXPECT_EQ(table.CreateTable(1024, 1024), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(),
              (std::vector<std::string>{createText,
                                        std::string(createText) + " STORAGE(INITIAL 1024K NEXT 1024K PCTINCREASE 0)"}));
}

TEST(SequenceResultTest, AnInsertNamesTheSixtyEightNonBlobColumnsInColumnOrder)
{
    dbtest::RecordingConnection literal;
    SequenceResult table(literal.Connection());
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), std::vector<std::string>{clearedInsertText});
}

TEST(SequenceResultTest, ARenameSetsTheNewNameWhereTheOldOneStands)
{
    dbtest::RecordingConnection literal;
    SequenceResult filter(literal.Connection());
    SequenceResult values(literal.Connection());
    filter.ClearFilter();
    filter.SetstrSampleDataName("run 'A'");
    values.ClearFilter();
    values.SetstrSampleDataName("run B");
    EXPECT_EQ(values.UpdateSubsetRows(filter), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(),
              std::vector<std::string>{
                  "UPDATE tblSequenceResult SET strSampleDataName = 'run B' WHERE strSampleDataName = 'run ''A'''"});
}

TEST(SequenceResultTest, TextsAreCutToTheirWidths)
{
    dbtest::RecordingConnection literal;
    SequenceResult table(literal.Connection());
    seqtest::ExpectTextsCutToTheirWidths<SequenceResult>(
        table, {{&SequenceResult::SetsLogFileName, &SequenceResult::GetsLogFileName, 255},
                {&SequenceResult::SetstrMethodName, &SequenceResult::GetstrMethodName, 128},
                {&SequenceResult::SetstrAnalysisParamsName, &SequenceResult::GetstrAnalysisParamsName, 128},
                {&SequenceResult::SetsGelType, &SequenceResult::GetsGelType, 50},
                {&SequenceResult::SetszOperatorName, &SequenceResult::GetszOperatorName, 50}});
}

TEST(SequenceResultTest, TheRecordHoldsTheBlobsBeforeTheOtherColumns)
{
    dbtest::RecordingConnection literal;
    Table table(literal.Connection());
    seqtest::FillRow(table, {42}, 3);
    EXPECT_EQ(dbtest::Serialized(table, 0), seqtest::ExpectedRecord(table, Record(false)));
    EXPECT_EQ(dbtest::Serialized(table, 1), seqtest::ExpectedRecord(table, Record(true)));
}

TEST(SequenceResultTest, ARecordLoadedWithoutKeyKeepsTheKeySetBefore)
{
    dbtest::RecordingConnection literal;
    Table source(literal.Connection());
    seqtest::FillRow(source, {42}, 3);
    source.SetblobColorCalib(nullptr, 0);
    const std::vector<BYTE> record = dbtest::Serialized(source, 0);

    Table target(literal.Connection());
    const std::vector<BYTE> held = seqtest::PatternBytes(40, 9);
    target.SetblobColorCalib(held.data(), 40);
    target.SetPrimaryKey(77);
    target.ClearFilter();
    dbtest::LoadSerialized(target, record, 0);

    EXPECT_EQ(target.GetnIdfObHeader(), 77);
    EXPECT_EQ(target.GetblobColorCalibLength(), 0); // a stored length of 0 empties the blob
    EXPECT_EQ(dbtest::Serialized(target, 0), record);
    // The twenty texts went through their setters, which raise their filter flags; nothing else did.
    const std::string raised = target.UpdateClauseText(1);
    EXPECT_EQ(raised.rfind("sBufferLotNumber = ", 0), 0u) << raised;
    std::size_t items = 0;
    for (std::size_t at = raised.find(" = "); at != std::string::npos; at = raised.find(" = ", at + 1))
        ++items;
    EXPECT_EQ(items, 20u) << raised;
}

class SequenceResultEngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(SequenceResultEngineTest, TheComparisonReportListsBlobsFirstThenTheDifferingColumns)
{
    SequenceResult mine(*connection_);
    DbConnection& other = OtherDatabase();
    SequenceResult theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);

    const unsigned char three[] = {1, 2, 3};
    const unsigned char five[] = {1, 9, 3, 4, 5};
    for (SequenceResult* table : {&mine, &theirs}) {
        table->ClearRow();
        table->SetPrimaryKey(1);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
        table->ClearRow();
        table->SetPrimaryKey(2);
        const bool isMine = table == &mine;
        table->SetbSampleTableRun(isMine ? 1 : 2);
        table->SetcapInstallTime(isMine ? 100 : 200);
        table->SetdDeadTime(isMine ? 0.5 : 0.25);
        table->SetszOperatorName(isMine ? "Ann" : "Bob");
        table->SettGelInstallDate(dbtest::Time(2001, 5, isMine ? 6 : 7, 8, 9, 10), 0);
        table->SetblobCalledBases(isMine ? three : five, isMine ? 3 : 5);
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    mine.ClearRow();
    mine.SetPrimaryKey(3);
    ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);

    std::string sameBlobs;
    for (const char* name : {"blobAlignmentResult", "blobAnalysisParameters", "blobCalledBases", "blobColorCalib",
                             "blobMobilityCalib", "blobOriginalCalledBases", "blobSeqAnalysisValues",
                             "blobSequenceResultLog"})
        sameBlobs += std::string(name) + " sizes same.\nDiffering bytes (offsets):\n";
    std::string secondRowBlobs = sameBlobs;
    secondRowBlobs.replace(secondRowBlobs.find("blobCalledBases sizes same.\nDiffering bytes (offsets):\n"),
                           std::string("blobCalledBases sizes same.\nDiffering bytes (offsets):\n").size(),
                           "blobCalledBases sizes differ 3, 5.\nDiffering bytes (offsets):1 \n");

    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* SequenceResult *********\n"
              "Row 1 --------------------------------\n" +
                  sameBlobs +
                  "Row 2 --------------------------------\n" + secondRowBlobs +
                  "bSampleTableRun: 1, 2\n"
                  "capInstallTime: 100, 200\n"
                  "dDeadTime: 0.500000, 0.250000\n"
                  "szOperatorName: Ann, Bob\n"
                  "tGelInstallDate: times differ.\n"
                  "Row 3 --------------------------------\n"
                  "tblSequenceResult(3) Row Not Exist.\n");
}

TEST_P(SequenceResultEngineTest, EveryColumnAndTheEightBlobsComeBackAsStored)
{
    auto written = MakeTable<SequenceResult>();
    seqtest::FillRow(*written, {42}, 1);
    // Sizes around the chunk size of the engines of old, up to a megabyte.
    const std::size_t sizes[] = {2, 255, 4096, 32767, 32768, 32769, 100000, 1 << 20};
    for (std::size_t blob = 0; blob < blobs.size(); ++blob)
        SetBlob(*written, blob, seqtest::PatternBytes(sizes[blob], static_cast<unsigned>(blob)));
    ASSERT_EQ(written->AddNewRow(), DBERR_SUCCESS);

    Table read(*connection_);
    ASSERT_EQ(read.GetRow(42), DBERR_SUCCESS);
    EXPECT_FALSE(read.HasOpenStatement());
    for (std::size_t blob = 0; blob < blobs.size(); ++blob)
        EXPECT_EQ(GetBlob(read, blob), seqtest::PatternBytes(sizes[blob], static_cast<unsigned>(blob))) << blob;
    EXPECT_EQ(dbtest::Serialized(read, 1), dbtest::Serialized(*written, 1));

    // An update writes every blob again, shorter or longer than before.
    seqtest::FillRow(*written, {42}, 2);
    for (std::size_t blob = 0; blob < blobs.size(); ++blob)
        SetBlob(*written, blob, seqtest::PatternBytes(sizes[blobs.size() - 1 - blob], static_cast<unsigned>(blob + 8)));
    ASSERT_EQ(written->UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(read.GetRow(42), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(read, 1), dbtest::Serialized(*written, 1));
}

TEST_P(SequenceResultEngineTest, AnExcludedBlobIsNeitherWrittenNorRead)
{
    auto written = MakeTable<SequenceResult>();
    seqtest::FillRow(*written, {7}, 1);
    const unsigned char one = 5;
    written->SetblobSequenceResultLog(&one, 1); // one byte counts as no data
    written->Exclude(SEQUENCERESULT_blobCalledBases);
    ASSERT_EQ(written->AddNewRow(), DBERR_SUCCESS);

    Table read(*connection_);
    const std::vector<BYTE> held = seqtest::PatternBytes(3, 1);
    SetBlob(read, 2, held);
    read.Exclude(SEQUENCERESULT_blobCalledBases);
    ASSERT_EQ(read.GetRow(7), DBERR_SUCCESS);
    EXPECT_EQ(GetBlob(read, 2), held); // not read: it keeps what it held
    EXPECT_EQ(read.GetblobSequenceResultLogLength(), 0);
    unsigned char untouched = 0xAA;
    EXPECT_EQ(read.GetblobSequenceResultLog(&untouched), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(untouched, 0xAA);

    read.IncludeAll();
    ASSERT_EQ(read.GetRow(7), DBERR_SUCCESS);
    EXPECT_EQ(read.GetblobCalledBasesLength(), 0); // nothing was stored for it
    EXPECT_EQ(GetBlob(read, 0), GetBlob(*written, 0));
}

TEST_P(SequenceResultEngineTest, ARenameReachesEveryResultOfThatSampleDataAndNoOther)
{
    auto table = MakeTable<SequenceResult>();
    const struct {
        std::int32_t key;
        const char* sampleData;
    } rows[] = {{1, "run 'A'"}, {2, "run 'A'"}, {3, "run C"}};
    for (const auto& row : rows) {
        table->ClearRow();
        table->SetPrimaryKey(row.key);
        table->SetstrSampleDataName(row.sampleData);
        table->SetszOperatorName("Ann");
        ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    }
    Table filter(*connection_);
    Table values(*connection_);
    filter.ClearFilter();
    values.ClearFilter();
    filter.SetstrSampleDataName("run 'A'");
    values.SetstrSampleDataName("run B");
    ASSERT_EQ(values.UpdateSubsetRows(filter), DBERR_SUCCESS);

    const char* expected[] = {"run B", "run B", "run C"};
    for (std::int32_t key = 1; key <= 3; ++key) {
        ASSERT_EQ(table->GetRow(key), DBERR_SUCCESS);
        EXPECT_STREQ(table->GetstrSampleDataName(), expected[key - 1]) << key;
        EXPECT_STREQ(table->GetszOperatorName(), "Ann");
    }
}

TEST_P(SequenceResultEngineTest, ACopiedRowStoresItsBlobsUnderItsNewKey)
{
    auto table = MakeTable<SequenceResult>();
    seqtest::FillRow(*table, {5}, 4);
    ASSERT_EQ(table->AddNewRow(), DBERR_SUCCESS);
    const std::vector<BYTE> original = dbtest::Serialized(*table, 0);

    Table copy(*connection_);
    copy.DuplicateRowData(*table);
    copy.SetPrimaryKey(6);
    ASSERT_EQ(copy.AddNewRow(), DBERR_SUCCESS);

    Table read(*connection_);
    ASSERT_EQ(read.GetRow(6), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(read, 0), original);
    ASSERT_EQ(read.GetRow(5), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(read, 0), original);

    ASSERT_EQ(read.DeleteRow(), DBERR_SUCCESS);
    EXPECT_EQ(read.GetRow(5), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(read.GetRow(6), DBERR_SUCCESS);
}

ON_EACH_ENGINE(SequenceResultEngineTest);

} // namespace
