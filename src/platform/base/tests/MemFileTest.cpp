#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/base/FileException.h"

namespace platform {
namespace {

using Bytes = std::vector<BYTE>;

std::string ReadAll(MemFile& file)
{
    file.SeekToBegin();
    std::string text(static_cast<std::size_t>(file.GetLength()) + 10, '?');
    text.resize(file.Read(text.data(), text.size()));
    return text;
}

TEST(MemFile, GrowsAndReadsBackWhatWasWritten)
{
    MemFile file;
    file.Write("hello", 5);
    file.Write(" world", 6);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    char none = 0;
    EXPECT_EQ(file.Read(&none, 1), 0u);
    EXPECT_EQ(ReadAll(file), "hello world");
}

TEST(MemFile, SeeksFromEachOrigin)
{
    MemFile file(Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    EXPECT_EQ(file.Seek(3, FileBase::begin), 3u);
    EXPECT_EQ(file.Seek(2, FileBase::current), 5u);
    EXPECT_EQ(file.Seek(-1, FileBase::end), 9u);
    char digit = 0;
    EXPECT_EQ(file.Read(&digit, 1), 1u);
    EXPECT_EQ(digit, '9');
    try {
        file.Seek(-11, FileBase::end);
        FAIL() << "seek before the start";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 10u);
}

TEST(MemFile, WritingBeyondTheEndFillsTheGapWithZeros)
{
    MemFile file(Bytes{'a'});
    file.Seek(3, FileBase::begin);
    file.Write("b", 1);
    EXPECT_EQ(ReadAll(file), std::string("a\0\0b", 4));
}

TEST(MemFile, SetLengthCutsAndExtends)
{
    MemFile file(Bytes{'a', 'b', 'c', 'd'});
    file.SeekToEnd();
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2u);
    file.SetLength(3);
    EXPECT_EQ(ReadAll(file), std::string("ab\0", 3));
}

TEST(MemFile, AttachedBlockIsWrittenInPlaceAndNeverGrows)
{
    BYTE block[4] = {'w', 'x', 'y', 'z'};
    MemFile file;
    file.Attach(block, sizeof block);
    file.Seek(1, FileBase::begin);
    file.Write("XY", 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "wXYz");
    EXPECT_THROW(file.Write("123", 3), std::bad_alloc);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "wXYz");
    EXPECT_EQ(file.GetLength(), 4u);

    const Bytes copy = file.Detach();
    EXPECT_EQ(copy, (Bytes{'w', 'X', 'Y', 'z'}));
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("own", 3); // after Detach the file has a growable block of its own again
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "wXYz");
}

TEST(MemFile, ReadOnlyBlockRefusesWrites)
{
    const BYTE block[2] = {1, 2};
    MemFile file;
    file.AttachReadOnly(block, sizeof block);
    try {
        file.Write("x", 1);
        FAIL() << "write into a read-only block";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::accessDenied);
    }
    BYTE both[2] = {};
    EXPECT_EQ(file.Read(both, 2), 2u);
    EXPECT_EQ(both[1], 2);
}

TEST(MemFile, DetachHandsOutTheBytesAndStartsEmpty)
{
    MemFile file;
    file.Write("abc", 3);
    EXPECT_EQ(file.Detach(), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
}

} // namespace
} // namespace platform
