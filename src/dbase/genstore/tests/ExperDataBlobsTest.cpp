// The tables whose only column that is not a blob is their key (an experiment's raw data, an
// analysis result's bulky data): an update writes the blobs alone, and the include flags decide
// which blobs are read and written.
#include "dbase/genstore/AnalysisResultsBlobs.h"
#include "dbase/genstore/ExperDataBlobs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LabDatabase.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using dbtest::Lines;
using dbtest::StatementProbe;

std::vector<unsigned char> Bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> bytes;
    for (int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

std::vector<unsigned char> RawData(ExperDataBlobs& blobs)
{
    std::vector<unsigned char> bytes(std::size_t(blobs.GetRaw_And_CVT_DataBlobLength()));
    if (!bytes.empty()) {
        EXPECT_EQ(blobs.GetRaw_And_CVT_DataBlob(bytes.data()), DBERR_SUCCESS);
    }
    return bytes;
}

std::vector<unsigned char> LaserData(ExperDataBlobs& blobs)
{
    std::vector<unsigned char> bytes(std::size_t(blobs.GetLaserAlignmentDataBlobLength()));
    if (!bytes.empty()) {
        EXPECT_EQ(blobs.GetLaserAlignmentDataBlob(bytes.data()), DBERR_SUCCESS);
    }
    return bytes;
}

TEST(ExperDataBlobsStatementsTest, OnlyTheKeyIsSelectedInsertedAndFiltered)
{
    dbtest::RecordingConnection db;
    StatementProbe<ExperDataBlobs> blobs(db.Connection());
    EXPECT_EQ(blobs.UpdateFlag(), 0);
    blobs.SetPrimaryKey(5);
    EXPECT_EQ(blobs.ColumnsText(), "ExperNo");
    EXPECT_EQ(blobs.RowValuesText(), "(5)");
    EXPECT_EQ(blobs.WherePrimaryKeyText(), " WHERE ExperNo = 5");
    EXPECT_EQ(blobs.UpdateClauseText(0), "");
    EXPECT_EQ(blobs.UpdateClauseText(1), "ExperNo = 5");
    EXPECT_EQ(blobs.WhereSubsetText(), " WHERE ExperNo = 5");
    blobs.CreateTable(0, 0);
    EXPECT_EQ(db.LastStatement(), "CREATE TABLE ExperDataBlobs (ExperNo INTEGER, LaserAlignmentDataBlob INTEGER, "
                                  "Raw_And_CVT_DataBlob INTEGER,  PRIMARY KEY (ExperNo))");

    // With room for one column the queues keep nothing.
    StatementProbe<ExperDataBlobs> other(db.Connection());
    blobs.ClearFilter();
    blobs.OrderBy(EXPERDATABLOBS_ExperNo);
    blobs.ExternalSubset(EXPERDATABLOBS_ExperNo, &other);
    EXPECT_EQ(blobs.OrderByText(), "");
    EXPECT_EQ(blobs.WhereSubsetText(), "");

    StatementProbe<AnalysisResultsBlobs> results(db.Connection());
    EXPECT_EQ(results.UpdateFlag(), 0);
    EXPECT_EQ(results.ColumnsText(), "AnalysisResultNo");
}

class ExperDataBlobsTest : public labtest::LabDatabaseTest {};

TEST_P(ExperDataBlobsTest, AnUpdateRewritesTheBlobsAndKeepsTheRow)
{
    ExperDataBlobs blobs(*connection_);
    ASSERT_EQ(blobs.CreateTable(0, 0), DBERR_SUCCESS);
    EXPECT_EQ(CreateTableStatement(blobs),
              std::string("CREATE TABLE ExperDataBlobs (ExperNo INTEGER, LaserAlignmentDataBlob ") +
                  (OnPostgres() ? "BYTEA, Raw_And_CVT_DataBlob BYTEA" : "BLOB, Raw_And_CVT_DataBlob BLOB") +
                  ",  PRIMARY KEY (ExperNo))");

    const auto raw = Bytes({0x00, 0x10, 0xFF, 0x00, 0x7E});
    const auto laser = Bytes({0xAA, 0x00, 0x55});
    EXPECT_NE(blobs.GetRow(5), DBERR_SUCCESS);
    blobs.SetPrimaryKey(5);
    ASSERT_EQ(blobs.SetRaw_And_CVT_DataBlob(raw.data(), std::int32_t(raw.size())), DBERR_SUCCESS);
    ASSERT_EQ(blobs.SetLaserAlignmentDataBlob(laser.data(), std::int32_t(laser.size())), DBERR_SUCCESS);
    ASSERT_EQ(blobs.AddNewRow(), DBERR_SUCCESS);

    // Saved again with one blob changed: the other comes back from the read and is kept.
    ExperDataBlobs again(*connection_);
    ASSERT_EQ(again.GetRow(5), DBERR_SUCCESS);
    const auto newer = Bytes({0x01, 0x02, 0x03, 0x04});
    ASSERT_EQ(again.SetRaw_And_CVT_DataBlob(newer.data(), std::int32_t(newer.size())), DBERR_SUCCESS);
    ASSERT_EQ(again.UpdateRow(), DBERR_SUCCESS);

    ExperDataBlobs reader(*connection_);
    ASSERT_EQ(reader.GetRow(5), DBERR_SUCCESS);
    EXPECT_EQ(RawData(reader), newer);
    EXPECT_EQ(LaserData(reader), laser);

    // Setting the key and updating a subset changes no key: nothing but blobs is ever updated.
    ExperDataBlobs filter(*connection_);
    filter.SetExperNo(5);
    ExperDataBlobs renumber(*connection_);
    renumber.SetExperNo(9);
    EXPECT_EQ(renumber.UpdateSubsetRows(filter), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow(5), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow(9), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(ExperDataBlobsTest, ABlobOfOneByteIsEmptyAndAnExcludedBlobKeepsWhatItHeld)
{
    ExperDataBlobs blobs(*connection_);
    ASSERT_EQ(blobs.CreateTable(0, 0), DBERR_SUCCESS);
    const auto one = Bytes({0x42});
    const auto raw = Bytes({9, 8, 7});
    blobs.SetPrimaryKey(1);
    ASSERT_EQ(blobs.SetLaserAlignmentDataBlob(one.data(), 1), DBERR_SUCCESS);
    ASSERT_EQ(blobs.SetRaw_And_CVT_DataBlob(raw.data(), 3), DBERR_SUCCESS);
    ASSERT_EQ(blobs.AddNewRow(), DBERR_SUCCESS);

    ExperDataBlobs reader(*connection_);
    ASSERT_EQ(reader.GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetLaserAlignmentDataBlobLength(), 0);
    unsigned char untouched = 0x5A;
    EXPECT_EQ(reader.GetLaserAlignmentDataBlob(&untouched), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(untouched, 0x5A);

    // A row that is not there: 1, the key cleared, the blobs as they were.
    EXPECT_EQ(reader.GetRow(2), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(reader.GetExperNo(), 0);
    EXPECT_EQ(RawData(reader), raw);

    const auto mine = Bytes({1, 1, 1, 1});
    ExperDataBlobs excluding(*connection_);
    ASSERT_EQ(excluding.SetRaw_And_CVT_DataBlob(mine.data(), 4), DBERR_SUCCESS);
    excluding.Exclude(EXPERDATABLOBS_Raw_And_CVT_DataBlob);
    ASSERT_EQ(excluding.GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(RawData(excluding), mine);
    // Nor is it written.
    ASSERT_EQ(excluding.UpdateRow(), DBERR_SUCCESS);
    ASSERT_EQ(reader.GetRow(1), DBERR_SUCCESS);
    EXPECT_EQ(RawData(reader), raw);
    EXPECT_TRUE(reporter_.errors.empty()) << reporter_.errors.front().Text();
}

TEST_P(ExperDataBlobsTest, OnlyTheIncludedBlobsOfAResultAreReadAndWithoutTheKeyNothingIs)
{
    AnalysisResultsBlobs blobs(*connection_);
    ASSERT_EQ(blobs.CreateTable(0, 0), DBERR_SUCCESS);
    const auto locations = Bytes({0x10, 0, 0, 0, 0x20, 0, 0, 0});
    const auto duder = Bytes({0xC0, 0xDE});
    blobs.SetPrimaryKey(7);
    ASSERT_EQ(blobs.SetRefinedBaseLocationsBlob(locations.data(), 8), DBERR_SUCCESS);
    ASSERT_EQ(blobs.SetProcessedDuderBlob(duder.data(), 2), DBERR_SUCCESS);
    ASSERT_EQ(blobs.AddNewRow(), DBERR_SUCCESS);

    AnalysisResultsBlobs reader(*connection_);
    ASSERT_EQ(reader.GetRow(7), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRefinedBaseLocationsBlobLength(), 8);
    EXPECT_EQ(reader.GetProcessedDuderBlobLength(), 2);
    EXPECT_EQ(reader.GetChan1DespikeBlobLength(), 0);
    EXPECT_EQ(reader.GetResolutionBlobLength(), 0);

    AnalysisResultsBlobs partial(*connection_);
    partial.ExcludeAll();
    partial.Include(ANALYSISRESULTSBLOBS_AnalysisResultNo);
    partial.Include(ANALYSISRESULTSBLOBS_ProcessedDuderBlob);
    ASSERT_EQ(partial.GetRow(7), DBERR_SUCCESS);
    EXPECT_EQ(partial.GetProcessedDuderBlobLength(), 2);
    EXPECT_EQ(partial.GetRefinedBaseLocationsBlobLength(), 0);

    partial.Exclude(ANALYSISRESULTSBLOBS_AnalysisResultNo);
    EXPECT_EQ(partial.GetRow(7), DBERR_QUERY_FAILED) << "a SELECT of no column";

    // Deleting the row takes its blobs with it.
    ASSERT_EQ(reader.DeleteRow(), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetRow(7), DBERR_NO_MORE_ROWS);
}

TEST_P(ExperDataBlobsTest, EveryBlobOfARowPresentOnBothSidesIsReported)
{
    const auto raw = Bytes({1, 2, 3, 4});
    const auto changed = Bytes({1, 9, 3});
    for (DbConnection* connection : {connection_.get(), other_}) {
        ExperDataBlobs blobs(*connection);
        ASSERT_EQ(blobs.CreateTable(0, 0), DBERR_SUCCESS);
        blobs.SetPrimaryKey(3);
        const auto& bytes = connection == connection_.get() ? raw : changed;
        ASSERT_EQ(blobs.SetRaw_And_CVT_DataBlob(bytes.data(), std::int32_t(bytes.size())), DBERR_SUCCESS);
        ASSERT_EQ(blobs.AddNewRow(), DBERR_SUCCESS);
    }
    ExperDataBlobs mine(*connection_);
    EXPECT_EQ(Lines(dbtest::ComparisonReport(mine, *other_)),
              (std::vector<std::string>{"********* ExperDataBlobs *********",
                                        "Row 3 --------------------------------",
                                        "LaserAlignmentDataBlob sizes same.",
                                        "Differing bytes (offsets):",
                                        "Raw_And_CVT_DataBlob sizes differ 4, 3.",
                                        "Differing bytes (offsets):1 "}));
}

ON_EACH_ENGINE(ExperDataBlobsTest);

} // namespace
