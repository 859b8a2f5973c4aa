#include "system/toolbelt/widgets/DibPal.h"

#include <functional>

#include <gtest/gtest.h>

#include "SimulatedPaletteDevice.h"
#include "system/toolbelt/widgets/Dib.h"

namespace {

PALETTEENTRY Color(BYTE red, BYTE green, BYTE blue, BYTE flags = 0)
{
    return PALETTEENTRY{red, green, blue, flags};
}

std::vector<PALETTEENTRY> Stock()
{
    CPalette palette;
    std::vector<PALETTEENTRY> entries(StockPaletteSize);
    GetStockPalette(palette, entries.data());
    return entries;
}

// An 8-bit bitmap with the given colour table whose pixels are the given indices (one row).
CDib Bitmap(const std::vector<PALETTEENTRY>& colors, const std::vector<BYTE>& pixels)
{
    CDib dib;
    dib.Create(static_cast<int>(pixels.size()), 1);
    for (std::size_t index = 0; index < colors.size(); ++index) {
        dib.SetColorTableEntry(static_cast<int>(index),
                               RGBQUAD{colors[index].peBlue, colors[index].peGreen, colors[index].peRed, 0});
    }
    std::copy(pixels.begin(), pixels.end(), dib.GetBitsAddress());
    // Padding bytes of the row use index 0 like every zeroed byte; tests name index 0 themselves.
    return dib;
}

class DibPalTest : public testing::Test {
protected:
    DibPalTest() : screen_(nullptr) {}

    CDibPal Identity()
    {
        CDibPal palette;
        EXPECT_TRUE(palette.CreateEmptyIdentityPalette());
        return palette;
    }

private:
    ScopedScreenDevice screen_;
};

TEST_F(DibPalTest, EmptyIdentityPaletteHasTheStaticColoursAtBothEndsAndACubeBetween)
{
    const CDibPal palette = Identity();
    const std::vector<PALETTEENTRY>& entries = palette.Entries();
    ASSERT_EQ(entries.size(), 256u);
    const std::vector<PALETTEENTRY> stock = Stock();
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(entries[index], stock[index]) << index;
        EXPECT_EQ(entries[246 + index], stock[10 + index]) << index;
        EXPECT_EQ(palette.m_anUsed[index], 1);
        EXPECT_EQ(palette.m_anUsed[246 + index], 1);
    }
    // Red outermost, steps of 255/6 for red and 255/7 for green and blue, from step 1.
    EXPECT_EQ(entries[10], Color(42, 36, 36));
    EXPECT_EQ(entries[11], Color(42, 36, 72));
    EXPECT_EQ(entries[16], Color(42, 36, 255));
    EXPECT_EQ(entries[17], Color(42, 72, 36));
    EXPECT_EQ(entries[59], Color(85, 36, 36));
    EXPECT_EQ(entries[245], Color(212, 218, 182));
    for (int index = 10; index < 246; ++index) {
        EXPECT_EQ(palette.m_anUsed[index], 0) << index;
    }
    EXPECT_EQ(palette.m_nFirstFree, 10);
    EXPECT_TRUE(palette.m_bIdentity);
    EXPECT_EQ(palette.m_nPalSize, 256);

    CDibPal open;
    ASSERT_TRUE(open.Create());
    EXPECT_EQ(open.Entries(), entries);
    EXPECT_FALSE(open.m_bIdentity);
    EXPECT_EQ(open.m_nFirstFree, 0);
    EXPECT_EQ(std::count(open.m_anUsed.begin(), open.m_anUsed.end(), 1), 0);
}

