// The trace row keeps its blob second in its archive record (row order), but last in
// schema-conforming archives (column order).
#include "dbase/tablestore/OgramData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectTableTestSupport.h"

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
    objtest::RecordingConnection db;
    OgramData trace(db.Connection());
    SetTrace(trace);
    ASSERT_EQ(trace.SetblobRawData(Image, sizeof Image), DBERR_SUCCESS);

    objtest::Bytes columns;
    columns.Text("DebugFull:3").Long(2).Long((5 << 16) | 9902).Long(1).Double(0.5).Double(0.5).Double(2.0);
    const std::vector<BYTE> blob = objtest::Bytes().Long(3).Hex("01 02 03").Get();

    std::vector<BYTE> record = objtest::Bytes().Long(10001).Get();
    record.insert(record.end(), blob.begin(), blob.end());
    record.insert(record.end(), columns.Get().begin(), columns.Get().end());
    EXPECT_EQ(objtest::Serialized(trace, 1), record);
    EXPECT_EQ(objtest::Serialized(trace, 0), std::vector<BYTE>(record.begin() + 4, record.end()));

    std::vector<BYTE> conforming = objtest::Bytes().Long(10001).Get();
    conforming.insert(conforming.end(), columns.Get().begin(), columns.Get().end());
    conforming.insert(conforming.end(), blob.begin(), blob.end());
    EXPECT_EQ(objtest::SchemaConforming(trace), conforming);
}

TEST(OgramDataArchiveTest, ACompressionTypeKeepsAtMost255Characters)
{
    objtest::RecordingConnection db;
    OgramData trace(db.Connection());
    const std::string whole(255, 'L');
    trace.SetcompressionType(whole.c_str());
    EXPECT_EQ(std::string(trace.GetcompressionType()), whole);
    trace.SetcompressionType((whole + "Z").c_str());
    EXPECT_EQ(std::string(trace.GetcompressionType()), whole);
}

} // namespace
