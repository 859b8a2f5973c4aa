#include "system/toolbelt/widgets/Dib.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "system/toolbelt/images/tests/DibFixtures.h"
#include "SimulatedPaletteDevice.h"
#include "system/toolbelt/widgets/BitmapResources.h"
#include "system/toolbelt/widgets/DibPal.h"
#include "system/toolbelt/widgets/PaletteDevice.h"
#include "system/toolbelt/widgets/PaletteManager.h"

namespace {

using dib_fixtures::BmpFile;
using dib_fixtures::PackedDib;
using dib_fixtures::Rgb;

std::vector<BYTE> BlockOf(const CDib& dib)
{
    return std::vector<BYTE>(dib.GetPackedDIBAddress(), dib.GetPackedDIBAddress() + dib.GetPackedDIBSize());
}

std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, std::size_t from, std::size_t count)
{
    return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                             bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

std::vector<Rgb> Gradient(int count)
{
    std::vector<Rgb> colors;
    for (int index = 0; index < count; ++index) {
        colors.push_back(Rgb{static_cast<BYTE>(index * 10), static_cast<BYTE>(index), static_cast<BYTE>(255 - index)});
    }
    return colors;
}

BOOL LoadBytes(CDib& dib, const std::vector<BYTE>& file)
{
    return dib.LoadFileImage(file.data(), file.size());
}

// A 16-colour, 3 x 2 image: bottom row 1 2 3, top row 15 0 9.
std::vector<BYTE> FourBitFile()
{
    return BmpFile(PackedDib(3, 2, 4, Gradient(16), {0x12, 0x30, 0, 0, 0xF0, 0x90, 0, 0}, 0), 16);
}

// A palette device whose system reserves 16 entries: the display's default palette of 20 static
// colours then does not fit, so no identity palette can be made.
class SixteenReservedDevice : public TrueColorScreen {
public:
    bool IsPaletteDevice() const override { return true; }
    int PaletteSize() const override { return 256; }
    int ReservedEntries() const override { return 16; }
};

TEST(DibTest, CreateWritesTheHeaderTableAndBitsByteForByte)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 2));
    const std::vector<BYTE> block = BlockOf(dib);
    ASSERT_EQ(block.size(), 40u + 1024u + 8u);
    const std::vector<BYTE> header = {0x28, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,
                                      8,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Slice(block, 0, 40), header);
    EXPECT_EQ(Slice(block, 40, 1024 + 8), std::vector<BYTE>(1024 + 8, 0));
    EXPECT_EQ(dib.GetNumColorEntries(), 256);
    EXPECT_EQ(dib.GetStorageWidth(), 4);
    EXPECT_EQ(dib.GetImageSize(), 8u);
    EXPECT_EQ(dib.GetBitsAddress() - dib.GetPackedDIBAddress(), 40 + 1024);
    EXPECT_EQ(dib.GetResourceID(), 0u);
}

TEST(DibTest, FileImageIsTheFileHeaderFollowedByTheBlock)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 2));
    const std::vector<BYTE> file = dib.FileImage();
    ASSERT_EQ(file.size(), 14u + 1072u);
    const std::vector<BYTE> fileHeader = {'B', 'M', 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0};
    EXPECT_EQ(Slice(file, 0, 14), fileHeader);
    EXPECT_EQ(Slice(file, 14, 1072), BlockOf(dib));
}

TEST(DibTest, SaveWritesAFileThatLoadsBackToTheSameBlock)
{
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    const std::filesystem::path path = std::filesystem::path(std::getenv("VAZ_HOME")) / "saved.bmp";
    ASSERT_TRUE(dib.Save(path.string()));
    std::ifstream file(path, std::ios::binary);
    const std::vector<BYTE> written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, dib.FileImage());
    CDib again;
    ASSERT_TRUE(again.Load(path.string()));
    EXPECT_EQ(BlockOf(again), BlockOf(dib));
}

