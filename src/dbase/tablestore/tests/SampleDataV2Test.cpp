// The 76-column layout of the sample data table, in which object archives of format version 2
// hold the sample data record. It registers with the current schema, which must still end with
// the current 77-column layout.
#include "dbase/tablestore/SampleDataV2.h"

#include <algorithm>
#include <cstring>

#include <strings.h>

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SampleDataV1.h"
#include "dbase/rowbase/SchemaTables.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using dbtest::StatementProbe;

const char* const createText =
    "CREATE TABLE tblSampleData (nIdfObHeader INTEGER, blobChannelAssignment INTEGER, "
    "blobChanVector INTEGER, blobSampleDataLog INTEGER, blobUserProperties INTEGER, "
    "bSampleTableRun SMALLINT, capInstallTime INTEGER, dcmLengthToDetector DOUBLE, dcmTotalLength DOUBLE, "
    "dCollectionFraction DOUBLE, dDeadTime DOUBLE, dDeadTimeBeta DOUBLE, dDeadTimeGainThreshhold DOUBLE, "
    "dDeadTimeGamma DOUBLE, dDeadTimeMaxRatio DOUBLE, dDeadtimeThreshold DOUBLE, dMaxColorCounts0 DOUBLE, "
    "dMaxColorCounts1 DOUBLE, dMaxDeadTimeGain DOUBLE, dMidColorCounts0 DOUBLE, dMidColorCounts1 DOUBLE, "
    "dmmDiameter DOUBLE, dScale DOUBLE, dTimeOffsetFactor0 DOUBLE, dTimeOffsetFactor1 DOUBLE, "
    "dTimeOffsetFactor2 DOUBLE, dTimeOffsetFactor3 DOUBLE, eChannelType INTEGER, eDataSource INTEGER, "
    "eSampleRepeatStatus INTEGER, eSampleSequence INTEGER, eSampleType INTEGER, instrInstallTime INTEGER, "
    "InternalStdAmt DOUBLE, nBufferVialCol INTEGER, nBufferVialRow INTEGER, nBufferVialTrayPos INTEGER, "
    "nCalibLevel INTEGER, nDeviceType INTEGER, nInjectionVialCol INTEGER, nInjectionVialRow INTEGER, "
    "nInjectionVialTrayPos INTEGER, nMaxRepeatNumber INTEGER, nNumbPhysChannels INTEGER, "
    "nPurgeVialCol INTEGER, nPurgeVialRow INTEGER, nPurgeVialTrayPos INTEGER, nRepeatNumber INTEGER, "
    "nRetryNumber INTEGER, nRuns INTEGER, nSampleNumber INTEGER, SampleAmount DOUBLE, "
    "SampleDataDevice INTEGER, sBufferLotNumber CHAR(50), sBufferPartNumber CHAR(50), sBufferType CHAR(50), "
    "ScaleFactor DOUBLE, sGelLotNumber CHAR(50), sGelPartNumber CHAR(50), sGelType CHAR(50), "
    "strInstrumentID CHAR(128), strMethodName CHAR(128), strRunLogID CHAR(255), "
    "strSampleTableResultName CHAR(128), szCapillaryID CHAR(50), szCapillaryLotNumber CHAR(50), "
    "szCapillaryPartNumber CHAR(50), szCapillaryType CHAR(50), szFirmwareVersion CHAR(50), "
    "szInstrumentSerialNumber CHAR(50), szOperatorName CHAR(50), szVXDVersion CHAR(50), "
    "tCapNumberOfHoursUsed INTEGER, tGelInstallDate DATETIME, tGelNumberOfHoursUsed INTEGER, "
    "tMethodModifyTime INTEGER,  PRIMARY KEY (nIdfObHeader))"
    ;

