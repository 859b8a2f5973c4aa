#include "platform/base/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "platform/base/Roots.h"
#include "platform/base/TempFile.h"

namespace platform {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(const std::function<void(Archive&)>& write)
{
    MemFile file;
    Archive archive(file, Archive::store);
    write(archive);
    archive.Close();
    return file.Detach();
}

// Loads from a file that holds exactly the given bytes, so that a read past them is a read past
// the end of the heap block (the sanitizer build reports it).
void Load(const Bytes& bytes, const std::function<void(Archive&)>& read)
{
    auto exact = std::make_unique<BYTE[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    MemFile file;
    file.AttachReadOnly(exact.get(), bytes.size());
    Archive archive(file, Archive::load);
    read(archive);
}

ArchiveException::Cause LoadFailure(const Bytes& bytes, const std::function<void(Archive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (const ArchiveException& error) {
        return error.GetCause();
    }
    return ArchiveException::none;
}

TEST(Archive, NumbersAreLittleEndianInTheirStoredWidths)
{
    const Bytes bytes = Stored([](Archive& archive) {
        archive << BYTE{0x12} << 'A' << std::int16_t{-3} << WORD{0x3456} << LONG{-2} << DWORD{0x89ABCDEFu}
                << BOOL{TRUE} << std::int64_t{-5} << std::uint64_t{0x0102030405060708u} << 1.5f << -2.0 << true
                << false;
    });
    const Bytes expected = {0x12, 'A', 0xFD, 0xFF, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,
                            0x01, 0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07,
                            0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0xC0, 0x01, 0x00};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](Archive& archive) {
        BYTE byte = 0;
        char character = 0;
        std::int16_t shortValue = 0;
        WORD word = 0;
        LONG longValue = 0;
        DWORD dword = 0;
        BOOL flag = FALSE;
        std::int64_t signed64 = 0;
        std::uint64_t unsigned64 = 0;
        float single = 0;
        double real = 0;
        bool yes = false;
        bool no = true;
        archive >> byte >> character >> shortValue >> word >> longValue >> dword >> flag >> signed64 >> unsigned64
            >> single >> real >> yes >> no;
        EXPECT_EQ(byte, 0x12);
        EXPECT_EQ(character, 'A');
        EXPECT_EQ(shortValue, -3);
        EXPECT_EQ(word, 0x3456);
        EXPECT_EQ(longValue, -2);
        EXPECT_EQ(dword, 0x89ABCDEFu);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(signed64, -5);
        EXPECT_EQ(unsigned64, 0x0102030405060708u);
        EXPECT_EQ(single, 1.5f);
        EXPECT_EQ(real, -2.0);
        EXPECT_TRUE(yes);
        EXPECT_FALSE(no);
    });
}

TEST(Archive, StringLengthPrefixHasOneThreeOrSevenBytes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        for (std::size_t index = 0; index < text.size(); index += 97) {
            text[index] = static_cast<char>('a' + index % 26);
        }
        const Bytes bytes = Stored([&](Archive& archive) { archive << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
        EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size()), bytes.end()), text);
        Load(bytes, [&](Archive& archive) {
            std::string back = "old";
            archive >> back;
            EXPECT_EQ(back, text);
            EXPECT_EQ(archive.GetBytesRemaining(), 0u);
        });
    }
}

TEST(Archive, CountPrefixHasTwoOrSixBytes)
{
    struct Case {
        DWORD count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Stored([&](Archive& archive) { archive.WriteCount(c.count); }), c.bytes);
        Load(c.bytes, [&](Archive& archive) { EXPECT_EQ(archive.ReadCount(), c.count); });
    }
}

TEST(Archive, WideStringFormArrivesAsUtf8)
{
    // 0xFF 0xFFFE marks UTF-16 text; the length that follows counts UTF-16 units.
    Load({0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE4, 0x00, 0xAC, 0x20}, [](Archive& archive) {
        std::string text;
        archive >> text;
        EXPECT_EQ(text, "A\xC3\xA4\xE2\x82\xAC");
    });

    Bytes longForm = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}; // 300 units
    for (int unit = 0; unit < 300; ++unit) {
        longForm.push_back('z');
        longForm.push_back(0x00);
    }
    longForm.push_back(0x07); // the next value behind the string
    Load(longForm, [](Archive& archive) {
        std::string text;
        BYTE next = 0;
        archive >> text >> next;
        EXPECT_EQ(text, std::string(300, 'z'));
        EXPECT_EQ(next, 0x07);
    });
}

