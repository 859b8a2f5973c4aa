#include "system/toolbelt/widgets/PaletteManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "SimulatedPaletteDevice.h"
#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibPal.h"

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

CDib OneColourBitmap(BYTE red, BYTE green, BYTE blue)
{
    CDib dib;
    dib.Create(2, 2);
    dib.SetColorTableEntry(0, RGBQUAD{blue, green, red, 0});
    return dib;
}

class PaletteManagerTest : public testing::Test {
protected:
    PaletteManagerTest() : screen_(&device) {}

    SimulatedPaletteDevice device;

private:
    ScopedScreenDevice screen_;
};

TEST_F(PaletteManagerTest, TheSharedPaletteIsMadeOnFirstUse)
{
    const PalMergeResult* result = CPaletteManager::GetMergeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, PalMergeResult{});
    CDibPal* palette = CPaletteManager::GetSystemPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->m_bIdentity);
    EXPECT_EQ(palette->GetEntryCount(), 256);
    EXPECT_TRUE(CPaletteManager::InitInstance());
    EXPECT_EQ(CPaletteManager::GetSystemPalette(), palette);

    EXPECT_TRUE(CPaletteManager::Merge(MakeColorRef(1, 2, 3)));
    EXPECT_EQ(*CPaletteManager::GetMergeResult(), (PalMergeResult{21, 1, 1, 1, 0}));
    const COLORREF two[] = {MakeColorRef(4, 5, 6), MakeColorRef(7, 8, 9)};
    EXPECT_TRUE(CPaletteManager::Merge(two, 2));
    EXPECT_EQ(palette->Entries()[12], (PALETTEENTRY{7, 8, 9, PC_NOCOLLAPSE}));
    EXPECT_FALSE(CPaletteManager::Merge(nullptr, 2));
    EXPECT_FALSE(CPaletteManager::Merge(two, 0));

    CPaletteManager::ExitInstance();
    // A new shared palette starts empty again.
    EXPECT_EQ(CPaletteManager::GetSystemPalette()->Entries()[12], (PALETTEENTRY{42, 36, 109, 0}));
}

TEST_F(PaletteManagerTest, BitmapMergesSkipPaletteIndexBitmaps)
{
    CDib bitmap = OneColourBitmap(10, 20, 30);
    ASSERT_TRUE(CPaletteManager::Merge(&bitmap));
    const PalMergeResult afterFirst = *CPaletteManager::GetMergeResult();
    EXPECT_EQ(afterFirst, (PalMergeResult{21, 1, 1, 1, 0}));

    CDib indices = OneColourBitmap(40, 50, 60);
    indices.SetColorTableUsage(DIB_PAL_COLORS, nullptr);
    EXPECT_TRUE(CPaletteManager::Merge(&indices));
    EXPECT_EQ(*CPaletteManager::GetMergeResult(), afterFirst);
    EXPECT_FALSE(CPaletteManager::Merge(static_cast<const CDib*>(nullptr)));
}

TEST_F(PaletteManagerTest, ReplacingThePaletteClearsTheMergeResult)
{
    ASSERT_TRUE(CPaletteManager::Merge(MakeColorRef(1, 2, 3)));
    CDib bitmap = OneColourBitmap(10, 20, 30);
    ASSERT_TRUE(CPaletteManager::SetSystemPalette(&bitmap));
    EXPECT_EQ(*CPaletteManager::GetMergeResult(), PalMergeResult{});
    EXPECT_EQ(CPaletteManager::GetSystemPalette()->Entries()[0], (PALETTEENTRY{10, 20, 30, 0}));

    auto own = std::make_unique<CDibPal>();
    ASSERT_TRUE(own->Create());
    CDibPal* handedOver = own.get();
    ASSERT_TRUE(CPaletteManager::SetSystemPalette(std::move(own)));
    EXPECT_EQ(CPaletteManager::GetSystemPalette(), handedOver);
    EXPECT_FALSE(CPaletteManager::SetSystemPalette(std::unique_ptr<CDibPal>()));
    CDib empty;
    EXPECT_FALSE(CPaletteManager::SetSystemPalette(&empty));
    EXPECT_EQ(CPaletteManager::GetSystemPalette(), handedOver);
}

TEST_F(PaletteManagerTest, BackgroundRealizingWaitsForTheActiveWindow)
{
    ASSERT_TRUE(CPaletteManager::Merge(MakeColorRef(1, 2, 3)));
    // Not yet realized in the foreground: a background request returns at once.
    EXPECT_FALSE(CPaletteManager::DoRealize(false, true));
    EXPECT_EQ(device.realizations, 0);
    // A foreground request of an inactive window realizes without marking the palette.
    EXPECT_TRUE(CPaletteManager::DoRealize(false, false));
    EXPECT_EQ(device.realizations, 1);
    EXPECT_FALSE(CPaletteManager::DoRealize(false, true));
    EXPECT_EQ(device.realizations, 1);
    // The active window's foreground realization opens the way for background requests.
    CPaletteManager::DoRealize(true, false);
    EXPECT_TRUE(CPaletteManager::GetSystemPalette()->m_bRealized);
    CPaletteManager::DoRealize(false, true);
    EXPECT_EQ(device.realizations, 3);
    EXPECT_TRUE(device.lastBackground);
    // A merge makes the palette new again.
    ASSERT_TRUE(CPaletteManager::Merge(MakeColorRef(4, 5, 6)));
    EXPECT_FALSE(CPaletteManager::DoRealize(false, true));
    EXPECT_EQ(device.realizations, 3);
}

TEST_F(PaletteManagerTest, ARequestedDumpWritesTheSystemPaletteAroundOneRealization)
{
    const std::filesystem::path path = std::filesystem::path(std::getenv("VAZ_HOME")) / "palette-dump.txt";
    CPaletteManager::RequestSystemDump(path.c_str(), "tray", FALSE);
    ASSERT_TRUE(CPaletteManager::Merge(MakeColorRef(1, 2, 3)));
    CPaletteManager::DoRealize(true, false);
    const std::string appended = ReadText(path);
    EXPECT_NE(appended.find("SYSTEM COLORS: System palette before realize: tray\n"), std::string::npos);
    EXPECT_NE(appended.find("SYSTEM COLORS: System palette after realize: tray\n"), std::string::npos);
    // After the realization the merged colour stands in the system palette, marked as changed.
    EXPECT_NE(appended.find("\tX(  1,  2,  3)"), std::string::npos);
    // One dump per request.
    CPaletteManager::DoRealize(true, false);
    EXPECT_EQ(ReadText(path), appended);

    // With overwriting, the second dump of the realization replaces the first.
    CPaletteManager::RequestSystemDump(path.c_str(), "again", TRUE);
    CPaletteManager::DoRealize(true, false);
    const std::string overwritten = ReadText(path);
    EXPECT_EQ(overwritten.find("before realize"), std::string::npos);
    EXPECT_NE(overwritten.find("SYSTEM COLORS: System palette after realize: again\n"), std::string::npos);
}

} // namespace