const char* const clearedInsertText =
    "INSERT INTO tblSampleData (nIdfObHeader, bSampleTableRun, capInstallTime, dcmLengthToDetector, "
    "dcmTotalLength, dCollectionFraction, dDeadTime, dDeadTimeBeta, dDeadTimeGainThreshhold, dDeadTimeGamma, "
    "dDeadTimeMaxRatio, dDeadtimeThreshold, dMaxColorCounts0, dMaxColorCounts1, dMaxDeadTimeGain, "
    "dMidColorCounts0, dMidColorCounts1, dmmDiameter, dScale, dTimeOffsetFactor0, dTimeOffsetFactor1, "
    "dTimeOffsetFactor2, dTimeOffsetFactor3, eChannelType, eDataSource, eSampleRepeatStatus, "
    "eSampleSequence, eSampleType, instrInstallTime, InternalStdAmt, nBufferVialCol, nBufferVialRow, "
    "nBufferVialTrayPos, nCalibLevel, nDeviceType, nInjectionVialCol, nInjectionVialRow, "
    "nInjectionVialTrayPos, nMaxRepeatNumber, nNumbPhysChannels, nPurgeVialCol, nPurgeVialRow, "
    "nPurgeVialTrayPos, nRepeatNumber, nRetryNumber, nRuns, nSampleNumber, SampleAmount, SampleDataDevice, "
    "sBufferLotNumber, sBufferPartNumber, sBufferType, ScaleFactor, sGelLotNumber, sGelPartNumber, sGelType, "
    "strInstrumentID, strMethodName, strRunLogID, strSampleTableResultName, szCapillaryID, "
    "szCapillaryLotNumber, szCapillaryPartNumber, szCapillaryType, szFirmwareVersion, "
    "szInstrumentSerialNumber, szOperatorName, szVXDVersion, tCapNumberOfHoursUsed, tGelInstallDate, "
    "tGelNumberOfHoursUsed, tMethodModifyTime) VALUES (17, 0, 0, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0, "
    "0.0000000000000000e+00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0000000000000000e+00, 0, "
    "' ', ' ', ' ', 0.0000000000000000e+00, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
    "' ', ' ', 0, {ts '12-1-1980 12:00:00'}, 0, 0)"
    ;

// The current layout that takes this one's place in new databases.
const char* const currentCreateText =
    "CREATE TABLE tblSampleData (nIdfObHeader INTEGER, blobChannelAssignment INTEGER, "
    "blobChanVector INTEGER, blobSampleDataLog INTEGER, blobUserProperties INTEGER, "
    "bSampleTableRun SMALLINT, capInstallTime INTEGER, dateDataCollected DATETIME, "
    "dcmLengthToDetector DOUBLE, dcmTotalLength DOUBLE, dCollectionFraction DOUBLE, dDeadTime DOUBLE, "
    "dDeadTimeBeta DOUBLE, dDeadTimeGainThreshhold DOUBLE, dDeadTimeGamma DOUBLE, dDeadTimeMaxRatio DOUBLE, "
    "dDeadtimeThreshold DOUBLE, dMaxColorCounts0 DOUBLE, dMaxColorCounts1 DOUBLE, dMaxDeadTimeGain DOUBLE, "
    "dMidColorCounts0 DOUBLE, dMidColorCounts1 DOUBLE, dmmDiameter DOUBLE, dScale DOUBLE, "
    "dTimeOffsetFactor0 DOUBLE, dTimeOffsetFactor1 DOUBLE, dTimeOffsetFactor2 DOUBLE, "
    "dTimeOffsetFactor3 DOUBLE, eChannelType INTEGER, eDataSource INTEGER, eSampleRepeatStatus INTEGER, "
    "eSampleSequence INTEGER, eSampleType INTEGER, instrInstallTime INTEGER, InternalStdAmt DOUBLE, "
    "nBufferVialCol INTEGER, nBufferVialRow INTEGER, nBufferVialTrayPos INTEGER, nCalibLevel INTEGER, "
    "nDeviceType INTEGER, nInjectionVialCol INTEGER, nInjectionVialRow INTEGER, "
    "nInjectionVialTrayPos INTEGER, nMaxRepeatNumber INTEGER, nNumbPhysChannels INTEGER, "
    "nPurgeVialCol INTEGER, nPurgeVialRow INTEGER, nPurgeVialTrayPos INTEGER, nRepeatNumber INTEGER, "
    "nRetryNumber INTEGER, nRuns INTEGER, nSampleNumber INTEGER, SampleAmount DOUBLE, "
    "SampleDataDevice INTEGER, sBufferLotNumber CHAR(50), sBufferPartNumber CHAR(50), sBufferType CHAR(50), "
    "ScaleFactor DOUBLE, sGelLotNumber CHAR(50), sGelPartNumber CHAR(50), sGelType CHAR(50), "
    "strInstrumentID CHAR(128), strMethodName CHAR(128), strRunLogID CHAR(255), "
    "strSampleTableResultName CHAR(128), szCapillaryID CHAR(50), szCapillaryLotNumber CHAR(50), "
    "szCapillaryPartNumber CHAR(50), szCapillaryType CHAR(50), szFirmwareVersion CHAR(50), "
    "szInstrumentSerialNumber CHAR(50), szOperatorName CHAR(50), szVXDVersion CHAR(50), "
    "tCapNumberOfHoursUsed INTEGER, tGelInstallDate DATETIME, tGelNumberOfHoursUsed INTEGER, "
    "tMethodModifyTime INTEGER,  PRIMARY KEY (nIdfObHeader))"
    ;