TEST(Archive, ReadingPastTheEndRaisesEndOfFile)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(Archive&)> read;
    };
    const auto readString = [](Archive& archive) {
        std::string text;
        archive >> text;
    };
    const Case cases[] = {
        {"empty, a byte", {}, [](Archive& archive) { BYTE value; archive >> value; }},
        {"dword from three bytes", {1, 2, 3}, [](Archive& archive) { DWORD value; archive >> value; }},
        {"double from seven bytes", {1, 2, 3, 4, 5, 6, 7}, [](Archive& archive) { double value; archive >> value; }},
        {"string shorter than its length", {5, 'a', 'b', 'c', 'd'}, readString},
        {"string length cut in its word", {0xFF, 0x10}, readString},
        {"wide string cut in a unit", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, readString},
        {"lying 32-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, readString},
        {"lying 64-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, readString},
        {"lying wide length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, readString},
        {"count from one byte", {0x01}, [](Archive& archive) { archive.ReadCount(); }},
        {"long count cut short", {0xFF, 0xFF, 0x01, 0x00}, [](Archive& archive) { archive.ReadCount(); }},
        {"raw read stops, then a number", {1, 2}, [](Archive& archive) {
             BYTE two[2];
             EXPECT_EQ(archive.Read(two, 2), 2u);
             WORD value;
             archive >> value;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.bytes, c.read), ArchiveException::endOfFile);
    }
}

TEST(Archive, EndOfFileOfMemoryDataNamesAnUnnamedFile)
{
    try {
        Load({1}, [](Archive& archive) { WORD value; archive >> value; });
        FAIL() << "no exception";
    } catch (const ArchiveException& error) {
        EXPECT_STREQ(error.what(), "An attempt was made to access an unnamed file past its end.");
    }
}

TEST(Archive, UsingTheWrongDirectionIsRefused)
{
    MemFile file;
    Archive storing(file, Archive::store);
    BYTE value = 0;
    try {
        storing >> value;
        FAIL() << "read from a storing archive";
    } catch (const ArchiveException& error) {
        EXPECT_EQ(error.GetCause(), ArchiveException::writeOnly);
    }
    storing.Close();

    MemFile data(Bytes{1, 2, 3});
    Archive loading(data, Archive::load);
    try {
        loading << value;
        FAIL() << "write to a loading archive";
    } catch (const ArchiveException& error) {
        EXPECT_EQ(error.GetCause(), ArchiveException::readOnly);
    }
}

TEST(Archive, FlushWhileLoadingPutsTheFileWhereTheArchiveStands)
{
    MemFile file(Bytes(10, 0x11));
    Archive archive(file, Archive::load);
    DWORD value = 0;
    archive >> value;
    EXPECT_EQ(archive.GetPosition(), 4u);
    EXPECT_EQ(archive.GetBytesRemaining(), 6u);
    archive.Flush();
    EXPECT_EQ(file.GetPosition(), 4u);
    // A loader may skip a run of bytes through the file and go on reading.
    file.Seek(2, FileBase::current);
    WORD next = 0;
    archive >> next;
    EXPECT_EQ(next, 0x1111);
    EXPECT_EQ(archive.GetBytesRemaining(), 2u);
}

TEST(Archive, SmallBufferOverDiskFileKeepsEverything)
{
    TempFolder folder(WritableRoot().string(), "archive-");
    const std::string path = folder.PathOf("values.bin");
    std::string block(1000, '\0');
    for (std::size_t index = 0; index < block.size(); ++index) {
        block[index] = static_cast<char>(index * 7);
    }
    {
        File file(path, File::modeCreate | File::modeWrite);
        Archive archive(file, Archive::store, 64); // every kind of value crosses a buffer edge
        for (int round = 0; round < 50; ++round) {
            archive << static_cast<LONG>(round) << std::string(static_cast<std::size_t>(round) * 13, 'r') << 0.25 * round;
            archive.WriteCount(static_cast<DWORD>(round) * 3000u);
        }
        archive.Write(block.data(), block.size());
        archive.WriteString("line one\r\nline two");
        // The archive's destructor flushes.
    }
    File file(path, File::modeRead);
    Archive archive(file, Archive::load, 64);
    for (int round = 0; round < 50; ++round) {
        LONG number = -1;
        std::string text;
        double real = 0;
        archive >> number >> text >> real;
        ASSERT_EQ(number, round);
        ASSERT_EQ(text, std::string(static_cast<std::size_t>(round) * 13, 'r'));
        ASSERT_EQ(real, 0.25 * round);
        ASSERT_EQ(archive.ReadCount(), static_cast<DWORD>(round) * 3000u);
    }
    std::string back(block.size(), ' ');
    EXPECT_EQ(archive.Read(back.data(), back.size()), back.size());
    EXPECT_EQ(back, block);
    std::string line;
    EXPECT_TRUE(archive.ReadString(line));
    EXPECT_EQ(line, "line one");
    EXPECT_TRUE(archive.ReadString(line));
    EXPECT_EQ(line, "line two");
    EXPECT_FALSE(archive.ReadString(line));
}

TEST(Archive, ReadStringSplitsAtEachKindOfLineBreak)
{
    MemFile file(Bytes{'a', '\r', '\n', 'b', '\n', '\n', 'c', '\r', 'd'});
    Archive archive(file, Archive::load);
    std::vector<std::string> lines;
    std::string line;
    while (archive.ReadString(line)) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c", "d"}));
}

TEST(Archive, NoFlushOnDeleteDropsBufferedData)
{
    MemFile file;
    {
        Archive archive(file, Archive::store | Archive::bNoFlushOnDelete);
        archive << DWORD{1};
    }
    EXPECT_EQ(file.GetLength(), 0u);
    {
        Archive archive(file, Archive::store);
        archive << DWORD{1};
    }
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(ArchiveException, EndOfFileTextNamesTheFile)
{
    EXPECT_STREQ(ArchiveException(ArchiveException::endOfFile, "run.dat").what(),
                 "An attempt was made to access run.dat past its end.");
}

} // namespace
} // namespace platform
