#pragma once
// The byte layout of a device-independent bitmap as .bmp files and bitmap resources hold it: an
// optional 14-byte file header, the 40-byte info header, the colour table and the pixel rows
// (bottom row first, each padded to a multiple of 4 bytes). All numbers are little-endian.
//
// The reading of those bytes (checking a packed DIB, widening images of fewer than 8 bits per
// pixel) is here, without windows, so that every program can read bitmaps from outside; the
// image class that draws them is CDib (widgets/Dib.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

// The info header, field for field; the plain struct has the file's offsets and size.
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0; // positive: rows stored bottom-up
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(offsetof(BITMAPINFOHEADER, biBitCount) == 14);
static_assert(offsetof(BITMAPINFOHEADER, biSizeImage) == 20);
static_assert(offsetof(BITMAPINFOHEADER, biClrUsed) == 32);

// One colour-table entry in RGB mode.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

namespace dib_format {

inline constexpr std::size_t FileHeaderSize = 14;
inline constexpr std::size_t InfoHeaderSize = 40;
inline constexpr WORD FileType = 0x4D42; // "BM"
// File header fields (the 14 bytes are packed, so they are read by offset).
inline constexpr std::size_t FileTypeOffset = 0;
inline constexpr std::size_t FileSizeOffset = 2;
inline constexpr std::size_t FileBitsOffsetOffset = 10;
// In a header of another size than 40 the bit count is read at this offset.
inline constexpr std::size_t OtherHeaderBitCountOffset = 10;
inline constexpr DWORD CompressionNone = 0;
// Info header fields read in place.
inline constexpr std::size_t WidthOffset = 4;
inline constexpr std::size_t HeightOffset = 8;
inline constexpr std::size_t BitCountOffset = 14;
inline constexpr std::size_t SizeImageOffset = 20;
inline constexpr std::size_t ColorsUsedOffset = 32;
inline constexpr int MaxColorEntries = 256;
// Images larger than this many pixel bytes are refused rather than allocated.
inline constexpr std::int64_t MaxImageBytes = std::int64_t{1} << 30;

inline WORD ReadWord(const BYTE* at)
{
    return static_cast<WORD>(at[0] | (at[1] << 8));
}
inline DWORD ReadDword(const BYTE* at)
{
    return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
           (static_cast<DWORD>(at[3]) << 24);
}
inline void WriteWord(BYTE* at, WORD value)
{
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}
inline void WriteDword(BYTE* at, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        *at++ = static_cast<BYTE>(value >> shift);
    }
}

// A 40-byte header of an uncompressed image with one plane.
BITMAPINFOHEADER MakeInfoHeader(LONG width, LONG height, WORD bitCount, DWORD sizeImage, DWORD colorsUsed);

// The header from the first 40 bytes of `at`.
BITMAPINFOHEADER ReadInfoHeader(const BYTE* at);
void WriteInfoHeader(BYTE* at, const BITMAPINFOHEADER& header);

// Bytes of one stored row of `width` pixels at `bitCount` bits, padded to 4 bytes.
std::int64_t RowBytes(std::int64_t width, int bitCount);

// A row of `width` pixels of one byte each, padded to 4 bytes.
inline std::int64_t StorageWidthOf(std::int64_t width)
{
    return (width + 3) & ~std::int64_t{3};
}

// 1, 2, 4 and 8 bits per pixel (palette images) and 24 (colours in the pixels).
bool IsSupportedBitCount(int bitCount);

// Where the colour table and the pixel rows of a packed DIB begin.
struct PackedDibLayout {
    std::size_t tableOffset = 0;
    std::size_t bitsOffset = 0;
};

// The layout of a packed DIB (info header, colour table, pixel rows), checked against its size:
// nothing when the header is shorter than 40 bytes or longer than the block, the colour table
// has more than 256 entries, the width is negative, the bit count is not supported, or the rows
// the header announces are not all in the block. Longer header versions are read through their
// first 40 bytes, with the colour table after the whole header.
std::optional<PackedDibLayout> LocatePackedDib(const std::vector<BYTE>& block);

// Makes a packed DIB as a resource or a .bmp file holds it into the form the library keeps: an
// uncompressed image whose image size and colours-used fields are filled in, widened to 8 bits
// per pixel when it has fewer. Nothing, with `block` left as it may be, for anything else, and
// for an image of width 0 that claims rows.
std::optional<PackedDibLayout> AdoptPackedDib(std::vector<BYTE>& block);

// The packed DIB of a .bmp file's bytes (the file header dropped), adopted as AdoptPackedDib
// does; nothing when the bytes are not a bitmap file or the DIB is refused.
std::optional<std::vector<BYTE>> PackedDibOfFileImage(const BYTE* bytes, std::size_t size);

// Widens an image of 1, 2 or 4 bits per pixel to one byte per pixel, the colour table kept;
// false (and nothing changed) when memory cannot hold the result. Images of 8 bits or more are
// left as they are.
bool WidenToEightBits(std::vector<BYTE>& block, PackedDibLayout& layout);

} // namespace dib_format

inline COLORREF ColorOfQuad(const RGBQUAD& quad)
{
    return MakeColorRef(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}
inline BYTE GetRValue(COLORREF color)
{
    return static_cast<BYTE>(color);
}
inline BYTE GetGValue(COLORREF color)
{
    return static_cast<BYTE>(color >> 8);
}
inline BYTE GetBValue(COLORREF color)
{
    return static_cast<BYTE>(color >> 16);
}