const char* const currentClearedInsertText =
    "INSERT INTO tblSampleData (nIdfObHeader, bSampleTableRun, capInstallTime, dateDataCollected, "
    "dcmLengthToDetector, dcmTotalLength, dCollectionFraction, dDeadTime, dDeadTimeBeta, "
    "dDeadTimeGainThreshhold, dDeadTimeGamma, dDeadTimeMaxRatio, dDeadtimeThreshold, dMaxColorCounts0, "
    "dMaxColorCounts1, dMaxDeadTimeGain, dMidColorCounts0, dMidColorCounts1, dmmDiameter, dScale, "
    "dTimeOffsetFactor0, dTimeOffsetFactor1, dTimeOffsetFactor2, dTimeOffsetFactor3, eChannelType, "
    "eDataSource, eSampleRepeatStatus, eSampleSequence, eSampleType, instrInstallTime, InternalStdAmt, "
    "nBufferVialCol, nBufferVialRow, nBufferVialTrayPos, nCalibLevel, nDeviceType, nInjectionVialCol, "
    "nInjectionVialRow, nInjectionVialTrayPos, nMaxRepeatNumber, nNumbPhysChannels, nPurgeVialCol, "
    "nPurgeVialRow, nPurgeVialTrayPos, nRepeatNumber, nRetryNumber, nRuns, nSampleNumber, SampleAmount, "
    "SampleDataDevice, sBufferLotNumber, sBufferPartNumber, sBufferType, ScaleFactor, sGelLotNumber, "
    "sGelPartNumber, sGelType, strInstrumentID, strMethodName, strRunLogID, strSampleTableResultName, "
    "szCapillaryID, szCapillaryLotNumber, szCapillaryPartNumber, szCapillaryType, szFirmwareVersion, "
    "szInstrumentSerialNumber, szOperatorName, szVXDVersion, tCapNumberOfHoursUsed, tGelInstallDate, "
    "tGelNumberOfHoursUsed, tMethodModifyTime) VALUES (17, 0, 0, {ts '12-1-1980 12:00:00'}, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, "
    "0, 0, 0, 0, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    "0.0000000000000000e+00, 0, ' ', ' ', ' ', 0.0000000000000000e+00, ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
    "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, {ts '12-1-1980 12:00:00'}, 0, 0)"
    ;

TEST(SampleDataV2Test, CreateTableHasTheBlobsRightAfterTheKeyAndTheHoursUsed)
{
    dbtest::RecordingConnection literal;
    SampleDataV2 table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    EXPECT_EQ(table.CreateTable(1024, 1024), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(),
              (std::vector<std::string>{createText,
                                        std::string(createText) + " STORAGE(INITIAL 1024K NEXT 1024K PCTINCREASE 0)"}));
}

TEST(SampleDataV2Test, AnInsertNamesNoBlobAndEndsWithTheHoursAndTimes)
{
    dbtest::RecordingConnection literal;
    SampleDataV2 table(literal.Connection());
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), std::vector<std::string>{clearedInsertText});
}

TEST(SampleDataV2Test, TheCurrentLayoutAddsTheCollectionDate)
{
    dbtest::RecordingConnection literal;
    SampleData table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), (std::vector<std::string>{currentCreateText, currentClearedInsertText}));
}