TEST(DibTest, FourBitImagesWidenToOneBytePerPixelWithTheirSixteenColours)
{
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    const std::vector<BYTE> block = BlockOf(dib);
    ASSERT_EQ(block.size(), 40u + 64u + 8u);
    // Bit count 8, image size raised to the 8-bit size, colours used set to 16.
    const std::vector<BYTE> header = {0x28, 0, 0, 0, 3, 0, 0, 0, 2,    0,    0, 0, 1,    0,    8, 0, 0,    0, 0, 0,
                                      8,    0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Slice(block, 0, 40), header);
    EXPECT_EQ(Slice(block, 104, 8), (std::vector<BYTE>{1, 2, 3, 0, 15, 0, 9, 0}));
    EXPECT_EQ(dib.GetNumColorEntries(), 16);
    EXPECT_EQ(dib.GetPixelValue(0, 0), 15);
    EXPECT_EQ(dib.GetPixelValue(2, 1), 3);
    EXPECT_EQ(dib.GetPixelColor(2, 0), MakeColorRef(90, 9, 246));
}

TEST(DibTest, OneAndTwoBitImagesWidenToTheirPixelValues)
{
    struct Case {
        const char* name;
        int width;
        int bitCount;
        std::vector<BYTE> row;
        std::vector<BYTE> widened;
        int entries;
    } cases[] = {
        {"1 bit", 10, 1, {0xB0, 0x40, 0, 0}, {1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}, 2},
        {"2 bits", 5, 2, {0x1B, 0xC0, 0, 0}, {0, 1, 2, 3, 3, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        ASSERT_TRUE(LoadBytes(dib, BmpFile(PackedDib(c.width, 1, c.bitCount, Gradient(c.entries), c.row, 0),
                                           static_cast<std::size_t>(c.entries))));
        EXPECT_EQ(dib.GetInfoHeader().biBitCount, 8);
        EXPECT_EQ(dib.GetNumColorEntries(), c.entries);
        EXPECT_EQ(std::vector<BYTE>(dib.GetBitsAddress(), dib.GetBitsAddress() + dib.GetImageSize()), c.widened);
    }
}

TEST(DibTest, BadFilesFailAndLeaveTheImageEmpty)
{
    std::vector<BYTE> notBm = FourBitFile();
    notBm[0] = 'X';
    std::vector<BYTE> truncated = FourBitFile();
    truncated.resize(truncated.size() - 3);
    std::vector<BYTE> compressed = FourBitFile();
    compressed[14 + 16] = 2; // run-length compression
    std::vector<BYTE> tooManyColours = FourBitFile();
    tooManyColours[14 + 32] = 0x01;
    tooManyColours[14 + 33] = 0x01; // 257 colours
    std::vector<BYTE> headerOnly = FourBitFile();
    headerOnly.resize(14);
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"not BM", notBm},
        {"shorter than a file header", std::vector<BYTE>{'B', 'M', 0, 0}},
        {"bits cut short", truncated},
        {"compressed", compressed},
        {"more than 256 colours", tooManyColours},
        {"file header only", headerOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        ASSERT_TRUE(dib.Create(4, 4));
        EXPECT_FALSE(LoadBytes(dib, c.bytes));
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_EQ(dib.GetPixelAddress(0, 0), nullptr);
    }
    CDib missing;
    EXPECT_FALSE(missing.Load(std::string("/nonexistent/folder/picture.bmp")));
}

TEST(DibTest, PixelAddressesCountRowsFromTheTop)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(5, 3));
    const BYTE* bits = dib.GetBitsAddress();
    EXPECT_EQ(dib.GetPixelAddress(0, 0), bits + 2 * 8); // first byte of the last row in memory
    EXPECT_EQ(dib.GetPixelAddress(4, 2), bits + 4);
    EXPECT_EQ(dib.GetPixelAddress(5, 0), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(-1, 0), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(0, 3), nullptr);
    dib.SetColorTableEntry(0, RGBQUAD{3, 2, 1, 0});
    EXPECT_EQ(dib.GetPixelColor(9, 9), MakeColorRef(1, 2, 3));
    EXPECT_EQ(dib.GetPixelValue(9, 9), 0);
}

