#include "dbase/tablestore/FragmentAnalysisResult.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"

namespace {

using fragtest::FragEngineTest;

std::vector<unsigned char> Pattern(std::size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 31 + seed) % 251);
    return bytes;
}

class FragmentAnalysisResultTest : public fragtest::TableTest<FragmentAnalysisResult> {
protected:
    // The workstation's study results, as far as the study check reads them.
    void MakeStudyResults()
    {
        ASSERT_TRUE(RunSql("CREATE TABLE StudyResult (StudyResultID INTEGER PRIMARY KEY, StudyID INTEGER, "
                           "ResultID INTEGER)"));
    }

    void StoreResult(std::int32_t id)
    {
        table_->ClearRow();
        table_->SetPrimaryKey(id);
        table_->SetnVersion(3);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
};

TEST_P(FragmentAnalysisResultTest, StudyCheckLeavesItsRowOpenUntilEndFetch)
{
    MakeStudyResults();
    StoreResult(42);
    StoreResult(43);
    ASSERT_TRUE(RunSql("INSERT INTO StudyResult VALUES (1, 100, 42)"));
    ASSERT_TRUE(RunSql("INSERT INTO StudyResult VALUES (2, 101, 42)"));

    EXPECT_EQ(table_->GetStudyNames(42), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetRow(42), DBERR_BUSY);
    EXPECT_EQ(table_->GetStudyNames(42), DBERR_BUSY);
    EXPECT_EQ(table_->EndFetch(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetRow(42), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnVersion(), 3);

    // A result in no study leaves the object free at once.
    EXPECT_EQ(table_->GetStudyNames(43), DBERR_NO_MORE_ROWS);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    EXPECT_EQ(table_->GetRow(43), DBERR_SUCCESS);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(FragmentAnalysisResultTest, StudyCheckWithoutStudyTablesFailsAndFreesTheObject)
{
    EXPECT_EQ(table_->GetStudyNames(42), DBERR_QUERY_FAILED);
    EXPECT_TRUE(table_->Statement() == SQL_NULL_HSTMT);
    StoreResult(42);
    EXPECT_EQ(table_->GetRow(42), DBERR_SUCCESS);
}

TEST_P(FragmentAnalysisResultTest, StudyCheckWaitsForAnOpenFetch)
{
    MakeStudyResults();
    StoreResult(1);
    StoreResult(2);
    ASSERT_EQ(table_->GetAllRows(1), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetStudyNames(1), DBERR_BUSY);
    EXPECT_EQ(table_->GetNextRow(), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetnIdfObHeader(), 2);
}

TEST_P(FragmentAnalysisResultTest, BlobsOfNoOrOneByteReadBackEmpty)
{
    const std::vector<unsigned char> log = Pattern(1000, 7);
    const unsigned char one = 0x5A;
    table_->ClearRow();
    table_->SetPrimaryKey(10);
    ASSERT_EQ(table_->SetblobLogFile(log.data(), std::int32_t(log.size())), DBERR_SUCCESS);
    ASSERT_EQ(table_->SetblobParamsUsed(nullptr, 0), DBERR_SUCCESS);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    table_->SetPrimaryKey(11);
    ASSERT_EQ(table_->SetblobParamsUsed(&one, 1), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetblobParamsUsedLength(), 0);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);

    FragmentAnalysisResult reader(*connection_);
    ASSERT_EQ(reader.GetRow(10), DBERR_SUCCESS);
    ASSERT_EQ(reader.GetblobLogFileLength(), 1000);
    std::vector<unsigned char> read(1000);
    EXPECT_EQ(reader.GetblobLogFile(read.data()), DBERR_SUCCESS);
    EXPECT_EQ(read, log);
    EXPECT_EQ(reader.GetblobParamsUsedLength(), 0);
    unsigned char untouched = 0xEE;
    EXPECT_EQ(reader.GetblobParamsUsed(&untouched), DBERR_NO_MORE_ROWS);
    EXPECT_EQ(untouched, 0xEE);
    ASSERT_EQ(reader.GetRow(11), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetblobParamsUsedLength(), 0);

    // With both blobs excluded the figures are read and the held bytes stay.
    reader.Exclude(FRAGMENTANALYSISRESULT_blobLogFile);
    reader.Exclude(FRAGMENTANALYSISRESULT_blobParamsUsed);
    const std::vector<unsigned char> held = Pattern(20, 3);
    ASSERT_EQ(reader.SetblobLogFile(held.data(), 20), DBERR_SUCCESS);
    ASSERT_EQ(reader.GetRow(10), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetblobLogFileLength(), 20);
}

ON_EACH_ENGINE(FragmentAnalysisResultTest);

} // namespace
