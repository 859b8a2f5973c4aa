// The sample data row: its four blobs stand right after the key in the archive record, and the
// collection date filters by range.
#include "dbase/tablestore/SampleData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/ArchiveBytes.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

tagTIMESTAMP_STRUCT Day(int day)
{
    return {2024, 3, std::uint16_t(day), 9, 30, 0, 0};
}

TEST(SampleDataArchiveTest, EmptyBlobsAreFourZeroLengthsRightAfterTheKey)
{
    dbtest::RecordingConnection db;
    SampleData sample(db.Connection());
    sample.ClearRow();
    sample.SetPrimaryKey(10001);
    sample.SetbSampleTableRun(1);
    sample.SetcapInstallTime(1700000000);

    const std::vector<BYTE> record = dbtest::Serialized(sample, 1);
    const std::vector<BYTE> start = dbtest::ArchiveBytes()
                                        .Long(10001)
                                        .Long(0).Long(0).Long(0).Long(0) // the four blobs
                                        .Short(1)                        // bSampleTableRun
                                        .Long(1700000000)                // capInstallTime
                                        .Hex("BC 07 0C 00 01 00 0C 00 00 00 00 00 00 00 00 00") // cleared date
                                        .Bytes();
    ASSERT_GE(record.size(), start.size());
    EXPECT_EQ(std::vector<BYTE>(record.begin(), record.begin() + std::ptrdiff_t(start.size())), start);
    // 53 numbers, 2 dates, 18 one-blank texts after the key and the blobs.
    EXPECT_EQ(record.size(), 4u + 16u + (2 + 28 * 4 + 23 * 8) + 2 * 16 + 18 * 2);

    SampleData loaded(db.Connection());
    const unsigned char stale[] = {9, 9, 9};
    ASSERT_EQ(loaded.SetblobSampleDataLog(stale, sizeof stale), DBERR_SUCCESS);
    dbtest::LoadSerialized(loaded, record, 1);
    EXPECT_EQ(loaded.GetnIdfObHeader(), 10001);
    EXPECT_EQ(loaded.GetcapInstallTime(), 1700000000);
    EXPECT_EQ(loaded.GetblobSampleDataLogLength(), 0);
    EXPECT_EQ(loaded.GetblobChannelAssignmentLength(), 0);
}

using SampleDataDatabaseTest = dbtest::PrivateDatabaseTest;

TEST_P(SampleDataDatabaseTest, CollectionDatesSelectARangeWithBothEnds)
{
    SampleData sample(*connection_);
    ASSERT_EQ(sample.CreateTable(0, 0), DBERR_SUCCESS);
    const std::vector<unsigned char> channels(516, 0x7F);
    for (int day : {1, 2, 3}) {
        sample.ClearRow();
        sample.SetPrimaryKey(10000 + day);
        sample.SetdateDataCollected(Day(day), 0);
        sample.SetstrRunLogID(std::string(300, 'r').c_str());
        ASSERT_EQ(sample.SetblobChannelAssignment(channels.data(), std::int32_t(channels.size())), DBERR_SUCCESS);
        ASSERT_EQ(sample.AddNewRow(), DBERR_SUCCESS);
    }

    SampleData reader(*connection_);
    reader.ClearFilter();
    reader.SetdateDataCollected(Day(1), 0);
    reader.SetdateDataCollected(Day(2), 1);
    EXPECT_EQ(reader.GetdateDataCollected().day, 2); // the buffer holds the end of the range
    reader.OrderBy(SAMPLEDATA_nIdfObHeader);
    std::vector<std::int32_t> found;
    for (DBERR result = reader.GetSubsetRows(); result == DBERR_SUCCESS; result = reader.GetNextRow()) {
        found.push_back(reader.GetnIdfObHeader());
        EXPECT_EQ(std::string(reader.GetstrRunLogID()), std::string(255, 'r'));
        EXPECT_EQ(reader.GetblobChannelAssignmentLength(), 516);
    }
    EXPECT_EQ(found, (std::vector<std::int32_t>{10001, 10002}));
}

// A fetched text cut to its column says so; one that fits, a NULL, a column left out of the
// fetch and a number column do not. PostgreSQL's column is widened to hold the longer text.
TEST_P(SampleDataDatabaseTest, AFetchedTextLongerThanItsColumnIsReportedCut)
{
    SampleData sample(*connection_);
    ASSERT_EQ(sample.CreateTable(0, 0), DBERR_SUCCESS);
    sample.ClearRow();
    sample.SetPrimaryKey(10001);
    ASSERT_EQ(sample.AddNewRow(), DBERR_SUCCESS);
    if (OnPostgres())
        ASSERT_TRUE(
            dbtest::RunSql(*connection_, "ALTER TABLE tblSampleData ALTER COLUMN strMethodName TYPE VARCHAR(300)"));

    struct Case {
        std::string stored;
        bool included;
        bool cut;
    };
    for (const Case& c : {Case{std::string(128, 'm'), true, false}, Case{std::string(129, 'm'), true, true},
                          Case{std::string(129, 'm'), false, false}, Case{std::string(), true, false}}) {
        SCOPED_TRACE(c.stored.size());
        const std::string value = c.stored.empty() ? "NULL" : "'" + c.stored + "'";
        ASSERT_TRUE(dbtest::RunSql(*connection_, "UPDATE tblSampleData SET strMethodName = " + value));
        SampleData reader(*connection_);
        reader.IncludeAll();
        if (!c.included)
            reader.Exclude(SAMPLEDATA_strMethodName);
        ASSERT_EQ(reader.GetRow(10001), DBERR_SUCCESS);
        EXPECT_EQ(reader.TextCut(SAMPLEDATA_strMethodName), c.cut);
        if (c.included)
            EXPECT_EQ(std::string(reader.GetstrMethodName()), c.stored.empty() ? "" : std::string(128, 'm'));
        EXPECT_FALSE(reader.TextCut(SAMPLEDATA_strInstrumentID));
        EXPECT_FALSE(reader.TextCut(SAMPLEDATA_nRuns));
    }
}

ON_EACH_ENGINE(SampleDataDatabaseTest);

} // namespace