TEST_F(DibPalTest, MergingABitmapClaimsEntriesAndReportsTheOutcome)
{
    struct Case {
        const char* name;
        std::function<void(CDibPal&)> before;
        std::vector<PALETTEENTRY> colors;
        std::vector<BYTE> pixels;
        PalMergeResult result;
        std::vector<std::pair<int, PALETTEENTRY>> entries; // palette entries afterwards
        int firstFree;
    };
    const std::vector<PALETTEENTRY> stock = Stock();
    std::vector<PALETTEENTRY> ends(256, Color(9, 9, 9));
    ends[0] = stock[0];
    ends[255] = stock[19];
    std::vector<PALETTEENTRY> tooMany;
    std::vector<BYTE> everyIndex;
    for (int index = 0; index < 256; ++index) {
        tooMany.push_back(Color(static_cast<BYTE>(index), 1, 1));
        everyIndex.push_back(static_cast<BYTE>(index));
    }
    const COLORREF one = MakeColorRef(1, 1, 1);
    const Case cases[] = {
        {"colours that exist and are in use", nullptr, ends, {0, 255, 0}, {20, 2, 0, 0, 0}, {{0, stock[0]}}, 10},
        {"new colours take the free entries in order",
         nullptr,
         {Color(1, 2, 3), Color(4, 5, 6), Color(7, 8, 9)},
         {0, 1, 2, 1},
         {23, 3, 3, 3, 0},
         {{10, Color(1, 2, 3, PC_NOCOLLAPSE)}, {12, Color(7, 8, 9, PC_NOCOLLAPSE)}},
         13},
        {"a free entry of the colour moves down to the free position",
         [&](CDibPal& palette) { palette.MergeColors(&one, 1, nullptr); },
         {Color(42, 72, 145)},
         {0},
         {22, 1, 1, 1, 0},
         {{11, Color(42, 72, 145, PC_NOCOLLAPSE)}, {20, Color(42, 36, 72)}},
         12},
        {"an unclaimed exact entry at the free position is claimed in place",
         nullptr,
         {Color(42, 36, 36)},
         {0},
         {21, 1, 1, 1, 0},
         {{10, Color(42, 36, 36, PC_NOCOLLAPSE)}},
         11},
        {"more new colours than free entries", nullptr, tooMany, everyIndex, {256, 256, 236, 236, 20},
         {{10, Color(0, 1, 1, PC_NOCOLLAPSE)}, {245, Color(235, 1, 1, PC_NOCOLLAPSE)}}, 246},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibPal palette = Identity();
        if (c.before) {
            c.before(palette);
        }
        palette.m_bRealized = TRUE;
        const CDib bitmap = Bitmap(c.colors, c.pixels);
        PalMergeResult result{-1, 1, 1, -1, -1};
        palette.MergeDibPalette(&bitmap, &result);
        EXPECT_EQ(result, c.result);
        for (const auto& [index, entry] : c.entries) {
            EXPECT_EQ(palette.Entries()[index], entry) << index;
            EXPECT_EQ(palette.m_anUsed[index], entry.peFlags == PC_NOCOLLAPSE || index < 10 ? 1 : 0) << index;
        }
        EXPECT_EQ(palette.m_nFirstFree, c.firstFree);
        EXPECT_FALSE(palette.m_bRealized);
    }
}

TEST_F(DibPalTest, AFullPaletteMakesTheBitmapMergeFailAndMapsItToTheNearestColours)
{
    CDibPal palette = Identity();
    std::vector<PALETTEENTRY> tooMany;
    std::vector<BYTE> everyIndex;
    for (int index = 0; index < 256; ++index) {
        tooMany.push_back(Color(static_cast<BYTE>(index), 1, 1));
        everyIndex.push_back(static_cast<BYTE>(index));
    }
    CDib bitmap = Bitmap(tooMany, everyIndex);
    PalMergeResult result;
    EXPECT_FALSE(bitmap.Merge(DIB_RGB_COLORS, &result, &palette));
    EXPECT_EQ(result.nNotAdded, 20);
    // Colours 0..235 found entries 10..245; the last twenty map to the nearest of them.
    EXPECT_EQ(bitmap.GetPixelValue(0, 0), 10);
    EXPECT_EQ(bitmap.GetPixelValue(235, 0), 245);
    EXPECT_EQ(bitmap.GetPixelValue(240, 0), 245);
    EXPECT_EQ(bitmap.GetPixelColor(240, 0), MakeColorRef(235, 1, 1));
    EXPECT_EQ(bitmap.GetPixelValue(250, 0), 249); // the static red is nearer
}

