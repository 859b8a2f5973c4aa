#include "dbase/rowbase/BlobColumn.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"

namespace {

std::vector<unsigned char> Pattern(std::size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    std::mt19937 random(seed);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

TEST(BlobColumnTest, OneByteIsStoredButCountsAsNoData)
{
    BlobColumn blob(nullptr, nullptr, "noname");
    const unsigned char one = 7;
    EXPECT_EQ(blob.SetData(&one, 1), DBERR_SUCCESS);
    std::int32_t length = -1;
    blob.GetData(length);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(blob.SetData(&one, -5), DBERR_SUCCESS);
    EXPECT_EQ(blob.GetData(length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST(BlobColumnTest, PoolHandsOutBestFitsAndRefusesASeventeenthBuffer)
{
    BlobColumn blob(nullptr, nullptr, "noname");
    EXPECT_EQ(blob.Alloc(0), nullptr);
    std::vector<unsigned char*> buffers;
    for (int i = 0; i < BlobColumn::PoolSize; ++i) {
        buffers.push_back(blob.Alloc(100 + i));
        ASSERT_NE(buffers.back(), nullptr);
    }
    EXPECT_EQ(blob.Alloc(1), nullptr);
    blob.Free(buffers[5]);
    EXPECT_EQ(blob.Alloc(105), buffers[5]); // the same buffer, no new allocation
    blob.Free(buffers[5]);
    blob.Free(buffers[9]);
    EXPECT_EQ(blob.Alloc(50), buffers[5]); // the smallest that suffices
}

TEST(BlobColumnTest, CopiesOwnTheirBytes)
{
    BlobColumn first(nullptr, nullptr, "blobA");
    const unsigned char bytes[] = {1, 2, 3, 4};
    first.SetData(bytes, 4);
    BlobColumn copy(first);
    BlobColumn assigned(nullptr, nullptr, "blobB");
    assigned = first;
    first.SetData(nullptr, 0);
    std::int32_t length = 0;
    unsigned char* data = copy.GetData(length);
    ASSERT_EQ(length, 4);
    EXPECT_EQ(std::vector<unsigned char>(data, data + 4), std::vector<unsigned char>(bytes, bytes + 4));
    EXPECT_EQ(copy.Name(), "blobA");
    assigned.GetData(length);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(assigned.Name(), "blobB");
}

TEST(BlobColumnTest, TextChunksHaveAHexLetterHeaderAndSixBitGroups)
{
    const unsigned char bytes[] = {0xFF, 0x00};
    char out[300];
    EXPECT_EQ(BlobColumn::EncodeData(bytes, 2, 0, 2 * 4 / 3 + 1, out, 254), 3);
    EXPECT_STREQ(out, "AAAAAAADzk0");
    // A chunk never holds more than its size less the header.
    std::vector<unsigned char> many(300, 0xAB);
    EXPECT_EQ(BlobColumn::EncodeData(many.data(), 300, 10, 401, out, 254), 246);
    EXPECT_EQ(std::string(out, 8), "AAAAAAPG"); // 246 = 0xF6
    EXPECT_EQ(BlobColumn::EncodeData(nullptr, 0, 0, 0, out, 254), 0);
    EXPECT_STREQ(out, "AAAAAAAA");
}

using BlobStorageTest = EngineTest;

TEST_P(BlobStorageTest, FiveMegabytesRoundTripWhileTheFetchIsOpen)
{
    const std::size_t size = 5 * 1024 * 1024;
    for (std::int32_t id = 1; id <= 2; ++id) {
        auto bytes = Pattern(size, unsigned(id));
        table_->ClearRow();
        table_->Row().nIdTest = id;
        ASSERT_EQ(table_->SetblobData(bytes.data(), std::int32_t(size)), DBERR_SUCCESS);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    // Each row's blob is read by a statement of the blob column while the table's fetch is open.
    TestTable reader(*connection_, tableName_.c_str());
    int rows = 0;
    for (DBERR r = reader.GetAllRows(1); r == DBERR_SUCCESS; r = reader.GetNextRow()) {
        ++rows;
        std::int32_t length = 0;
        unsigned char* data = reader.Row().blobData.GetData(length);
        ASSERT_EQ(std::size_t(length), size);
        EXPECT_TRUE(std::vector<unsigned char>(data, data + length) == Pattern(size, unsigned(reader.Row().nIdTest)))
            << "row " << reader.Row().nIdTest;
    }
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(BlobStorageTest, AnEmptiedBlobIsClearedInTheDatabase)
{
    // An emptied note and a blob of one byte (which counts as no data) are both stored as empty.
    const unsigned char bytes[] = {9, 8, 7};
    const unsigned char oneByte[] = {5};
    const struct {
        const unsigned char* data;
        std::int32_t length;
    } emptied[] = {{nullptr, 0}, {oneByte, 1}};
    std::int32_t id = 0;
    for (const auto& blob : emptied) {
        ++id;
        table_->ClearRow();
        table_->Row().nIdTest = id;
        table_->SetblobData(bytes, 3);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
        table_->SetblobData(blob.data, blob.length);
        ASSERT_EQ(table_->UpdateRow(), DBERR_SUCCESS);

        TestTable reader(*connection_, tableName_.c_str());
        ASSERT_EQ(reader.GetRow(id), DBERR_SUCCESS);
        std::int32_t length = -1;
        reader.Row().blobData.GetData(length);
        EXPECT_EQ(length, 0) << "blob of " << blob.length << " bytes";
    }

    // A row written without a blob reads as no data.
    table_->ClearRow();
    table_->Row().nIdTest = 3;
    table_->SetblobData(nullptr, 0);
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    ASSERT_EQ(table_->GetRow(3), DBERR_SUCCESS);
    std::int32_t length = -1;
    table_->Row().blobData.GetData(length);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(reporter_.errors.empty());
}

TEST_P(BlobStorageTest, ARowWhoseBlobCannotBeWrittenIsNotSaved)
{
    // A column too small for the blob's bytes makes the blob's UPDATE fail after the INSERT.
    table_->DropTable();
    ASSERT_TRUE(RunSql("CREATE TABLE " + tableName_ +
                       " (nIdTest INTEGER PRIMARY KEY, bFlag SMALLINT, fSingle REAL, dDouble DOUBLE PRECISION, "
                       "strNote VARCHAR(400), dateWhen TIMESTAMP, blobData " +
                       std::string(OnPostgres() ? "BYTEA" : "BLOB") + " CHECK (length(blobData) < 3))"));
    const unsigned char bytes[] = {1, 2, 3, 4};
    table_->ClearRow();
    table_->Row().nIdTest = 1;
    table_->SetblobData(bytes, 4);
    EXPECT_EQ(table_->AddNewRow(), DBERR_UPDATE_FAILED);
    EXPECT_EQ(reporter_.errors.size(), 1u);
    EXPECT_EQ(table_->GetRow(1), DBERR_NO_MORE_ROWS);
}

ON_EACH_ENGINE(BlobStorageTest);

} // namespace
