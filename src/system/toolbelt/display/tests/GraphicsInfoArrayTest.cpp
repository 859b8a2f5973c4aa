#include "system/toolbelt/display/GraphicsInfoArray.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "system/toolbelt/tools/RegistryValue.h"

namespace {

constexpr COLORREF Red = MakeColorRef(255, 32, 32);
constexpr COLORREF Green = MakeColorRef(0, 160, 0);
constexpr COLORREF Blue = MakeColorRef(0, 0, 255);
constexpr COLORREF Grey = MakeColorRef(128, 128, 128);

std::vector<BYTE> Stored(CGraphicsInfoArray& table)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        table.Serialize(archive);
        archive.Close();
    }
    file.SeekToBegin();
    std::vector<BYTE> bytes(file.GetLength());
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

void LoadFrom(CGraphicsInfoArray& table, const std::vector<BYTE>& bytes)
{
    platform::MemFile file;
    file.Write(bytes.data(), bytes.size());
    file.SeekToBegin();
    platform::Archive archive(file, platform::Archive::load);
    table.Serialize(archive);
}

void PutLong(std::vector<BYTE>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<BYTE>(value >> shift));
    }
}

std::optional<DWORD> StoredColor(const char* table, const char* name)
{
    CRegistryDword value(CGraphicsInfoArray::RegistryKeyName(table).c_str(), name);
    if (!value.Read()) {
        return std::nullopt;
    }
    return *value.GetValuePtr();
}

TEST(GraphicsInfoArrayTest, DefaultsOfEveryElement)
{
    const CGraphicsInfoArray table;
    ASSERT_EQ(table.GetSize(), 34);
    const std::array<COLORREF, 34> expected{
        MakeColorRef(0, 0, 0),   MakeColorRef(0, 0, 0),     MakeColorRef(0, 0, 0),       MakeColorRef(192, 192, 192),
        MakeColorRef(255, 255, 255), MakeColorRef(0, 0, 0), Red,                         MakeColorRef(0, 0, 0),
        Green,                   Blue,                      Grey,                        Red,
        Green,                   Blue,                      MakeColorRef(255, 0, 255),   MakeColorRef(255, 255, 0),
        MakeColorRef(255, 128, 64), MakeColorRef(0, 255, 255), MakeColorRef(0, 130, 130), Grey,
        Blue,                    Blue,                      Red,                         MakeColorRef(0, 0, 0),
        Green,                   Blue,                      Grey,                        Red,
        Blue,                    Blue,                      Blue,                        Red,
        Grey,                    MakeColorRef(0, 0, 128)};
    for (int index = 0; index < 34; ++index) {
        EXPECT_EQ(table.GetAt(index)->m_type, index);
        EXPECT_EQ(table.GetAt(index)->m_color, expected[static_cast<std::size_t>(index)]) << index;
    }
    EXPECT_EQ(Green, 0x00A000u);
    EXPECT_EQ(CColorInfo().m_color, 0x2020FFu);
    EXPECT_EQ(table.GetChanGraphicsInfoColor(4, 0), Red) << "no entry: the fallback colour";
}

TEST(GraphicsInfoArrayTest, NamesOfTheRegistryValues)
{
    EXPECT_EQ(CGraphicsInfoArray::GetDataIDName(TITLEID), "TITLEID");
    EXPECT_EQ(CGraphicsInfoArray::GetDataIDName(PRINTTOTALCURRENTID), "PRINTTOTALCURRENTID");
    EXPECT_EQ(CGraphicsInfoArray::GetDataIDName(QUALITYID), "QUALITYID");
    EXPECT_EQ(CGraphicsInfoArray::GetDataIDName(static_cast<DataIDType>(34)), "");
    EXPECT_EQ(CGraphicsInfoArray::GetDataIDName(static_cast<DataIDType>(-1)), "");
}