TEST(SampleDataV2Test, ItRegistersWithTheCurrentSchemaAfterTheOtherLayouts)
{
    const auto registrations = dbtest::RegistrationsOf<SampleDataV2>();
    const auto current = dbtest::RegistrationsOf<SampleData>();
    const auto oldest = dbtest::RegistrationsOf<SampleDataV1>();
    ASSERT_EQ(registrations.size(), 1u);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(oldest.size(), 1u);
    EXPECT_EQ(registrations[0].schema, "tablestore");
    EXPECT_GT(registrations[0].index, current[0].index);
    EXPECT_GT(registrations[0].index, oldest[0].index);
}

TEST(SampleDataV2Test, TextsAreCutToTheWidthsOfThisLayout)
{
    dbtest::RecordingConnection literal;
    SampleDataV2 table(literal.Connection());
    seqtest::ExpectTextsCutToTheirWidths<SampleDataV2>(
        table, {{&SampleDataV2::SetsBufferLotNumber, &SampleDataV2::GetsBufferLotNumber, 50},
                {&SampleDataV2::SetstrInstrumentID, &SampleDataV2::GetstrInstrumentID, 128},
                {&SampleDataV2::SetstrMethodName, &SampleDataV2::GetstrMethodName, 128},
                {&SampleDataV2::SetstrRunLogID, &SampleDataV2::GetstrRunLogID, 255},
                {&SampleDataV2::SetstrSampleTableResultName, &SampleDataV2::GetstrSampleTableResultName, 128}});
}

TEST(SampleDataV2Test, TheRecordHoldsTheBlobsBeforeTheOtherColumns)
{
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV2> table(literal.Connection());
    seqtest::FillRow(table, {42}, 3);
    EXPECT_EQ(dbtest::Serialized(table, 0),
              seqtest::ExpectedRecord(table, seqtest::ColumnNames<SampleDataV2>({{72, 75}, {1, 71}})));
    EXPECT_EQ(dbtest::Serialized(table, 1),
              seqtest::ExpectedRecord(table, seqtest::ColumnNames<SampleDataV2>({{0, 0}, {72, 75}, {1, 71}})));
}

TEST(SampleDataV2Test, ClearRowLeavesTheBlobsAlone)
{
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV2> table(literal.Connection());
    seqtest::FillRow(table, {42}, 3);
    const std::vector<BYTE> log = seqtest::PatternBytes(10, 3);
    table.SetblobSampleDataLog(log.data(), 10);
    table.ClearRow();
    EXPECT_EQ(table.GetnIdfObHeader(), 0);
    EXPECT_EQ(table.GettGelNumberOfHoursUsed(), 0);
    EXPECT_EQ(table.GetdScale(), 0.0);
    EXPECT_STREQ(table.GetstrRunLogID(), " ");
    const tagTIMESTAMP_STRUCT gel = table.GettGelInstallDate();
    EXPECT_EQ(std::memcmp(&gel, &SampleDataV2::m_clearedDate, sizeof gel), 0);
    std::vector<BYTE> kept(static_cast<std::size_t>(table.GetblobSampleDataLogLength()));
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(table.GetblobSampleDataLog(kept.data()), DBERR_SUCCESS);
    EXPECT_EQ(kept, log);
}

// A self-describing row of one layout read by the other: columns meet by name and type.
TEST(SampleDataV2Test, SelfDescribingRowsCrossBetweenTheOlderLayouts)
{
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV2> newer(literal.Connection());
    seqtest::FillRow(newer, {42}, 6);
    newer.SetstrInstrumentID(std::string(100, 'i').c_str());
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        ASSERT_TRUE(newer.SerializeSchemaDescription(archive));
        ASSERT_EQ(newer.SchemaConformingSerialize(archive), DBERR_SUCCESS);
    }
    std::vector<BYTE> image = file.Detach();

    StatementProbe<SampleDataV1> older(literal.Connection());
    {
        platform::MemFile input(image);
        platform::Archive archive(input, platform::Archive::load);
        ASSERT_TRUE(older.SerializeSchemaDescription(archive));
        ASSERT_EQ(older.SchemaConformingSerialize(archive), DBERR_SUCCESS);
        EXPECT_EQ(archive.GetBytesRemaining(), 0u); // the hours-used values were read and dropped
    }
    EXPECT_EQ(std::string(older.GetstrInstrumentID()), std::string(50, 'i')); // this layout's width
    EXPECT_EQ(seqtest::DifferingSharedColumns(older, newer), std::vector<std::string>{"strInstrumentID"});

    // Back again: the columns the older layout lacks keep their cleared values.
    platform::MemFile back;
    {
        platform::Archive archive(back, platform::Archive::store);
        ASSERT_TRUE(older.SerializeSchemaDescription(archive));
        ASSERT_EQ(older.SchemaConformingSerialize(archive), DBERR_SUCCESS);
    }
    image = back.Detach();
    StatementProbe<SampleDataV2> reread(literal.Connection());
    platform::MemFile input(image);
    platform::Archive archive(input, platform::Archive::load);
    ASSERT_TRUE(reread.SerializeSchemaDescription(archive));
    ASSERT_EQ(reread.SchemaConformingSerialize(archive), DBERR_SUCCESS);
    EXPECT_EQ(reread.GettCapNumberOfHoursUsed(), 0);
    EXPECT_EQ(reread.GettGelNumberOfHoursUsed(), 0);
    EXPECT_EQ(seqtest::DifferingSharedColumns(reread, older), std::vector<std::string>{});
}

