// The 74-column layout of the sample data table, in which object archives of format version 1
// hold the sample data record; restoring such an archive inserts the record into the current
// table.
#include "dbase/tablestore/SampleDataV1.h"

#include <cstring>

#include <gtest/gtest.h>

#include "SeqTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RegisteredTables.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/rowbase/tests/Timestamp.h"
#include "dbase/tablestore/SampleData.h"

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
    "strInstrumentID CHAR(50), strMethodName CHAR(50), strRunLogID CHAR(255), "
    "strSampleTableResultName CHAR(64), szCapillaryID CHAR(50), szCapillaryLotNumber CHAR(50), "
    "szCapillaryPartNumber CHAR(50), szCapillaryType CHAR(50), szFirmwareVersion CHAR(50), "
    "szInstrumentSerialNumber CHAR(50), szOperatorName CHAR(50), szVXDVersion CHAR(50), "
    "tGelInstallDate DATETIME, tMethodModifyTime INTEGER,  PRIMARY KEY (nIdfObHeader))"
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
    "szInstrumentSerialNumber, szOperatorName, szVXDVersion, tGelInstallDate, tMethodModifyTime) VALUES (17, "
    "0, 0, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, "
    "0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0.0000000000000000e+00, 0, 0, "
    "0, 0, 0, 0, 0.0000000000000000e+00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    "0.0000000000000000e+00, 0, ' ', ' ', ' ', 0.0000000000000000e+00, ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
    "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', {ts '12-1-1980 12:00:00'}, 0)"
    ;

TEST(SampleDataV1Test, CreateTableHasTheBlobsRightAfterTheKey)
{
    dbtest::RecordingConnection literal;
    SampleDataV1 table(literal.Connection());
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    EXPECT_EQ(table.CreateTable(64, 32), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(),
              (std::vector<std::string>{createText,
                                        std::string(createText) + " STORAGE(INITIAL 64K NEXT 32K PCTINCREASE 0)"}));
}

TEST(SampleDataV1Test, AnInsertNamesNoBlobAndEndsWithTheMethodTime)
{
    dbtest::RecordingConnection literal;
    SampleDataV1 table(literal.Connection());
    table.ClearRow();
    table.SetPrimaryKey(17);
    EXPECT_EQ(table.AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(literal.TakeStatements(), std::vector<std::string>{clearedInsertText});
}

TEST(SampleDataV1Test, ItRegistersApartFromTheCurrentSchema)
{
    const auto registrations = dbtest::RegistrationsOf<SampleDataV1>();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].schema, "tablestoreV1");
}

TEST(SampleDataV1Test, TextsAreCutToTheWidthsOfThisLayout)
{
    dbtest::RecordingConnection literal;
    SampleDataV1 table(literal.Connection());
    seqtest::ExpectTextsCutToTheirWidths<SampleDataV1>(
        table, {{&SampleDataV1::SetsBufferLotNumber, &SampleDataV1::GetsBufferLotNumber, 50},
                {&SampleDataV1::SetstrInstrumentID, &SampleDataV1::GetstrInstrumentID, 50},
                {&SampleDataV1::SetstrMethodName, &SampleDataV1::GetstrMethodName, 50},
                {&SampleDataV1::SetstrRunLogID, &SampleDataV1::GetstrRunLogID, 255},
                {&SampleDataV1::SetstrSampleTableResultName, &SampleDataV1::GetstrSampleTableResultName, 64}});
}

TEST(SampleDataV1Test, TheRecordHoldsTheBlobsBeforeTheOtherColumns)
{
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV1> table(literal.Connection());
    seqtest::FillRow(table, {42}, 3);
    const auto record = seqtest::ColumnNames<SampleDataV1>({{70, 73}, {1, 69}});
    EXPECT_EQ(dbtest::Serialized(table, 0), seqtest::ExpectedRecord(table, record));
    auto withKey = seqtest::ColumnNames<SampleDataV1>({{0, 0}});
    withKey.insert(withKey.end(), record.begin(), record.end());
    EXPECT_EQ(dbtest::Serialized(table, 1), seqtest::ExpectedRecord(table, withKey));
}