TEST(DibTest, ColourLookupsFindTheFirstMatch)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(2, 2));
    dib.SetColorTableEntry(0, RGBQUAD{0, 0, 0, 0});
    dib.SetColorTableEntry(1, RGBQUAD{0, 0, 100, 0});  // red 100
    dib.SetColorTableEntry(2, RGBQUAD{0, 0, 120, 0});  // red 120
    dib.SetColorTableEntry(3, RGBQUAD{0, 0, 100, 0});  // red 100 again
    EXPECT_EQ(dib.GetColorIndex(MakeColorRef(100, 0, 0)), 1);
    EXPECT_EQ(dib.GetColorIndex(MakeColorRef(101, 0, 0)), -1);
    // 110 is 10 from both 100 and 120: the lower index wins.
    EXPECT_EQ(dib.GetNearestColorIndex(MakeColorRef(110, 0, 0)), 1);
    EXPECT_EQ(dib.GetNearestColorIndex(MakeColorRef(119, 0, 0)), 2);
    CDib empty;
    EXPECT_EQ(empty.GetColorIndex(0), -1);
    EXPECT_EQ(empty.GetNearestColorIndex(0), -1);
}

TEST(DibTest, ColoursUsedReportsTheFirstFreeIndexBelowTheLimit)
{
    struct Case {
        const char* name;
        std::vector<BYTE> pixels; // 4 x 2, row padding none
        int n;
        int count;
        int firstFree;
        int reserved;
    } cases[] = {
        {"gap at 2", {0, 1, 3, 4, 5, 6, 7, 8}, 16, 8, 2, 8},
        {"all of 0..7", {0, 1, 2, 3, 4, 5, 6, 7}, 8, 8, 8, 8},
        {"values above the limit", {0, 1, 2, 3, 250, 251, 252, 253}, 4, 8, 4, 8},
        {"middle values", {20, 21, 22, 23, 20, 21, 22, 23}, 16, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        ASSERT_TRUE(dib.Create(4, 2));
        std::copy(c.pixels.begin(), c.pixels.end(), dib.GetBitsAddress());
        std::vector<int> used(static_cast<std::size_t>(c.n), -1);
        int firstFree = -1;
        int reserved = -1;
        EXPECT_EQ(dib.GetColorsUsed(used.data(), firstFree, reserved, c.n), c.count);
        EXPECT_EQ(firstFree, c.firstFree);
        EXPECT_EQ(reserved, c.reserved);
        for (int index = 0; index < c.n; ++index) {
            const bool occurs = std::find(c.pixels.begin(), c.pixels.end(), index) != c.pixels.end();
            EXPECT_EQ(used[static_cast<std::size_t>(index)], occurs ? 1 : 0) << index;
        }
    }
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 2));
    int reserved = 0;
    EXPECT_EQ(dib.GetNumUniqueColors(reserved), 1);
    EXPECT_EQ(reserved, 1);
}

TEST(DibTest, SourceAreasCountStoredRowsAndMirrorReversedRectangles)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(10, 8));
    struct Case {
        const char* name;
        DibRect source;
        std::optional<DibSourceArea> area;
    } cases[] = {
        {"whole image", {0, 0, 10, 8}, DibSourceArea{0, 0, 10, 8}},
        {"top left quarter", {0, 0, 5, 4}, DibSourceArea{0, 4, 5, 4}},
        {"clipped to the image", {-5, 6, 20, 20}, DibSourceArea{0, 0, 10, 2}},
        {"right to left", {10, 0, 0, 8}, DibSourceArea{0, 0, -10, 8}},
        {"bottom to top", {2, 5, 4, 1}, DibSourceArea{2, 3, 2, -4}},
        {"outside", {20, 20, 30, 30}, std::nullopt},
        {"empty", {3, 3, 3, 6}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dib.SourceArea(c.source), c.area);
    }
}

TEST(DibTest, ConvertToMaxColorEntriesMovesTheBitsBehindAFullTable)
{
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    ASSERT_TRUE(dib.ConvertToMaxColorEntries());
    const std::vector<BYTE> block = BlockOf(dib);
    ASSERT_EQ(block.size(), 40u + 1024u + 8u);
    EXPECT_EQ(dib.GetInfoHeader().biClrUsed, 256u);
    EXPECT_EQ(Slice(block, 40 + 4 * 15, 4), (std::vector<BYTE>{240, 15, 150, 0}));
    EXPECT_EQ(Slice(block, 40 + 64, 1024 - 64), std::vector<BYTE>(1024 - 64, 0));
    EXPECT_EQ(Slice(block, 40 + 1024, 8), (std::vector<BYTE>{1, 2, 3, 0, 15, 0, 9, 0}));
}

