#include "system/toolbelt/widgets/DibImage.h"

#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include "system/toolbelt/images/tests/DibFixtures.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/Palette.h"

namespace {

using dib_fixtures::PackedDib;
using dib_fixtures::Rgb;

// Two rows of two pixels: top row red, blue; bottom row green, white.
CDib Quarters()
{
    CDib dib;
    dib.Create(2, 2);
    dib.SetColorTableEntry(0, RGBQUAD{0, 0, 255, 0});
    dib.SetColorTableEntry(1, RGBQUAD{255, 0, 0, 0});
    dib.SetColorTableEntry(2, RGBQUAD{0, 255, 0, 0});
    dib.SetColorTableEntry(3, RGBQUAD{255, 255, 255, 0});
    *dib.GetPixelAddress(0, 0) = 0;
    *dib.GetPixelAddress(1, 0) = 1;
    *dib.GetPixelAddress(0, 1) = 2;
    *dib.GetPixelAddress(1, 1) = 3;
    return dib;
}

QImage Drawn(const CDib& dib, const DibRect& source)
{
    QImage target(2, 2, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    DrawDib(painter, dib, QRect(0, 0, 2, 2), source);
    return target;
}

TEST(DibImageTest, EightBitImagesBecomeIndexedImagesTopRowFirst)
{
    const CDib dib = Quarters();
    const QImage image = DibToImage(dib);
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixelIndex(0, 0), 0);
    EXPECT_EQ(image.pixelIndex(1, 1), 3);
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 255, 0));
    EXPECT_TRUE(DibToImage(CDib()).isNull());
}

TEST(DibImageTest, PaletteIndexTablesTakeThePalettesColours)
{
    CDib dib = Quarters();
    ASSERT_TRUE(dib.SetColorTableUsage(DIB_PAL_COLORS, nullptr));
    CPalette palette;
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{9, 9, 9, 0});
    entries[3] = PALETTEENTRY{10, 20, 30, 0};
    palette.CreatePalette(entries);
    EXPECT_EQ(DibToImage(dib, &palette).pixel(1, 1), qRgb(10, 20, 30));
}

TEST(DibImageTest, TwentyFourBitImagesKeepTheirColours)
{
    // 2 x 1: blue-green-red bytes per pixel, the row padded to 8 bytes.
    const std::vector<BYTE> packed = PackedDib(2, 1, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}, 0);
    std::vector<BYTE> file{'B', 'M'};
    file.resize(14, 0);
    file.insert(file.end(), packed.begin(), packed.end());
    CDib dib;
    ASSERT_TRUE(dib.LoadFileImage(file.data(), file.size()));
    const QImage image = DibToImage(dib);
    EXPECT_EQ(image.pixel(0, 0), qRgb(3, 2, 1));
    EXPECT_EQ(image.pixel(1, 0), qRgb(6, 5, 4));
}

TEST(DibImageTest, IndexedImagesBecomePackedDibsByteForByte)
{
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(40, 50, 60)});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    indexed.setPixel(2, 0, 1);
    indexed.setPixel(0, 1, 0);
    indexed.setPixel(1, 1, 0);
    indexed.setPixel(2, 1, 1);
    const std::vector<BYTE> packed = PackedDibFromImage(indexed);
    const std::vector<BYTE> expected = {
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
        3, 2, 1, 0, 60, 50, 40, 0, // the colour table
        0, 0, 1, 0,                // the bottom row first, padded
        1, 0, 1, 0,
    };
    EXPECT_EQ(packed, expected);
    EXPECT_TRUE(PackedDibFromImage(QImage(2, 2, QImage::Format_RGB32)).empty());
}

TEST(DibImageTest, ReversedSourceRectanglesDrawMirrored)
{
    const CDib dib = Quarters();
    struct Case {
        const char* name;
        DibRect source;
        QRgb topLeft;
        QRgb bottomRight;
    } cases[] = {
        {"as it is", {0, 0, 2, 2}, qRgb(255, 0, 0), qRgb(255, 255, 255)},
        {"right to left", {2, 0, 0, 2}, qRgb(0, 0, 255), qRgb(0, 255, 0)},
        {"bottom to top", {0, 2, 2, 0}, qRgb(0, 255, 0), qRgb(0, 0, 255)},
        {"both", {2, 2, 0, 0}, qRgb(255, 255, 255), qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Drawn(dib, c.source);
        EXPECT_EQ(image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(image.pixel(1, 1), c.bottomRight);
    }
    // The bottom-right pixel alone, stretched over the target.
    const QImage corner = Drawn(dib, DibRect{1, 1, 2, 2});
    EXPECT_EQ(corner.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(corner.pixel(1, 0), qRgb(255, 255, 255));
    // Outside the image nothing is drawn.
    EXPECT_EQ(Drawn(dib, DibRect{5, 5, 9, 9}).pixel(0, 0), qRgb(0, 0, 0));
}

TEST(DibImageTest, ButtonGreysTakeThePalettesButtonColours)
{
    platform::testing_support::TestApplication();
    CDib dib;
    dib.Create(1, 1);
    dib.SetColorTableEntry(0, RGBQUAD{128, 128, 128, 0});
    dib.SetColorTableEntry(1, RGBQUAD{192, 192, 192, 0});
    dib.SetColorTableEntry(2, RGBQUAD{223, 223, 223, 0});
    dib.SetColorTableEntry(3, RGBQUAD{0, 0, 255, 0});
    QPalette colors;
    colors.setColor(QPalette::Active, QPalette::Dark, QColor(10, 11, 12));
    colors.setColor(QPalette::Active, QPalette::Button, QColor(20, 21, 22));
    colors.setColor(QPalette::Active, QPalette::Midlight, QColor(30, 31, 32));
    Map3DColors(dib, colors);
    EXPECT_EQ(QRGB(dib.GetColorTableEntry(0)), MakeColorRef(10, 11, 12));
    EXPECT_EQ(QRGB(dib.GetColorTableEntry(1)), MakeColorRef(20, 21, 22));
    EXPECT_EQ(QRGB(dib.GetColorTableEntry(2)), MakeColorRef(30, 31, 32));
    EXPECT_EQ(QRGB(dib.GetColorTableEntry(3)), MakeColorRef(255, 0, 0));
}

} // namespace
