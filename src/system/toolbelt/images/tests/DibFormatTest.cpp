#include "system/toolbelt/images/DibFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "system/toolbelt/images/tests/DibFixtures.h"

namespace {

using dib_fixtures::BmpFile;
using dib_fixtures::PackedDib;
using dib_fixtures::Rgb;

void SetDword(std::vector<BYTE>& bytes, std::size_t offset, DWORD value)
{
    dib_format::WriteDword(bytes.data() + offset, value);
}

// A 2-colour, 5 x 2 image: bottom row 1 0 1 1 0, top row 0 1 0 0 1.
std::vector<BYTE> OneBitDib()
{
    return PackedDib(5, 2, 1, {Rgb{0, 0, 0}, Rgb{255, 255, 255}}, {0xB0, 0, 0, 0, 0x48, 0, 0, 0}, 0);
}

TEST(DibFormatTest, ABitmapFileBecomesAnEightBitPackedDibWithItsPixelValues)
{
    const std::vector<BYTE> file = BmpFile(OneBitDib(), 2);
    const std::optional<std::vector<BYTE>> block = dib_format::PackedDibOfFileImage(file.data(), file.size());
    ASSERT_TRUE(block);
    const BITMAPINFOHEADER header = dib_format::ReadInfoHeader(block->data());
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biClrUsed, 2u);
    EXPECT_EQ(header.biSizeImage, 16u); // two rows of 8 bytes
    const std::optional<dib_format::PackedDibLayout> layout = dib_format::LocatePackedDib(*block);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->tableOffset, 40u);
    EXPECT_EQ(layout->bitsOffset, 48u);
    ASSERT_EQ(block->size(), 48u + 16u);
    const std::vector<BYTE> pixels(block->begin() + 48, block->end());
    EXPECT_EQ(pixels, (std::vector<BYTE>{1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
}

TEST(DibFormatTest, HeadersThatDoNotFitTheirBytesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, DWORD>> dwords;
    } cases[] = {
        {"header longer than the block", {{0, 4000}}},
        {"header shorter than 40 bytes", {{0, 12}}},
        {"more than 256 colours", {{32, 257}}},
        {"negative width", {{4, 0xFFFFFFFF}}},
        {"lowest height", {{8, 0x80000000}}},
        {"rows beyond the block", {{8, 5}}},
        // Row size and row count so large that their product leaves 64 bits (24 bits a pixel).
        {"largest width and height", {{4, 0x7FFFFFFF}, {8, 0x7FFFFFFF}, {14, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> block = OneBitDib();
        for (const auto& [offset, value] : c.dwords) {
            SetDword(block, offset, value);
        }
        EXPECT_FALSE(dib_format::LocatePackedDib(block));
        std::vector<BYTE> adopted = block;
        EXPECT_FALSE(dib_format::AdoptPackedDib(adopted));
    }
    // Rows of width 0 take no bytes: a short file could make a reader walk a billion of them.
    std::vector<BYTE> emptyRows = OneBitDib();
    SetDword(emptyRows, 4, 0);
    SetDword(emptyRows, 8, 889192448);
    EXPECT_FALSE(dib_format::AdoptPackedDib(emptyRows));
    const std::vector<BYTE> notBm{'X', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(dib_format::PackedDibOfFileImage(notBm.data(), notBm.size()));
    EXPECT_FALSE(dib_format::PackedDibOfFileImage(notBm.data(), 4));
}

} // namespace