TEST(DibTest, MapColorsToPaletteRewritesPixelsAndTable)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(2, 1));
    dib.SetColorTableEntry(0, RGBQUAD{0, 0, 250, 7});   // near red
    dib.SetColorTableEntry(1, RGBQUAD{10, 10, 10, 7});  // near black
    for (int index = 2; index < 256; ++index) {
        dib.SetColorTableEntry(index, RGBQUAD{0, 0, 250, 7});
    }
    dib.GetBitsAddress()[0] = 0;
    dib.GetBitsAddress()[1] = 1;
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{0, 0, 255, 0});
    entries[0] = PALETTEENTRY{0, 0, 0, 0};
    entries[7] = PALETTEENTRY{255, 0, 0, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(entries));
    ASSERT_TRUE(dib.MapColorsToPalette(&palette));
    EXPECT_EQ(dib.GetPixelValue(0, 0), 7);
    EXPECT_EQ(dib.GetPixelValue(1, 0), 0);
    // The table takes the palette's colours; the fourth byte keeps its value.
    const RGBQUAD seven = dib.GetColorTableEntry(7);
    EXPECT_EQ(std::vector<BYTE>({seven.rgbBlue, seven.rgbGreen, seven.rgbRed, seven.rgbReserved}),
              (std::vector<BYTE>{0, 0, 255, 7}));
    CPalette small;
    ASSERT_TRUE(small.CreatePalette(std::vector<PALETTEENTRY>(16)));
    EXPECT_FALSE(dib.MapColorsToPalette(&small));
    EXPECT_FALSE(dib.MapColorsToPalette(nullptr));
}

TEST(DibTest, PaletteIndexUsageWritesSixteenBitIndices)
{
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    ASSERT_TRUE(dib.SetColorTableUsage(DIB_PAL_COLORS, nullptr));
    EXPECT_EQ(dib.GetDibUsage(), DIB_PAL_COLORS);
    const std::vector<BYTE> table(dib.GetColorTableAddress(), dib.GetColorTableAddress() + 32);
    std::vector<BYTE> expected;
    for (int index = 0; index < 16; ++index) {
        expected.push_back(static_cast<BYTE>(index));
        expected.push_back(0);
    }
    EXPECT_EQ(table, expected);
    EXPECT_TRUE(dib.FileImage().empty());
    // Back to colours from a palette.
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(std::vector<PALETTEENTRY>(16, PALETTEENTRY{1, 2, 3, 0})));
    EXPECT_FALSE(dib.SetColorTableUsage(DIB_RGB_COLORS, nullptr));
    ASSERT_TRUE(dib.SetColorTableUsage(DIB_RGB_COLORS, &palette));
    EXPECT_EQ(QRGB(dib.GetColorTableEntry(9)), MakeColorRef(1, 2, 3));
}

TEST(DibTest, ReplaceColorReportsTheChangedPixelsAndTheirBox)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(10, 10));
    dib.SetColorTableEntry(0, RGBQUAD{255, 255, 255, 0}); // white
    dib.SetColorTableEntry(1, RGBQUAD{0, 0, 255, 0});     // red
    dib.SetColorTableEntry(2, RGBQUAD{255, 0, 0, 0});     // blue
    *dib.GetPixelAddress(3, 2) = 1;
    DWORD count = 99;
    DibRect rect{9, 9, 9, 9};
    ASSERT_TRUE(dib.ReplaceColor(MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255), count, rect, TRUE, FALSE));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(rect, (DibRect{3, 2, 3, 2}));
    EXPECT_EQ(dib.GetPixelValue(3, 2), 2);

    // Two blue pixels: the box spans both.
    *dib.GetPixelAddress(7, 8) = 2;
    ASSERT_TRUE(dib.ReplaceColor(MakeColorRef(0, 0, 255), MakeColorRef(255, 0, 0), count, rect, TRUE, FALSE));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(rect, (DibRect{3, 2, 7, 8}));
    // A colour the table lacks, asked for exactly.
    EXPECT_FALSE(dib.ReplaceColor(MakeColorRef(1, 2, 3), MakeColorRef(255, 0, 0), count, rect, TRUE, FALSE));
    EXPECT_EQ(count, 0u);
}

