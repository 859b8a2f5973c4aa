// The trace row keeps its blob second in its archive record (row order), but last in
// schema-conforming archives (column order).
#include "dbase/tablestore/OgramData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

const unsigned char Image[] = {0x01, 0x02, 0x03};

void SetTrace(OgramData& trace)
{
    trace.ClearRow();
    trace.SetPrimaryKey(10001);
    trace.SetcompressionType("DebugFull:3");
    trace.SetnChannel(2);
    trace.SetnRawDataType((5 << 16) | 9902); // scale factor 4, raw data
    trace.SetnTotalDataPoints(1);
    trace.SetRunStartTime(0.5);
    trace.SetRunStopTime(0.5);
    trace.SetSamplingRate(2.0);
}

TEST(OgramDataArchiveTest, RecordHasTheBlobSecondAndSchemaConformingFormLast)
{
    dbtest::RecordingConnection db;
    OgramData trace(db.Connection());
    SetTrace(trace);
    ASSERT_EQ(trace.SetblobRawData(Image, sizeof Image), DBERR_SUCCESS);

    dbtest::ArchiveBytes columns;
    columns.Text("DebugFull:3").Long(2).Long((5 << 16) | 9902).Long(1).Double(0.5).Double(0.5).Double(2.0);
    const std::vector<BYTE> blob = dbtest::ArchiveBytes().Long(3).Hex("01 02 03").Bytes();

    std::vector<BYTE> record = dbtest::ArchiveBytes().Long(10001).Bytes();
    record.insert(record.end(), blob.begin(), blob.end());
    record.insert(record.end(), columns.Bytes().begin(), columns.Bytes().end());
    EXPECT_EQ(dbtest::Serialized(trace, 1), record);
    EXPECT_EQ(dbtest::Serialized(trace, 0), std::vector<BYTE>(record.begin() + 4, record.end()));

    std::vector<BYTE> conforming = dbtest::ArchiveBytes().Long(10001).Bytes();
    conforming.insert(conforming.end(), columns.Bytes().begin(), columns.Bytes().end());
    conforming.insert(conforming.end(), blob.begin(), blob.end());
    EXPECT_EQ(dbtest::SchemaConforming(trace), conforming);
}

TEST(OgramDataArchiveTest, ACompressionTypeKeepsAtMost255Characters)
{
    dbtest::RecordingConnection db;
    OgramData trace(db.Connection());
    const std::string whole(255, 'L');
    trace.SetcompressionType(whole.c_str());
    EXPECT_EQ(std::string(trace.GetcompressionType()), whole);
    trace.SetcompressionType((whole + "Z").c_str());
    EXPECT_EQ(std::string(trace.GetcompressionType()), whole);
}

} // namespace