TEST(GraphicsInfoArrayTest, StoredBytes)
{
    CGraphicsInfoArray table;
    const std::vector<BYTE> bytes = Stored(table);
    ASSERT_EQ(bytes.size(), 12u + 34u * 16u);
    const std::vector<BYTE> header{0xD2, 0, 0, 0, 0x18, 0, 0, 0, 0x22, 0, 0, 0};
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 12), header);
    // Entry 8, DYEGID: 110, 12, type 8, colour (0, 160, 0).
    const std::vector<BYTE> dyeG{0x6E, 0, 0, 0, 0x0C, 0, 0, 0, 8, 0, 0, 0, 0x00, 0xA0, 0x00, 0x00};
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 12 + 8 * 16, bytes.begin() + 12 + 9 * 16), dyeG);

    table.GetAt(DYEGID)->m_color = MakeColorRef(1, 2, 3);
    CGraphicsInfoArray loaded;
    LoadFrom(loaded, Stored(table));
    EXPECT_EQ(loaded.GetSize(), 34);
    EXPECT_EQ(loaded.GetAt(DYEGID)->m_color, MakeColorRef(1, 2, 3));
}

TEST(GraphicsInfoArrayTest, WrongHeadersLeaveTheTableOrEntryAtItsStart)
{
    std::vector<BYTE> wrongTable;
    PutLong(wrongTable, 211);
    PutLong(wrongTable, 24);
    PutLong(wrongTable, 0);
    CGraphicsInfoArray table;
    LoadFrom(table, wrongTable);
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.LookUpChannelColor(2, 0), FallbackGraphicsColor);
    table.FillArrayWithDefs();
    EXPECT_EQ(table.GetSize(), 34);

    std::vector<BYTE> wrongEntry;
    PutLong(wrongEntry, 210);
    PutLong(wrongEntry, 24);
    PutLong(wrongEntry, 1);
    PutLong(wrongEntry, 111);
    PutLong(wrongEntry, 12);
    PutLong(wrongEntry, 5);
    PutLong(wrongEntry, 0);
    LoadFrom(table, wrongEntry);
    ASSERT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table.GetAt(0)->m_type, 0);
    EXPECT_EQ(table.GetAt(0)->m_color, FallbackGraphicsColor);
}

TEST(GraphicsInfoArrayTest, CountBeyondTheDataIsRefusedBeforeAllocating)
{
    std::vector<BYTE> bytes;
    PutLong(bytes, 210);
    PutLong(bytes, 24);
    PutLong(bytes, 0x7FFFFFFF);
    CGraphicsInfoArray table;
    EXPECT_THROW(LoadFrom(table, bytes), platform::ArchiveException);
    EXPECT_EQ(table.GetSize(), 0);
}

TEST(GraphicsInfoArrayTest, StandardOrdersRepeatAndLaterPositionsWin)
{
    CGraphicsInfoArray table;
    std::array<COLORREF, 24> print{};
    table.GetStandardPrintColors(print.data(), 24);
    for (int position = 0; position < 12; ++position) {
        EXPECT_EQ(print[static_cast<std::size_t>(position)], VAZ_DEFAULT_COLORS[position]) << position;
        EXPECT_EQ(print[static_cast<std::size_t>(position + 12)], VAZ_DEFAULT_COLORS[position]) << position;
    }

    std::array<COLORREF, 12> colors{};
    for (int position = 0; position < 12; ++position) {
        colors[static_cast<std::size_t>(position)] = static_cast<COLORREF>(100 + position);
    }
    table.SetStandardDisplayColors(colors.data(), 12);
    EXPECT_EQ(table.GetAt(CURRENT1ID)->m_color, 108u);
    EXPECT_EQ(table.GetAt(VOLTAGEID)->m_color, 109u);
    EXPECT_EQ(table.GetAt(TOTALCURRENTID)->m_color, 110u);
    EXPECT_EQ(table.GetAt(IUBID)->m_color, 111u);

    table.SetScanPrintColors(colors.data(), 12);
    EXPECT_EQ(table.GetAt(SCANAID)->m_color, 101u);
    CGraphicsInfoArray fresh;
    fresh.SetStandardPrintColors(colors.data(), 3);
    EXPECT_EQ(fresh.GetAt(PRINTDYEGID)->m_color, 102u);
    EXPECT_EQ(fresh.GetAt(PRINTDYETID)->m_color, Blue) << "beyond the count";
}

