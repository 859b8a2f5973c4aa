#include "dbase/storecore/ObjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Roots.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

namespace fs = std::filesystem;
using storecore::LoadObjectFile;
using storecore::SaveObjectFile;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const CMemArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetDataPtr()), archive.GetDataSize());
}

// An archive holding a long 7 and the text "ab".
std::string SmallArchive()
{
    CMemArchive archive(0);
    archive << std::int32_t{7} << std::string_view("ab");
    return Bytes(archive);
}

class ObjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = platform::WritableRoot() / "objectfiles" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
    }

    std::string In(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

struct NamingCase {
    std::string path;
    LONG type;
    std::string expected;
};

TEST(ObjectFileNaming, ExtensionReplacesOnlyAShortExtensionOfTheFileName)
{
    const std::vector<NamingCase> cases = {
        {"data.txt", 3001, "data.YXM"},
        {"a.b.c", 3001, "a.b.YXM"},
        {"notes.text1", 3001, "notes.text1.YXM"},
        {".abc", 3001, ".abc.YXM"},
        {"m.YXM", 3001, "m.YXM"},
        {"plain", 14010, "plain.YXX"},
        {"data.txt", 4242, "data.txt"},           // no extension for the type: unchanged
        {"dir.x/ab", 3001, "dir.x/ab.YXM"},       // a folder's dot is no extension
        {"C:\\a.b\\xy", 1002, "C:\\a.b\\xy.YXA"}, // nor with Windows separators
        {"dir/.cfg", 10001, "dir/.cfg.YXS"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        storecore::StickOnObjectFileExtension(path, c.type);
        EXPECT_EQ(path, c.expected) << c.path << " as type " << c.type;
    }
}

TEST(ObjectFileNaming, OneExtensionPerObjectType)
{
    const std::vector<std::pair<LONG, std::string>> table = {
        {1002, ".YXA"}, {1009, ".YXD"},  {1010, ".YXL"},  {1011, ".YXF"},  {1012, ".YXN"},  {3001, ".YXM"},
        {10001, ".YXS"}, {10002, ".YXR"}, {10006, ".YXG"}, {10008, ".YXU"}, {14000, ".YXT"}, {14010, ".YXX"},
        {1007, ""},      {10000, ""},     {0, ""},         {-1, ""},
    };
    for (const auto& [type, extension] : table)
        EXPECT_EQ(storecore::ObjectFileExtension(type), extension) << type;
}

TEST_F(ObjectFileTest, FileIsTheTypeCodeThenTheArchiveBytes)
{
    std::string path = In("run.txt");
    ASSERT_EQ(SaveObjectFile(path, SmallArchive(), 3001, 0), 1);
    EXPECT_EQ(path, In("run.YXM"));
    const std::string golden("\xB9\x0B\x00\x00"   // 3001, little-endian
                             "\x07\x00\x00\x00"   // the long 7
                             "\x02"               // the text's length byte
                             "ab",
                             11);
    EXPECT_EQ(ReadAll(path), golden);

    CMemArchive loaded(1);
    ASSERT_EQ(LoadObjectFile(path.c_str(), loaded, 3001), 1);
    std::int32_t number = 0;
    std::string text;
    loaded >> number >> text;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "ab");
}

TEST_F(ObjectFileTest, SavesNeverOverwriteButNumber)
{
    for (const char* expected : {"m.YXM", "m-1.YXM", "m-2.YXM"}) {
        std::string path = In("m");
        ASSERT_EQ(SaveObjectFile(path, SmallArchive(), 3001, 0), 1);
        EXPECT_EQ(path, In("m.YXM")); // the caller's path gets the extension, not the number
        EXPECT_TRUE(fs::exists(In(expected))) << expected;
    }
    EXPECT_EQ(ReadAll(In("m-2.YXM")), ReadAll(In("m.YXM")));
    EXPECT_FALSE(fs::exists(In("m-3.YXM")));
}

TEST_F(ObjectFileTest, AppendsGoIntoTheFileTheLastSaveHadToNumber)
{
    WriteAll(In("x.YXX"), "older export");
    std::string path = In("x");
    ASSERT_EQ(SaveObjectFile(path, "result", 14010, 0), 1);
    path = In("x");
    ASSERT_EQ(SaveObjectFile(path, "|set1", 14010, 1), 1);
    path = In("x");
    ASSERT_EQ(SaveObjectFile(path, "|set2", 14010, 1), 1);

    EXPECT_EQ(ReadAll(In("x.YXX")), "older export");
    EXPECT_EQ(ReadAll(In("x-1.YXX")), std::string("\xBA\x36\x00\x00", 4) + "result|set1|set2");

    // Loading gives all archives behind the one type code.
    CMemArchive loaded(1);
    ASSERT_EQ(LoadObjectFile(In("x-1.YXX").c_str(), loaded, 14010), 1);
    EXPECT_EQ(Bytes(loaded), "result|set1|set2");
}

TEST_F(ObjectFileTest, AppendsAfterASaveThatKeptItsNameGoIntoThatName)
{
    std::string path = In("plate");
    ASSERT_EQ(SaveObjectFile(path, "result", 14010, 0), 1);
    path = In("plate");
    ASSERT_EQ(SaveObjectFile(path, "+set", 14010, 1), 1);
    EXPECT_EQ(ReadAll(In("plate.YXX")), std::string("\xBA\x36\x00\x00", 4) + "result+set");
    EXPECT_FALSE(fs::exists(In("plate-1.YXX")));
}

TEST_F(ObjectFileTest, SaveWithoutAWritableFileFailsAndLeavesNothing)
{
    std::string path = In("absent/run");
    EXPECT_EQ(SaveObjectFile(path, SmallArchive(), 3001, 0), 0);
    EXPECT_EQ(SaveObjectFile(path, SmallArchive(), 3001, 1), 0);
    EXPECT_FALSE(fs::exists(In("absent")));
    EXPECT_TRUE(fs::is_empty(folder_));

    std::string empty;
    EXPECT_EQ(SaveObjectFile(empty, SmallArchive(), 3001, 0), 0);
    EXPECT_EQ(empty, "");
}

struct LoadCase {
    const char* what;
    std::string content; // null-free bytes of the file
    LONG type;
    int result;
};

TEST_F(ObjectFileTest, LoadAcceptsOnlyItsOwnTypeCode)
{
    const std::vector<LoadCase> cases = {
        {"the type code alone", std::string("\xB9\x0B\x00\x00", 4), 3001, 1},
        {"another type", std::string("\xB9\x0B\x00\x00", 4) + "xyz", 1002, 0},
        {"shorter than the code", std::string("\xB9\x0B\x00", 3), 3001, 0},
        {"empty", "", 3001, 0},
    };
    for (const auto& c : cases) {
        WriteAll(In("case.bin"), c.content);
        CMemArchive archive(1);
        EXPECT_EQ(LoadObjectFile(In("case.bin").c_str(), archive, c.type), c.result) << c.what;
        EXPECT_EQ(archive.GetDataSize(), 0u) << c.what;
    }
}

TEST_F(ObjectFileTest, LoadOfAnotherTypeLeavesTheArchiveAlone)
{
    std::string path = In("method");
    ASSERT_EQ(SaveObjectFile(path, "method bytes", 3001, 0), 1);
    CMemArchive archive(1);
    const std::string before = "kept";
    archive.SetData(reinterpret_cast<const BYTE*>(before.data()), static_cast<DWORD>(before.size()));
    EXPECT_EQ(LoadObjectFile(path.c_str(), archive, 10001), 0);
    EXPECT_EQ(Bytes(archive), "kept");
}

TEST_F(ObjectFileTest, LoadOfWhatIsNoFileFails)
{
    CMemArchive archive(1);
    EXPECT_EQ(LoadObjectFile(In("missing.YXM").c_str(), archive, 3001), 0);
    EXPECT_EQ(LoadObjectFile(folder_.string().c_str(), archive, 3001), 0);
    EXPECT_EQ(LoadObjectFile(nullptr, archive, 3001), 0);
}

} // namespace
