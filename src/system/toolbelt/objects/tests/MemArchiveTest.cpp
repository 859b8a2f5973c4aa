#include "system/toolbelt/objects/MemArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include <zlib.h>

#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"

namespace {

TEST(CMemArchiveTest, CollectsWhatIsWritten)
{
    CMemArchive archive(platform::Archive::store);
    EXPECT_EQ(archive.GetDataSize(), 0u);
    archive << LONG{0x01020304} << std::string_view("abc");
    ASSERT_EQ(archive.GetDataSize(), 8u);
    const BYTE expected[] = {0x04, 0x03, 0x02, 0x01, 0x03, 'a', 'b', 'c'};
    EXPECT_EQ(std::memcmp(archive.GetDataPtr(), expected, sizeof expected), 0);
    std::vector<BYTE> copy;
    EXPECT_EQ(archive.GetData(copy), 8u);
    EXPECT_EQ(copy, std::vector<BYTE>(std::begin(expected), std::end(expected)));
}

TEST(CMemArchiveTest, LoadReportsHowFarItHasRead)
{
    const BYTE bytes[10] = {1, 0, 0, 0, 5, 6, 7, 8, 9, 10};
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes, sizeof bytes);
    LONG value = 0;
    archive >> value;
    EXPECT_EQ(value, 1);
    EXPECT_EQ(archive.GetSizeOfDataRemaining(), 6u);
    EXPECT_EQ(archive.GetDataSize() - archive.GetSizeOfDataRemaining(), 4u);
    EXPECT_EQ(*archive.GetCurrentPointer(), 5);
    // The archive keeps its own copy.
    EXPECT_NE(archive.GetDataPtr(), bytes);
}

TEST(CMemArchiveTest, SetDataOfNothingKeepsTheData)
{
    const BYTE bytes[3] = {1, 2, 3};
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes, 3);
    archive.SetData(bytes, 0);
    EXPECT_EQ(archive.GetDataSize(), 3u);
}

TEST(CMemArchiveTest, ReadingPastTheEndRaisesEndOfFile)
{
    const BYTE bytes[3] = {1, 2, 3};
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes, 3);
    LONG value = 0;
    try {
        archive >> value;
        FAIL() << "read past the end";
    } catch (const platform::ArchiveException& error) {
        EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
    }
}

TEST(CMemArchiveTest, FixedDataCannotGrow)
{
    const BYTE bytes[2] = {0, 0};
    CMemArchive archive(platform::Archive::store);
    archive.SetData(bytes, 2);
    archive << WORD{7};
    archive << WORD{8}; // buffered
    EXPECT_THROW(archive.GetDataSize(), std::bad_alloc);

    BYTE mine[4] = {};
    CMemArchive attached(platform::Archive::store);
    attached.Attach(mine, sizeof mine);
    attached << LONG{0x0A0B0C0D};
    attached.Flush();
    EXPECT_EQ(mine[0], 0x0D);
    EXPECT_EQ(attached.GetDataPtr(), mine);
}

TEST(CMemArchiveTest, EqualityComparesBytesNotModes)
{
    CMemArchive stored(platform::Archive::store);
    stored << LONG{42};
    CMemArchive loaded(platform::Archive::load);
    const BYTE same[4] = {42, 0, 0, 0};
    loaded.SetData(same, 4);
    EXPECT_TRUE(stored == loaded);
    CMemArchive longer(platform::Archive::load);
    const BYTE five[5] = {42, 0, 0, 0, 0};
    longer.SetData(five, 5);
    EXPECT_FALSE(stored == longer);
    EXPECT_TRUE(stored != longer);
}

TEST(CMemArchiveTest, AssignmentCopiesDataAndMode)
{
    CMemArchive stored(platform::Archive::store);
    stored << LONG{42};
    CMemArchive copy(platform::Archive::load);
    copy = stored;
    EXPECT_TRUE(copy.IsStoring());
    EXPECT_TRUE(copy == stored);
    copy.SetMode(platform::Archive::load);
    LONG value = 0;
    copy >> value;
    EXPECT_EQ(value, 42);
}

TEST(CMemArchiveTest, CrcIsTheUninvertedCrc32OfTheData)
{
    CMemArchive archive(platform::Archive::store);
    archive.Write("abc", 3);
    const auto usual = static_cast<DWORD>(crc32(0L, reinterpret_cast<const Bytef*>("abc"), 3));
    EXPECT_EQ(archive.GetCRC(), ~usual);
}

TEST(CSAR_extractTest, AcceptsStringsShorterThanTheBuffer)
{
    struct Case {
        std::size_t length;
        bool fits;
    };
    for (const Case c : {Case{9, true}, Case{10, false}, Case{0, true}}) {
        CMemArchive writer(platform::Archive::store);
        writer << std::string_view(std::string(c.length, 's')) << LONG{7};
        CMemArchive reader(platform::Archive::load);
        reader.SetData(writer.GetDataPtr(), writer.GetDataSize());
        char buffer[10] = "junk";
        CSAR_extract extract(buffer, sizeof buffer);
        if (c.fits) {
            LONG after = 0;
            extract.Extract(reader) >> after;
            EXPECT_EQ(std::string(buffer), std::string(c.length, 's'));
            EXPECT_EQ(after, 7);
        } else {
            try {
                extract.Extract(reader);
                ADD_FAILURE() << "accepted " << c.length << " characters";
            } catch (const YxeException& error) {
                EXPECT_STREQ(error.what(), "Bad string length in CSAR_extract(CArchive &)");
            }
            YxErr.Flush();
            EXPECT_STREQ(buffer, "");
        }
    }
}

} // namespace