TEST_F(DibPalTest, MergingColourListsStopsWhenTheWindowIsFull)
{
    const COLORREF three[] = {MakeColorRef(1, 2, 3), MakeColorRef(4, 5, 6), MakeColorRef(0, 0, 0)};
    std::vector<COLORREF> fill;
    for (int index = 0; index < 234; ++index) {
        fill.push_back(MakeColorRef(static_cast<BYTE>(index), 7, 7));
    }
    const COLORREF five[] = {MakeColorRef(1, 2, 3), MakeColorRef(4, 5, 6), MakeColorRef(7, 8, 9),
                             MakeColorRef(9, 9, 9), MakeColorRef(8, 8, 8)};
    struct Case {
        const char* name;
        int prefill;
        const COLORREF* colors;
        int count;
        PalMergeResult result;
        bool touched;
    } cases[] = {
        // Black is the static colour at 0, already in use: placed without being added, at
        // another index than its position 2 in the list.
        {"new colours and a static one", 0, three, 3, {22, 3, 2, 3, 0}, true},
        {"room for two of five", 234, five, 5, {256, 5, 2, 2, 3}, true},
        {"no room at all", 236, five, 5, {256, 5, 0, 0, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibPal palette = Identity();
        std::vector<COLORREF> prefill(fill.begin(), fill.begin() + std::min(c.prefill, 234));
        if (c.prefill > 234) {
            prefill.push_back(MakeColorRef(250, 7, 7));
            prefill.push_back(MakeColorRef(251, 7, 7));
        }
        if (!prefill.empty()) {
            palette.MergeColors(prefill.data(), static_cast<int>(prefill.size()), nullptr);
        }
        palette.m_bRealized = TRUE;
        const std::vector<PALETTEENTRY> before = palette.Entries();
        PalMergeResult result{-1, 1, 1, -1, -1};
        palette.MergeColors(c.colors, c.count, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(palette.Entries() != before, c.touched);
        EXPECT_EQ(palette.m_bRealized, c.touched ? FALSE : TRUE);
    }
    CDibPal palette = Identity();
    PalMergeResult untouched{7, 7, 7, 7, 7};
    palette.MergeColors(nullptr, 3, &untouched);
    palette.MergeColors(three, 0, &untouched);
    EXPECT_EQ(untouched, (PalMergeResult{7, 7, 7, 7, 7}));
}

TEST_F(DibPalTest, APaletteFromABitmapTakesItsColoursAndUsedIndices)
{
    std::vector<PALETTEENTRY> colors;
    std::vector<BYTE> first20;
    for (int index = 0; index < 256; ++index) {
        colors.push_back(Color(static_cast<BYTE>(index), 0, 0));
    }
    for (BYTE index = 0; index < 20; ++index) {
        first20.push_back(index);
    }
    const CDib identityLike = Bitmap(colors, first20);
    CDibPal palette;
    ASSERT_TRUE(palette.Create(&identityLike));
    EXPECT_EQ(palette.GetEntryCount(), 256);
    EXPECT_EQ(palette.Entries()[200], Color(200, 0, 0));
    EXPECT_EQ(palette.m_nFirstFree, 20);
    EXPECT_TRUE(palette.m_bIdentity);
    EXPECT_EQ(palette.m_anUsed[19], 1);
    EXPECT_EQ(palette.m_anUsed[20], 0);

    CDib sixteen;
    const std::vector<BYTE> file = [] {
        std::vector<BYTE> bytes(14 + 40 + 64 + 4, 0);
        bytes[0] = 'B';
        bytes[1] = 'M';
        bytes[14] = 40;
        bytes[18] = 1;  // width 1
        bytes[22] = 1;  // height 1
        bytes[26] = 1;  // planes
        bytes[28] = 4;  // 4 bits
        return bytes;
    }();
    ASSERT_TRUE(sixteen.LoadFileImage(file.data(), file.size()));
    ASSERT_TRUE(palette.Create(&sixteen));
    EXPECT_EQ(palette.GetEntryCount(), 16);
    EXPECT_FALSE(palette.m_bIdentity);

    CDib indices = identityLike;
    indices.SetColorTableUsage(DIB_PAL_COLORS, nullptr);
    EXPECT_FALSE(palette.Create(&indices));
    EXPECT_FALSE(palette.Create(nullptr));
}

TEST_F(DibPalTest, SystemPaletteColoursAreTakenOverOnAPaletteDevice)
{
    SimulatedPaletteDevice device;
    CDibPal palette = Identity();
    const COLORREF merged = MakeColorRef(1, 2, 3);
    palette.MergeColors(&merged, 1, nullptr);
    ASSERT_TRUE(palette.SetSysPalColors(&device));
    EXPECT_EQ(device.staticResets, 1);
    EXPECT_EQ(device.realizations, 1);
    EXPECT_EQ(palette.Entries()[10], Color(1, 2, 3, PC_NOCOLLAPSE));
    EXPECT_EQ(palette.Entries()[11], Color(42, 36, 72, PC_NOCOLLAPSE));
    EXPECT_EQ(palette.Entries()[0].peFlags, 0);
    EXPECT_EQ(palette.m_anUsed[10], 1);
    EXPECT_EQ(palette.m_anUsed[11], 0);
    EXPECT_EQ(palette.m_anUsed[255], 1);

    // A display without a system palette changes nothing.
    TrueColorScreen screen;
    const std::vector<PALETTEENTRY> before = palette.Entries();
    palette.m_bRealized = TRUE;
    EXPECT_TRUE(palette.SetSysPalColors(&screen));
    EXPECT_EQ(palette.Entries(), before);
    EXPECT_FALSE(palette.m_bRealized);

    // More than 128 static colours a side cannot be laid out.
    device.reserved = 300;
    CDibPal open;
    ASSERT_TRUE(open.Create());
    EXPECT_FALSE(open.SetSysPalColors(&device));
}

TEST(PaletteTest, MatchPaletteEntryFindsTheFirstOfTwoIdenticalEntries)
{
    const PALETTEENTRY entries[] = {Color(1, 1, 1), Color(5, 6, 7, PC_NOCOLLAPSE), Color(5, 6, 7)};
    int index = -1;
    EXPECT_TRUE(MatchPaletteEntry(entries, 3, Color(5, 6, 7), index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(MatchPaletteEntry(entries, 3, RGBQUAD{7, 6, 5, 0}, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(MatchPaletteEntry(entries, 3, Color(9, 9, 9), index));
    EXPECT_EQ(index, 0);
    CPalette palette;
    palette.CreatePalette({std::begin(entries), std::end(entries)});
    EXPECT_TRUE(MatchPaletteEntry(&palette, RGBQUAD{1, 1, 1, 9}, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(QRGB(RGBQUAD{3, 2, 1, 0}), MakeColorRef(1, 2, 3));
}

TEST(PaletteTest, NearestIndexPrefersTheFirstOfEquallyNearEntries)
{
    CPalette palette;
    palette.CreatePalette({Color(0, 0, 0), Color(100, 0, 0), Color(120, 0, 0), Color(100, 0, 0)});
    struct Case {
        COLORREF color;
        UINT index;
    } cases[] = {{MakeColorRef(110, 0, 0), 1}, {MakeColorRef(111, 0, 0), 2}, {MakeColorRef(20, 0, 0), 0},
                 {MakeColorRef(100, 0, 0), 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(palette.GetNearestPaletteIndex(c.color), c.index) << c.color;
    }
}

} // namespace