class SampleDataV1EngineTest : public seqtest::SeqTableEngineTest {};

TEST_P(SampleDataV1EngineTest, TheComparisonReportTellsMissingRowsAndDifferingTimes)
{
    SampleDataV1 mine(*connection_);
    DbConnection& other = OtherDatabase();
    SampleDataV1 theirs(other);
    ASSERT_EQ(mine.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirs.CreateTable(0, 0), DBERR_SUCCESS);
    const struct {
        std::int32_t key;
        tagTIMESTAMP_STRUCT mine;
        tagTIMESTAMP_STRUCT theirs; // year 0: the row is missing there
    } rows[] = {
        {17, dbtest::Time(1999, 3, 4, 5, 6, 7), dbtest::Time(0, 0, 0, 0, 0, 0)},
        {18, dbtest::Time(1999, 3, 4, 5, 6, 7), dbtest::Time(1999, 3, 5, 5, 6, 7)},
        {19, dbtest::Time(1999, 3, 4, 5, 6, 7), dbtest::Time(1999, 3, 4, 5, 6, 8)},
        {20, dbtest::Time(1999, 3, 4, 5, 6, 7), dbtest::Time(1999, 3, 4, 5, 6, 7)},
    };
    for (const auto& row : rows) {
        mine.ClearRow();
        mine.SetPrimaryKey(row.key);
        mine.SettGelInstallDate(row.mine, 0);
        ASSERT_EQ(mine.AddNewRow(), DBERR_SUCCESS);
        if (row.theirs.year == 0)
            continue;
        theirs.ClearRow();
        theirs.SetPrimaryKey(row.key);
        theirs.SettGelInstallDate(row.theirs, 0);
        ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    }
    std::string blobs;
    for (const char* name : {"blobChannelAssignment", "blobChanVector", "blobSampleDataLog", "blobUserProperties"})
        blobs += std::string(name) + " sizes same.\nDiffering bytes (offsets):\n";
    EXPECT_EQ(dbtest::ComparisonReport(mine, other),
              "********* SampleDataV1 *********\n"
              "Row 17 --------------------------------\n"
              "tblSampleData(17) Row Not Exist.\n"
              "Row 18 --------------------------------\n" +
                  blobs + "tGelInstallDate: times differ.\n" + "Row 19 --------------------------------\n" + blobs +
                  "tGelInstallDate: times differ.\n" + "Row 20 --------------------------------\n" + blobs);
}

// What restoring an object archive of format version 1 does: the record, read without its key
// onto the new key, goes into the current 77-column table.
TEST_P(SampleDataV1EngineTest, ARestoredRecordFillsTheCurrentTableButItsNewerColumns)
{
    auto current = MakeTable<SampleData>();
    dbtest::RecordingConnection literal;
    StatementProbe<SampleDataV1> archived(literal.Connection());
    seqtest::FillRow(archived, {1}, 5);
    const std::vector<BYTE> record = dbtest::Serialized(archived, 0);

    StatementProbe<SampleDataV1> restore(*connection_);
    restore.SetTableName(current->TableName().c_str());
    restore.SetPrimaryKey(17);
    dbtest::LoadSerialized(restore, record, 0);
    EXPECT_EQ(restore.GetnIdfObHeader(), 17);
    ASSERT_EQ(restore.AddNewRow(), DBERR_SUCCESS);

    ASSERT_EQ(current->GetRow(17), DBERR_SUCCESS);
    EXPECT_EQ(seqtest::DifferingSharedColumns(restore, *current), std::vector<std::string>{});
    // The columns this layout lacks got no value, which reads as the cleared value.
    const tagTIMESTAMP_STRUCT collected = current->GetdateDataCollected();
    EXPECT_EQ(std::memcmp(&collected, &SampleData::m_clearedDate, sizeof collected), 0);
    EXPECT_EQ(current->GettCapNumberOfHoursUsed(), 0);
    EXPECT_EQ(current->GettGelNumberOfHoursUsed(), 0);
}

ON_EACH_ENGINE(SampleDataV1EngineTest);

} // namespace
