#include "system/toolbelt/output/OwnedMemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/Archive.h"

namespace {

std::unique_ptr<BYTE[]> Block(const std::string& bytes)
{
    auto block = std::make_unique<BYTE[]>(bytes.size());
    std::memcpy(block.get(), bytes.data(), bytes.size());
    return block;
}

std::string ReadAll(platform::FileBase& file)
{
    file.SeekToBegin();
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    EXPECT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    return bytes;
}

TEST(OwnedMemFileTest, FixedBlockIsTheDataInPlace)
{
    COwnedMemFile file;
    std::unique_ptr<BYTE[]> block = Block("abcdef");
    const BYTE* address = block.get();
    file.Attach(std::move(block), 6, 0);
    EXPECT_EQ(file.GetBuffer(), address);
    EXPECT_EQ(ReadAll(file), "abcdef");
    file.Seek(2, platform::FileBase::begin);
    file.Write("XY", 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetBuffer()), 6), "abXYef");
    // A fixed block cannot grow; nothing is written.
    file.SeekToEnd();
    EXPECT_THROW(file.Write("z", 1), std::bad_alloc);
    EXPECT_EQ(file.GetLength(), 6u);
}

// A growable attachment starts empty, as the block is only room to write into.
TEST(OwnedMemFileTest, GrowableBlockStartsEmptyAndGrows)
{
    COwnedMemFile file;
    file.Attach(Block("old!"), 4, 64);
    EXPECT_EQ(file.GetLength(), 0u);
    const std::string text(100, 'q');
    file.Write(text.data(), text.size());
    EXPECT_EQ(ReadAll(file), text);
}

TEST(OwnedMemFileTest, ArchiveReadsAnAttachedBlock)
{
    COwnedMemFile source;
    {
        platform::Archive out(source, platform::Archive::store);
        out << std::int32_t{410} << std::string_view("text");
        out.Close();
    }
    std::vector<BYTE> bytes = source.Detach();
    auto block = std::make_unique<BYTE[]>(bytes.size());
    std::memcpy(block.get(), bytes.data(), bytes.size());

    COwnedMemFile file;
    file.Attach(std::move(block), static_cast<UINT>(bytes.size()), 0);
    platform::Archive in(file, platform::Archive::load);
    std::int32_t version = 0;
    std::string text;
    in >> version >> text;
    EXPECT_EQ(version, 410);
    EXPECT_EQ(text, "text");
}

// Each block is freed exactly once whichever way the file lets go of it (the sanitizer build
// reports a leak or a second free).
TEST(OwnedMemFileTest, EveryWayOfLettingGoFreesTheBlockOnce)
{
    {
        COwnedMemFile file;
        file.Attach(Block("one"), 3, 0);
        file.Attach(Block("two"), 3, 0); // frees "one"
        EXPECT_EQ(ReadAll(file), "two");
        file.Close(); // frees "two"
        EXPECT_EQ(file.GetLength(), 0u);
        EXPECT_EQ(file.GetBuffer(), nullptr);
        file.Close();
    }
    {
        COwnedMemFile file;
        file.Attach(Block("three"), 5, 0);
        const std::vector<BYTE> copy = file.Detach(); // a copy; the block is freed
        EXPECT_EQ(std::string(copy.begin(), copy.end()), "three");
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("new", 3); // now its own growing data
        EXPECT_EQ(ReadAll(file), "new");
    }
    {
        COwnedMemFile file;
        file.Attach(Block("four"), 4, 0); // freed by the destructor
        platform::MemFile& plain = file;
        BYTE other[2] = {1, 2};
        plain.Attach(other, 2); // the memory file's own attach closes first: "four" is freed
        EXPECT_EQ(file.GetBuffer(), other);
    }
    {
        COwnedMemFile file;
        file.Attach(nullptr, 10, 0);
        EXPECT_EQ(file.GetLength(), 0u);
    }
}

} // namespace
