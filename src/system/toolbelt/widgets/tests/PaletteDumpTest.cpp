#include "system/toolbelt/widgets/PaletteDump.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "SimulatedPaletteDevice.h"
#include "platform/testing/FileSizeLimit.h"
#include "system/toolbelt/widgets/Dib.h"

namespace {

std::filesystem::path DumpPath(const char* name)
{
    return std::filesystem::path(std::getenv("VAZ_HOME")) / name;
}

std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The heading's second line: the local time as "%a %c".
bool IsTimeLine(const std::string& line)
{
    return std::regex_match(line, std::regex(R"([A-Z][a-z]{2} \d\d/\d\d/\d\d \d\d:\d\d:\d\d)"));
}

TEST(PaletteDumpTest, ColourTableRowsMarkStaticColoursAndUsedIndices)
{
    const RGBQUAD table[] = {
        {0, 0, 0, 0},       // black: static colour 0 at its own place
        {255, 255, 255, 0}, // white: static colour of position 255, here at 1
        {3, 2, 1, 0},       {30, 20, 10, 0}, {60, 50, 40, 0}, {90, 80, 70, 0}, {120, 110, 100, 0},
    };
    const BYTE bits[] = {0, 2, 2, 6};
    const std::filesystem::path path = DumpPath("table.txt");
    DumpDibRGBTable(path.c_str(), TRUE, "Tray picture", table, 7, bits, sizeof bits);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Tray picture");
    EXPECT_TRUE(IsTimeLine(lines[3])) << lines[3];
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "0\t*(  0,  0,  0)#\tX(255,255,255) \t (  1,  2,  3)#\t ( 10, 20, 30) \t ( 40, 50, 60) ");
    EXPECT_EQ(lines[6], "5\t ( 70, 80, 90) \t (100,110,120)#");
}

TEST(PaletteDumpTest, EveryFifthRowStartsABlock)
{
    std::vector<RGBQUAD> table(30, RGBQUAD{5, 5, 5, 0});
    const std::filesystem::path path = DumpPath("blocks.txt");
    DumpDibRGBTable(path.c_str(), TRUE, "blocks", table.data(), 30, nullptr, 0);
    DumpDibRGBTable(path.c_str(), FALSE, "appended", table.data(), 2, nullptr, 0);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 4u + 1 + 5 + 1 + 1 + 4 + 1 + 1);
    EXPECT_EQ(lines[5].substr(0, 2), "0\t");
    EXPECT_EQ(lines[9].substr(0, 3), "20\t");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11].substr(0, 3), "25\t");
    EXPECT_EQ(lines[14], "appended");
}

TEST(PaletteDumpTest, BitmapDumpsUseTheirTableAndBits)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 1));
    dib.SetColorTableEntry(1, RGBQUAD{0, 0, 128, 0}); // the static dark red, at its own place
    dib.GetBitsAddress()[0] = 1;
    const std::filesystem::path path = DumpPath("bitmap.txt");
    DumpDibColors(path.c_str(), TRUE, "bitmap", &dib);
    const std::vector<std::string> lines = Lines(path);
    // 256 entries: 52 rows in 11 blocks.
    ASSERT_EQ(lines.size(), 4u + 11 + 52);
    EXPECT_EQ(lines[5].substr(0, 33), "0\t*(  0,  0,  0)#\t*(128,  0,  0)#");
    DumpDibColors(path.c_str(), TRUE, "nothing", nullptr);
    EXPECT_EQ(Lines(path).size(), lines.size());
}

TEST(PaletteDumpTest, SystemDumpsMarkChangesAgainstTheirFirstSnapshot)
{
    SimulatedPaletteDevice device;
    const std::filesystem::path path = DumpPath("system.txt");
    std::vector<PALETTEENTRY> snapshot;
    DumpSystemColors(path.c_str(), TRUE, "first", snapshot, &device);
    ASSERT_EQ(snapshot.size(), 256u);
    const std::vector<std::string> first = Lines(path);
    ASSERT_EQ(first.size(), 4u + 11 + 52);
    EXPECT_EQ(first[2], "SYSTEM COLORS: first");
    EXPECT_EQ(first[5], "0\t*(  0,  0,  0)\t*(128,  0,  0)\t*(  0,128,  0)\t*(128,128,  0)\t*(  0,  0,128)");
    EXPECT_EQ(first[7], "10\t (  0,  0,  0)\t (  0,  0,  0)\t (  0,  0,  0)\t (  0,  0,  0)\t (  0,  0,  0)");

    device.system[3] = PALETTEENTRY{1, 1, 1, 0};     // a static colour gone wrong
    device.system[12] = PALETTEENTRY{7, 7, 7, 0};    // a changed middle entry
    device.system[255] = PALETTEENTRY{250, 250, 250, 0};
    DumpSystemColors(path.c_str(), FALSE, "second", snapshot, &device);
    const std::vector<std::string> both = Lines(path);
    ASSERT_EQ(both.size(), 2 * first.size());
    const std::size_t second = first.size();
    EXPECT_EQ(both[second + 2], "SYSTEM COLORS: second");
    EXPECT_EQ(both[second + 5], "0\t*(  0,  0,  0)\t*(128,  0,  0)\t*(  0,128,  0)\tX(  1,  1,  1)\t*(  0,  0,128)");
    EXPECT_EQ(both[second + 7], "10\t (  0,  0,  0)\t (  0,  0,  0)\tX(  7,  7,  7)\t (  0,  0,  0)\t (  0,  0,  0)");
    EXPECT_EQ(both.back(), "255\tX(250,250,250)");
    // The snapshot stays the first one.
    EXPECT_EQ(snapshot[12], (PALETTEENTRY{0, 0, 0, 0}));
}

TEST(PaletteDumpTest, AFileThatCannotBeOpenedGetsNothingAndTakesNoSnapshot)
{
    SimulatedPaletteDevice device;
    std::vector<PALETTEENTRY> snapshot;
    const std::filesystem::path folder = DumpPath("a-folder");
    std::filesystem::create_directories(folder);
    DumpSystemColors(folder.c_str(), TRUE, "into a folder", snapshot, &device);
    EXPECT_TRUE(snapshot.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(PaletteDumpTest, ARewriteThatFailsLeavesTheOldDump)
{
    std::vector<RGBQUAD> table(256, RGBQUAD{5, 5, 5, 0});
    const std::filesystem::path path = DumpPath("rewrite.txt");
    DumpDibRGBTable(path.c_str(), TRUE, "old", table.data(), 2, nullptr, 0);
    const std::vector<std::string> old = Lines(path);
    ASSERT_FALSE(old.empty());
    ASSERT_TRUE(platform::testing_support::RunWithFileSizeLimit(1024, [&] {
        DumpDibRGBTable(path.c_str(), TRUE, "new", table.data(), 256, nullptr, 0);
        return true;
    }));
    EXPECT_EQ(Lines(path), old);
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

} // namespace