TEST(GraphicsInfoArrayTest, ChannelColours)
{
    CGraphicsInfoArray table;
    struct Case {
        int channel;
        int scan;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, 0, table.GetAt(DYEAID)->m_color},       {0, 1, table.GetAt(SCANAID)->m_color},
        {1, 1, table.GetAt(SCANBID)->m_color},      {1, 0, table.GetAt(DYECID)->m_color},
        {2, 1, Green},                              {11 * 3 + 4, 0, table.GetAt(CURRENT4ID)->m_color},
        {11 * 7 + 8, 0, table.GetAt(CURRENT8ID)->m_color}, {11 * 2 + 5, 0, Blue},
        {11 * 8 + 0, 1, table.GetAt(DYEAID)->m_color}, // system source: never the scan colour
        {11 * 8 + 6, 0, table.GetAt(TEMPERATUREID)->m_color}, {11 * 9, 0, FallbackGraphicsColor},
        {-5, 0, FallbackGraphicsColor},              {7, 0, FallbackGraphicsColor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.LookUpChannelColor(c.channel, c.scan), c.expected) << c.channel << " scan " << c.scan;
    }
    EXPECT_EQ(table.GetCurrentGraphicsInfoColor(8), FallbackGraphicsColor);
}

TEST(GraphicsInfoArrayTest, DisplayAndPrintPairs)
{
    CGraphicsInfoArray table;
    CGraphicsInfoArray other;
    table.GetAt(DYEAID)->m_color = 1;
    table.GetAt(TOTALCURRENTID)->m_color = 2;
    EXPECT_FALSE(table.AreDisplayColorsEqual(other));
    EXPECT_TRUE(table.ArePrintColorsEqual(other));
    table.SetPrintFromDisplay();
    EXPECT_EQ(table.GetAt(PRINTDYEAID)->m_color, 1u);
    EXPECT_EQ(table.GetAt(PRINTTOTALCURRENTID)->m_color, 2u);
    EXPECT_FALSE(table.ArePrintColorsEqual(other));

    other = table;
    EXPECT_TRUE(other.AreDisplayColorsEqual(table));
    other.GetAt(PRINTIUBID)->m_color = 3;
    other.SetDisplayFromPrint();
    EXPECT_EQ(other.GetAt(IUBID)->m_color, 3u);
    EXPECT_EQ(other.GetAt(QUALITYID)->m_color, MakeColorRef(0, 0, 128)) << "not a pair";
}

TEST(GraphicsInfoArrayTest, SaveAndLoadThroughTheUsersRegistry)
{
    EXPECT_EQ(CGraphicsInfoArray::RegistryKeyName("VazRun"), "Software\\Orvane Instruments\\Vedirazo\\VazRun\\ColorInfo");
    EXPECT_EQ(CGraphicsInfoArray::RegistryKeyName(nullptr),
              "Software\\Orvane Instruments\\Vedirazo\\SystemDefaults\\ColorInfo");

    CGraphicsInfoArray table;
    table.GetAt(GRIDID)->m_color = MakeColorRef(9, 8, 7);
    ASSERT_TRUE(table.Save("VazRun"));
    EXPECT_EQ(StoredColor("VazRun", "GRIDID"), MakeColorRef(9, 8, 7));

    CGraphicsInfoArray loaded;
    ASSERT_TRUE(loaded.Load("VazRun"));
    EXPECT_EQ(loaded.GetAt(GRIDID)->m_color, MakeColorRef(9, 8, 7));
    EXPECT_EQ(loaded.GetAt(DESKID)->m_color, MakeColorRef(192, 192, 192));
}

TEST(GraphicsInfoArrayTest, LoadStoresMissingSystemDefaultsOnly)
{
    CGraphicsInfoArray table;
    table.GetAt(GRIDID)->m_color = 5;
    ASSERT_TRUE(table.Load("NothingStoredHere"));
    EXPECT_EQ(table.GetAt(GRIDID)->m_color, 0u);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, CGraphicsInfoArray::RegistryKeyName("NothingStoredHere").c_str(), 0,
                           KEY_READ, &key),
              ERROR_SUCCESS)
        << "a named table is never written by Load";

    ASSERT_TRUE(table.Load(nullptr));
    EXPECT_EQ(StoredColor(nullptr, "QUALITYID"), MakeColorRef(0, 0, 128));
    EXPECT_EQ(StoredColor(nullptr, "DYEGID"), Green);
}

} // namespace