class SampleDataV2EngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(SampleDataV2EngineTest, ANewDatabaseEndsWithTheCurrentLayout)
{
    ASSERT_EQ(CreateSchemaTables(*connection_, "tablestore"), DBERR_SUCCESS);
    const std::vector<std::string> columns = seqtest::EngineColumns(*connection_, "tblSampleData");
    EXPECT_EQ(columns.size(), 77u);
    EXPECT_NE(std::find_if(columns.begin(), columns.end(),
                           [](const std::string& name) { return strcasecmp(name.c_str(), "dateDataCollected") == 0; }),
              columns.end());
}

// The largest blob of a sample data row is its log; 8 MiB stands for a long run's log.
TEST_P(SampleDataV2EngineTest, SeveralMegabytesOfLogComeBackWithTheOtherBlobs)
{
    auto written = MakeTable<SampleDataV2>();
    seqtest::FillRow(*written, {9}, 2);
    const std::vector<BYTE> log = seqtest::PatternBytes(8u << 20, 77);
    ASSERT_EQ(written->SetblobSampleDataLog(log.data(), static_cast<std::int32_t>(log.size())), DBERR_SUCCESS);
    ASSERT_EQ(written->AddNewRow(), DBERR_SUCCESS);

    StatementProbe<SampleDataV2> read(*connection_);
    ASSERT_EQ(read.GetRow(9), DBERR_SUCCESS);
    ASSERT_EQ(read.GetblobSampleDataLogLength(), static_cast<std::int32_t>(log.size()));
    std::vector<BYTE> back(log.size());
    ASSERT_EQ(read.GetblobSampleDataLog(back.data()), DBERR_SUCCESS);
    EXPECT_TRUE(back == log);
    EXPECT_EQ(seqtest::DifferingSharedColumns(read, *written), std::vector<std::string>{});
}

// What restoring an object archive of format version 2 does: the record, read without its key
// onto the new key, goes into the current 77-column table.
TEST_P(SampleDataV2EngineTest, ARestoredRecordFillsTheCurrentTableButTheCollectionDate)
{
    auto current = MakeTable<SampleData>();
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV2> archived(literal.Connection());
    seqtest::FillRow(archived, {1}, 5);
    const std::vector<BYTE> record = dbtest::Serialized(archived, 0);

    StatementProbe<SampleDataV2> restore(*connection_);
    restore.SetTableName(current->TableName().c_str());
    restore.SetPrimaryKey(17);
    dbtest::LoadSerialized(restore, record, 0);
    ASSERT_EQ(restore.AddNewRow(), DBERR_SUCCESS);

    ASSERT_EQ(current->GetRow(17), DBERR_SUCCESS);
    EXPECT_EQ(seqtest::DifferingSharedColumns(restore, *current), std::vector<std::string>{});
    EXPECT_NE(current->GettGelNumberOfHoursUsed(), 0);
    const tagTIMESTAMP_STRUCT collected = current->GetdateDataCollected();
    EXPECT_EQ(std::memcmp(&collected, &SampleData::m_clearedDate, sizeof collected), 0);
}

ON_EACH_ENGINE(SampleDataV2EngineTest);

} // namespace
