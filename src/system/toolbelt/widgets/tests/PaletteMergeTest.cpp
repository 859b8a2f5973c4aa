#include "system/toolbelt/widgets/PaletteMerge.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "system/toolbelt/images/tests/DibFixtures.h"
#include "SimulatedPaletteDevice.h"
#include "system/toolbelt/widgets/BitmapResources.h"
#include "system/toolbelt/widgets/Dib.h"

namespace {

using dib_fixtures::BmpFile;
using dib_fixtures::PackedDib;
using dib_fixtures::Rgb;

// A 4 x 1 picture of two colours of its own: pixels 0 1 1 0.
std::vector<BYTE> TwoColourPacked(BYTE shade)
{
    return PackedDib(4, 1, 8, {Rgb{shade, 1, 2}, Rgb{shade, 3, 4}}, {0, 1, 1, 0}, 2);
}

class PaletteMergeTest : public testing::Test {
protected:
    PaletteMergeTest() : screen_(nullptr) {}

    std::string WriteBitmap(const char* name, BYTE shade)
    {
        const std::filesystem::path path = std::filesystem::path(std::getenv("VAZ_HOME")) / name;
        const std::vector<BYTE> bytes = BmpFile(TwoColourPacked(shade), 2);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

private:
    ScopedScreenDevice screen_;
};

TEST_F(PaletteMergeTest, BitmapsAreAddedUntilTheListEndsOrFails)
{
    const std::string first = WriteBitmap("first.bmp", 100);
    const std::string second = WriteBitmap("second.bmp", 110);
    const std::string missing = (std::filesystem::path(std::getenv("VAZ_HOME")) / "missing.bmp").string();
    CPaletteMerge merge;
    const char* withMissing[] = {first.c_str(), missing.c_str(), second.c_str()};
    ASSERT_TRUE(merge.AddBitmaps(withMissing, 3));
    ASSERT_EQ(merge.GetCount(), 2);
    EXPECT_EQ(merge.GetResult(0), (PalMergeResult{22, 2, 2, 2, 0}));
    EXPECT_EQ(merge.GetResult(1), (PalMergeResult{24, 2, 2, 2, 0}));
    EXPECT_EQ(merge.GetResult(2), std::nullopt);

    const char* withNull[] = {first.c_str(), nullptr, second.c_str()};
    ASSERT_TRUE(merge.InitIdentityPalette());
    ASSERT_TRUE(merge.AddBitmaps(withNull, 3));
    EXPECT_EQ(merge.GetCount(), 1);
    const char* onlyMissing[] = {missing.c_str()};
    EXPECT_FALSE(merge.AddBitmaps(onlyMissing, 1));
    EXPECT_FALSE(merge.AddBitmaps(static_cast<const char* const*>(nullptr), 1));
}

TEST_F(PaletteMergeTest, TheFiftyFirstBitmapIsIgnored)
{
    const std::string file = WriteBitmap("many.bmp", 90);
    const std::vector<const char*> files(51, file.c_str());
    CPaletteMerge merge;
    ASSERT_TRUE(merge.AddBitmaps(files.data(), 51));
    EXPECT_EQ(merge.GetCount(), CPaletteMerge::Capacity);
    EXPECT_FALSE(merge.AddBitmaps(files.data(), 1));
    EXPECT_EQ(merge.GetCount(), CPaletteMerge::Capacity);
}

TEST_F(PaletteMergeTest, StoringMapsTheFilesToTheIdentityPalette)
{
    const std::string file = WriteBitmap("stored.bmp", 120);
    BitmapResourceRegistration resources("PaletteMergeTest", {{600, [] { return TwoColourPacked(130); }}});
    CPaletteMerge merge;
    const char* files[] = {file.c_str()};
    const UINT ids[] = {600, 601};
    ASSERT_TRUE(merge.AddBitmaps(files, 1));
    ASSERT_TRUE(merge.AddBitmaps(ids, 2));
    ASSERT_EQ(merge.GetCount(), 2);
    // The bitmap from the resources has no file to go back to.
    EXPECT_FALSE(merge.StoreNewBitmaps());

    const std::unique_ptr<CDibPal> identity = merge.GetIdentifyPalette();
    ASSERT_NE(identity, nullptr);
    CDib stored;
    ASSERT_TRUE(stored.Load(file));
    ASSERT_EQ(stored.GetNumColorEntries(), 256);
    EXPECT_EQ(stored.GetPixelValue(0, 0), 10);
    EXPECT_EQ(stored.GetPixelValue(1, 0), 11);
    EXPECT_EQ(stored.GetPixelColor(1, 0), MakeColorRef(120, 3, 4));
    for (int index = 0; index < 256; ++index) {
        const PALETTEENTRY& entry = identity->Entries()[index];
        EXPECT_EQ(QRGB(stored.GetColorTableEntry(index)), MakeColorRef(entry.peRed, entry.peGreen, entry.peBlue));
    }

    const std::string master = (std::filesystem::path(std::getenv("VAZ_HOME")) / "master.bmp").string();
    ASSERT_TRUE(merge.StoreIdentityPalette(master));
    CDib palette;
    ASSERT_TRUE(palette.Load(master));
    EXPECT_EQ(palette.GetWidth(), 32);
    EXPECT_EQ(palette.GetHeight(), 32);
    EXPECT_EQ(QRGB(palette.GetColorTableEntry(13)), MakeColorRef(130, 3, 4));

    const char* paths[] = {file.c_str(), nullptr};
    EXPECT_FALSE(merge.StoreNewBitmaps(paths, 2));
    EXPECT_TRUE(merge.StoreNewBitmaps(paths, 1));
}

TEST_F(PaletteMergeTest, NothingIsStoredBeforeAPaletteIsMade)
{
    CPaletteMerge merge;
    EXPECT_EQ(merge.GetIdentifyPalette(), nullptr);
    EXPECT_FALSE(merge.StoreNewBitmaps());
    EXPECT_FALSE(merge.StoreIdentityPalette((std::filesystem::path(std::getenv("VAZ_HOME")) / "none.bmp").string()));
    EXPECT_FALSE(merge.SaveOneBitmap("x.bmp", nullptr));
}

} // namespace
