// The sample table row keeps its three option blobs between the key and the two method ids
// (row order), but after them in the column order of schema-conforming archives.
#include "dbase/tablestore/SampleTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

using SampleTableDatabaseTest = dbtest::PrivateDatabaseTest;

const unsigned char Export[] = {0xE1, 0xE2};
const unsigned char Notify[] = {0xA1, 0xA2, 0xA3};
const unsigned char Print[] = {0xB1, 0xB2, 0xB3, 0xB4};

void SetPlate(SampleTable& plate, std::int32_t id)
{
    plate.ClearRow();
    plate.SetPrimaryKey(id);
    plate.SetnIdfShutdownMethod(3002);
    plate.SetnIdfStartupMethod(3001);
}

TEST(SampleTableArchiveTest, BlobsStandBetweenTheKeyAndTheMethodIds)
{
    dbtest::RecordingConnection db;
    SampleTable plate(db.Connection());
    SetPlate(plate, 14);
    // Three empty blobs: 20 bytes without the key.
    EXPECT_EQ(dbtest::Serialized(plate, 0), dbtest::ArchiveBytes().Long(0).Long(0).Long(0).Long(3002).Long(3001).Bytes());

    ASSERT_EQ(plate.SetblobExportOptions(Export, sizeof Export), DBERR_SUCCESS);
    ASSERT_EQ(plate.SetblobNotifyOptions(Notify, sizeof Notify), DBERR_SUCCESS);
    ASSERT_EQ(plate.SetblobPrintOptions(Print, sizeof Print), DBERR_SUCCESS);
    const std::vector<BYTE> record = dbtest::ArchiveBytes()
                                         .Long(14)
                                         .Long(2).Hex("E1 E2")
                                         .Long(3).Hex("A1 A2 A3")
                                         .Long(4).Hex("B1 B2 B3 B4")
                                         .Long(3002)
                                         .Long(3001)
                                         .Bytes();
    EXPECT_EQ(dbtest::Serialized(plate, 1), record);
    EXPECT_EQ(dbtest::SchemaConforming(plate), dbtest::ArchiveBytes()
                                                    .Long(14)
                                                    .Long(3002)
                                                    .Long(3001)
                                                    .Long(2).Hex("E1 E2")
                                                    .Long(3).Hex("A1 A2 A3")
                                                    .Long(4).Hex("B1 B2 B3 B4")
                                                    .Bytes());

    SampleTable loaded(db.Connection());
    dbtest::LoadSerialized(loaded, record, 1);
    EXPECT_EQ(loaded.GetnIdfObHeader(), 14);
    EXPECT_EQ(loaded.GetnIdfShutdownMethod(), 3002);
    EXPECT_EQ(loaded.GetblobNotifyOptionsLength(), 3);
    std::vector<unsigned char> print(4);
    EXPECT_EQ(loaded.GetblobPrintOptions(print.data()), DBERR_SUCCESS);
    EXPECT_EQ(print, std::vector<unsigned char>(std::begin(Print), std::end(Print)));
}

TEST_P(SampleTableDatabaseTest, BlobBlocksComeBeforeTheMethodIdLines)
{
    DbConnection& other = OtherDatabase();
    ASSERT_TRUE(other.IsOpen());
    DbConnection* mine = connection_.get();
    DbConnection* theirs = &other;
    SampleTable myPlates(*mine);
    SampleTable theirPlates(*theirs);
    ASSERT_EQ(myPlates.CreateTable(0, 0), DBERR_SUCCESS);
    ASSERT_EQ(theirPlates.CreateTable(0, 0), DBERR_SUCCESS);
    SetPlate(myPlates, 14);
    ASSERT_EQ(myPlates.SetblobExportOptions(Export, sizeof Export), DBERR_SUCCESS);
    ASSERT_EQ(myPlates.SetblobPrintOptions(Print, sizeof Print), DBERR_SUCCESS);
    ASSERT_EQ(myPlates.AddNewRow(), DBERR_SUCCESS);
    SetPlate(theirPlates, 14);
    theirPlates.SetnIdfStartupMethod(0); // the start-up method was deleted there
    const unsigned char otherPrint[] = {0xB1, 0x00, 0xB3, 0x00, 0xB5};
    ASSERT_EQ(theirPlates.SetblobExportOptions(Export, sizeof Export), DBERR_SUCCESS);
    ASSERT_EQ(theirPlates.SetblobPrintOptions(otherPrint, sizeof otherPrint), DBERR_SUCCESS);
    ASSERT_EQ(theirPlates.AddNewRow(), DBERR_SUCCESS);

    EXPECT_EQ(dbtest::ComparisonReport(myPlates, *theirs),
              "********* SampleTable *********\n"
              "Row 14 --------------------------------\n"
              "blobExportOptions sizes same.\n"
              "Differing bytes (offsets):\n"
              "blobNotifyOptions sizes same.\n"
              "Differing bytes (offsets):\n"
              "blobPrintOptions sizes differ 4, 5.\n"
              "Differing bytes (offsets):1 3 \n"
              "nIdfStartupMethod: 3001, 0\n");
    EXPECT_TRUE(reporter_.errors.empty());
}

ON_EACH_ENGINE(SampleTableDatabaseTest);

} // namespace
