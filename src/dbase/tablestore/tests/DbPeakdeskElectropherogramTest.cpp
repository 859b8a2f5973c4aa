#include "dbase/tablestore/DbPeakdeskElectropherogram.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"

namespace {

using fragtest::FragEngineTest;

// Dye traces as the fragment object model lays them out: a format word 1, the points of each
// channel, one word per channel.
std::vector<unsigned char> Traces(int channels, int points)
{
    std::vector<std::int32_t> words = {1};
    for (int channel = 0; channel < channels; ++channel)
        for (int point = 0; point < points; ++point)
            words.push_back((point * 7 + channel * 1000) % 65536 - 30000);
    for (int channel = 0; channel < channels; ++channel)
        words.push_back(channel);
    std::vector<unsigned char> bytes(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + std::size_t(b)] = static_cast<unsigned char>(std::uint32_t(words[i]) >> (8 * b));
    return bytes;
}

std::vector<unsigned char> Blob(DbPeakdeskElectropherogram& table)
{
    std::vector<unsigned char> bytes(std::size_t(table.GetblobRawDataLength()));
    if (!bytes.empty()) {
        EXPECT_EQ(table.GetblobRawData(bytes.data()), DBERR_SUCCESS);
    }
    return bytes;
}

TEST(DbPeakdeskElectropherogramArchiveTest, RowWithAHundredBlobBytesTakesTheirSizeAndTheNumbers)
{
    dbtest::RecordingConnection recording;
    DbPeakdeskElectropherogram source(recording.Connection());
    const std::vector<unsigned char> bytes = Traces(1, 23); // 25 words: 100 bytes
    ASSERT_EQ(bytes.size(), 100u);
    source.SetPrimaryKey(42);
    source.SetfAverageBaseWidth(12.5f);
    source.SetnChannel(1);
    source.SetnTotalDataPoints(23);
    ASSERT_EQ(source.SetblobRawData(bytes.data(), 100), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::Serialized(source, 0).size(), 132u);
    EXPECT_EQ(dbtest::Serialized(source, 1).size(), 136u);

    DbPeakdeskElectropherogram target(recording.Connection());
    target.SetPrimaryKey(7);
    dbtest::LoadSerialized(target, dbtest::Serialized(source, 0), 0);
    EXPECT_EQ(target.GetnIdfObHeader(), 7);
    EXPECT_EQ(target.GetfAverageBaseWidth(), 12.5f);
    EXPECT_EQ(target.GetnTotalDataPoints(), 23);
    EXPECT_EQ(Blob(target), bytes);
    dbtest::LoadSerialized(target, dbtest::Serialized(source, 1), 1);
    EXPECT_EQ(target.GetnIdfObHeader(), 42);

    // A copy holds bytes of its own.
    DbPeakdeskElectropherogram copy(recording.Connection());
    copy.DuplicateRowData(source);
    const std::vector<unsigned char> other = Traces(2, 10);
    ASSERT_EQ(source.SetblobRawData(other.data(), std::int32_t(other.size())), DBERR_SUCCESS);
    EXPECT_EQ(Blob(copy), bytes);
}

class DbPeakdeskElectropherogramTest : public fragtest::TableTest<DbPeakdeskElectropherogram> {
protected:
    void Store(std::int32_t id, const std::vector<unsigned char>& traces)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(id);
        table_->SetnChannel(4);
        table_->SetnTotalDataPoints(3000);
        table_->SetnDetectedDyes(0x0B);
        ASSERT_EQ(table_->SetblobRawData(traces.data(), std::int32_t(traces.size())), DBERR_SUCCESS);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(DbPeakdeskElectropherogramTest, FourChannelsOfThreeThousandPointsComeBackByteForByte)
{
    const std::vector<unsigned char> traces = Traces(4, 3000);
    ASSERT_EQ(traces.size(), 48020u);
    Store(42, traces);
    DbPeakdeskElectropherogram reader(*connection_);
    ASSERT_EQ(reader.GetRow(42), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetblobRawDataLength(), 48020);
    EXPECT_EQ(Blob(reader), traces);
    EXPECT_EQ(reader.GetnDetectedDyes(), 0x0B);

    // Without the blob only the numbers are read; the held bytes stay.
    const std::vector<unsigned char> held = Traces(1, 3);
    ASSERT_EQ(reader.SetblobRawData(held.data(), std::int32_t(held.size())), DBERR_SUCCESS);
    reader.Exclude(DBPEAKDESKELECTROPHEROGRAM_blobRawData);
    ASSERT_EQ(reader.GetRow(42), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetnTotalDataPoints(), 3000);
    EXPECT_EQ(Blob(reader), held);
}

TEST_P(DbPeakdeskElectropherogramTest, DeletingAResultsRowsTakesTheirBlobs)
{
    Store(42, Traces(4, 10));
    Store(43, Traces(4, 11));
    table_->ClearFilter();
    table_->SetnIdfObHeader(42);
    ASSERT_EQ(table_->DeleteSubsetRows(), DBERR_SUCCESS);
    EXPECT_EQ(Rows("SELECT nIdfObHeader FROM tblPeakdeskElectropherogram"), std::vector<std::string>{"43"});
    DbPeakdeskElectropherogram reader(*connection_);
    ASSERT_EQ(reader.GetRow(43), DBERR_SUCCESS);
    EXPECT_EQ(Blob(reader), Traces(4, 11));
}

TEST_P(DbPeakdeskElectropherogramTest, EqualRowsCompareWithAnEmptyOffsetList)
{
    Store(5, Traces(2, 5));
    auto other = ConnectOther();
    DbPeakdeskElectropherogram theirs(*other);
    Create(theirs, other.get());
    ASSERT_EQ(table_->GetRow(5), DBERR_SUCCESS);
    theirs.DuplicateRowData(*table_);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    table_->SetPrimaryKey(6);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    const std::string report = dbtest::ComparisonReport(*table_, *other);
    EXPECT_NE(report.find("Row 5 --------------------------------\nblobRawData sizes same.\nDiffering bytes (offsets):\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Row 6 --------------------------------\ntblPeakdeskElectropherogram(6) Row Not Exist.\n"),
              std::string::npos)
        << report;
    // The title and nothing but the lines of those two rows.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << report;
}

ON_EACH_ENGINE(DbPeakdeskElectropherogramTest);

} // namespace