TEST(DibTest, MergeWithoutAnyPaletteFails)
{
    SixteenReservedDevice device;
    ScopedScreenDevice screen(&device);
    ASSERT_EQ(CPaletteManager::GetSystemPalette(), nullptr);
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    PalMergeResult result{1, 1, 1, 1, 1};
    EXPECT_FALSE(dib.Merge(DIB_RGB_COLORS, &result, nullptr));
    EXPECT_EQ(result, (PalMergeResult{1, 1, 1, 1, 1}));
}

TEST(DibTest, MergeIntoTheApplicationPaletteRemapsThePixels)
{
    ScopedScreenDevice screen(nullptr);
    CDib dib;
    ASSERT_TRUE(LoadBytes(dib, FourBitFile()));
    PalMergeResult result;
    ASSERT_TRUE(dib.Merge(DIB_RGB_COLORS, &result, nullptr));
    // Six colour indices occur: 0 (also in the row padding), 1, 2, 3, 9 and 15. Colour 0 is the
    // static blue at 250; the other five take the free entries from 10 on.
    EXPECT_EQ(result, (PalMergeResult{25, 6, 5, 6, 0}));
    EXPECT_EQ(*CPaletteManager::GetMergeResult(), result);
    // Every pixel now names the palette entry of its colour.
    const CDibPal& palette = *CPaletteManager::GetSystemPalette();
    EXPECT_EQ(dib.GetNumColorEntries(), 256);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const PALETTEENTRY& entry = palette.Entries()[dib.GetPixelValue(x, y)];
            EXPECT_EQ(dib.GetPixelColor(x, y), MakeColorRef(entry.peRed, entry.peGreen, entry.peBlue));
        }
    }
    EXPECT_EQ(dib.GetPixelColor(0, 0), MakeColorRef(150, 15, 240));
}

TEST(DibTest, CopiesHoldTheirOwnBlock)
{
    CDib empty;
    CDib emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.IsEmpty());
    CDib loaded;
    ASSERT_TRUE(LoadBytes(loaded, FourBitFile()));
    CDib copy(loaded);
    ASSERT_FALSE(copy.IsEmpty());
    EXPECT_NE(copy.GetPackedDIBAddress(), loaded.GetPackedDIBAddress());
    EXPECT_EQ(BlockOf(copy), BlockOf(loaded));
    *copy.GetPixelAddress(0, 0) = 4;
    EXPECT_EQ(loaded.GetPixelValue(0, 0), 15);
    CDib assigned;
    ASSERT_TRUE(assigned.Create(1, 1));
    assigned = empty;
    EXPECT_TRUE(assigned.IsEmpty());
}

TEST(DibTest, ResourcesLoadByNumberAlongTheChain)
{
    const std::vector<BYTE> packed = PackedDib(3, 2, 4, Gradient(16), {0x12, 0x30, 0, 0, 0xF0, 0x90, 0, 0}, 0);
    BitmapResourceRegistration first("DibTest.first", {{500, [&] { return packed; }}});
    BitmapResourceRegistration second("DibTest.second", {{501, [&] { return packed; }}, {502, [] {
                                                              return std::vector<BYTE>{1, 2, 3};
                                                          }}});
    CDib dib;
    ASSERT_TRUE(dib.Load(500));
    EXPECT_EQ(dib.GetResourceID(), 500u);
    EXPECT_EQ(dib.GetPixelValue(0, 0), 15);
    EXPECT_TRUE(dib.Load(501, "DibTest.second"));
    EXPECT_FALSE(dib.Load(500, "DibTest.second"));
    EXPECT_FALSE(dib.Load(502));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_FALSE(dib.Load(503));
}

} // namespace
