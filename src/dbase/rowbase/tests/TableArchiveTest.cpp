// The archive forms of column values and whole tables (BaseTable::SerializeColumn and
// SerializeAllRows).
#include <cstring>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

std::vector<BYTE> Stored(TestTable& table, void* value, DBDATATYPE type, int capacity)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        table.SerializeColumn(archive, value, type, capacity);
    }
    return file.Detach();
}

using TableArchiveTest = EngineTest;

TEST_P(TableArchiveTest, ColumnValuesHaveTheirByteForms)
{
    std::string text300(300, 'x'), text254(254, 'y');
    std::vector<BYTE> bytes = Stored(*table_, text300.data(), DBTYPE_TEXT, 301);
    ASSERT_EQ(bytes.size(), 303u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 3), (std::vector<BYTE>{255, 0x2C, 0x01}));
    bytes = Stored(*table_, text254.data(), DBTYPE_TEXT, 255);
    ASSERT_EQ(bytes.size(), 255u);
    EXPECT_EQ(bytes[0], 254);

    tagTIMESTAMP_STRUCT when = {1998, 7, 4, 9, 5, 0, 17};
    EXPECT_EQ(Stored(*table_, &when, DBTYPE_DATETIME, 0),
              (std::vector<BYTE>{0xCE, 0x07, 7, 0, 4, 0, 9, 0, 5, 0, 0, 0, 17, 0, 0, 0}));

    BlobColumn blob(nullptr, nullptr, "noname");
    const unsigned char one = 1;
    blob.SetData(&one, 1);
    EXPECT_EQ(Stored(*table_, &blob, DBTYPE_BLOB, 0), (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST_P(TableArchiveTest, ALongStoredTextIsCutToItsFieldAtACharacterBoundary)
{
    std::string stored = "ab\xC3\xA4zzz";
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        archive << std::string_view(stored);
    }
    file.SeekToBegin();
    platform::Archive archive(file, platform::Archive::load);
    char field[4];
    std::memset(field, 'Q', sizeof field);
    table_->SerializeColumn(archive, field, DBTYPE_TEXT, sizeof field);
    EXPECT_STREQ(field, "ab"); // the two-byte character does not fit before the terminator
}

TEST_P(TableArchiveTest, ATableArchiveRestoresEveryRow)
{
    const unsigned char bytes[] = {5, 6, 7, 8};
    for (std::int32_t id = 1; id <= 3; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        table_->SetstrNote(("row " + std::to_string(id)).c_str());
        table_->SetblobData(bytes, id + 1);
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        ASSERT_EQ(table_->SerializeAllRows(archive), DBERR_SUCCESS);
    }
    std::vector<BYTE> image = file.Detach();

    ASSERT_EQ(table_->DeleteAllRows(), DBERR_SUCCESS);
    table_->ClearRow();
    table_->Row().nIdTest = 42; // replaced by the archive's rows
    ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);

    platform::MemFile source(image);
    platform::Archive archive(source, platform::Archive::load);
    ASSERT_EQ(table_->SerializeAllRows(archive), DBERR_SUCCESS);
    std::vector<std::string> notes;
    std::vector<std::int32_t> lengths;
    for (DBERR r = table_->GetAllRows(1); r == DBERR_SUCCESS; r = table_->GetNextRow()) {
        notes.push_back(table_->Row().strNote);
        std::int32_t length = 0;
        table_->Row().blobData.GetData(length);
        lengths.push_back(length);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"row 1", "row 2", "row 3"}));
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{2, 3, 4}));
}

TEST_P(TableArchiveTest, ADamagedArchiveLeavesTheTableAsItWas)
{
    for (std::int32_t id = 1; id <= 2; ++id) {
        table_->ClearRow();
        table_->Row().nIdTest = id;
        ASSERT_EQ(table_->AddNewRow(), DBERR_SUCCESS);
    }
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        ASSERT_EQ(table_->SerializeAllRows(archive), DBERR_SUCCESS);
    }
    std::vector<BYTE> image = file.Detach();
    image.resize(image.size() - 10); // the second row is cut short

    platform::MemFile source(image);
    platform::Archive archive(source, platform::Archive::load);
    EXPECT_THROW(table_->SerializeAllRows(archive), platform::ArchiveException);
    int rows = 0;
    for (DBERR r = table_->GetAllRows(0); r == DBERR_SUCCESS; r = table_->GetNextRow())
        ++rows;
    EXPECT_EQ(rows, 2);

    // An archive of no rows empties the table.
    platform::MemFile empty(std::vector<BYTE>{0, 0, 0, 0});
    platform::Archive none(empty, platform::Archive::load);
    EXPECT_EQ(table_->SerializeAllRows(none), DBERR_SUCCESS);
    EXPECT_EQ(table_->GetAllRows(0), DBERR_NO_MORE_ROWS);
}

TEST_P(TableArchiveTest, AStoredSchemaWithOtherColumnsLoadsIntoTheScratchValues)
{
    // An older layout: the key, a column that no longer exists and strNote as a long.
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        archive << std::string_view(tableName_) << std::int32_t(3);
        archive << std::string_view("nIdTest") << std::int32_t(DBTYPE_LONG);
        archive << std::string_view("strGone") << std::int32_t(DBTYPE_TEXT);
        archive << std::string_view("strNote") << std::int32_t(DBTYPE_LONG);
        archive << std::int32_t(77) << std::string_view("dropped") << std::int32_t(5);
    }
    file.SeekToBegin();
    platform::Archive archive(file, platform::Archive::load);
    ASSERT_TRUE(table_->SerializeSchemaDescription(archive));
    ASSERT_EQ(table_->SchemaConformingSerialize(archive), DBERR_SUCCESS);
    EXPECT_EQ(table_->Row().nIdTest, 77);
    EXPECT_STREQ(table_->Row().strNote, " "); // kept its cleared value
}

ON_EACH_ENGINE(TableArchiveTest);

} // namespace
