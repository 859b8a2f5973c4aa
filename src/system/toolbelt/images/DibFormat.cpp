#include "system/toolbelt/images/DibFormat.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace dib_format {

BITMAPINFOHEADER MakeInfoHeader(LONG width, LONG height, WORD bitCount, DWORD sizeImage, DWORD colorsUsed)
{
    BITMAPINFOHEADER header;
    header.biSize = InfoHeaderSize;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = CompressionNone;
    header.biSizeImage = sizeImage;
    header.biClrUsed = colorsUsed;
    return header;
}

BITMAPINFOHEADER ReadInfoHeader(const BYTE* at)
{
    BITMAPINFOHEADER header;
    header.biSize = ReadDword(at);
    header.biWidth = static_cast<LONG>(ReadDword(at + 4));
    header.biHeight = static_cast<LONG>(ReadDword(at + 8));
    header.biPlanes = ReadWord(at + 12);
    header.biBitCount = ReadWord(at + 14);
    header.biCompression = ReadDword(at + 16);
    header.biSizeImage = ReadDword(at + 20);
    header.biXPelsPerMeter = static_cast<LONG>(ReadDword(at + 24));
    header.biYPelsPerMeter = static_cast<LONG>(ReadDword(at + 28));
    header.biClrUsed = ReadDword(at + 32);
    header.biClrImportant = ReadDword(at + 36);
    return header;
}

void WriteInfoHeader(BYTE* at, const BITMAPINFOHEADER& header)
{
    WriteDword(at, header.biSize);
    WriteDword(at + 4, static_cast<DWORD>(header.biWidth));
    WriteDword(at + 8, static_cast<DWORD>(header.biHeight));
    WriteWord(at + 12, header.biPlanes);
    WriteWord(at + 14, header.biBitCount);
    WriteDword(at + 16, header.biCompression);
    WriteDword(at + 20, header.biSizeImage);
    WriteDword(at + 24, static_cast<DWORD>(header.biXPelsPerMeter));
    WriteDword(at + 28, static_cast<DWORD>(header.biYPelsPerMeter));
    WriteDword(at + 32, header.biClrUsed);
    WriteDword(at + 36, header.biClrImportant);
}

std::int64_t RowBytes(std::int64_t width, int bitCount)
{
    return ((bitCount * width + 7) / 8 + 3) & ~std::int64_t{3};
}

bool IsSupportedBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

std::optional<PackedDibLayout> LocatePackedDib(const std::vector<BYTE>& block)
{
    if (block.size() < InfoHeaderSize) {
        return std::nullopt;
    }
    const BITMAPINFOHEADER header = ReadInfoHeader(block.data());
    if (header.biSize < InfoHeaderSize || header.biSize > block.size() || header.biClrUsed > MaxColorEntries ||
        header.biWidth < 0 || header.biHeight == std::numeric_limits<LONG>::min() ||
        !IsSupportedBitCount(header.biBitCount)) {
        return std::nullopt;
    }
    const std::int64_t bitsOffset = std::int64_t{header.biSize} + 4 * std::int64_t{header.biClrUsed};
    const std::int64_t rowBytes = RowBytes(header.biWidth, header.biBitCount);
    const std::int64_t rows = std::abs(std::int64_t{header.biHeight});
    // Row size and row count each fit 34 bits; their product is only formed once it is known
    // to stay below the limit.
    if (rowBytes != 0 && rows > MaxImageBytes / rowBytes) {
        return std::nullopt;
    }
    if (bitsOffset + rowBytes * rows > static_cast<std::int64_t>(block.size())) {
        return std::nullopt;
    }
    return PackedDibLayout{header.biSize, static_cast<std::size_t>(bitsOffset)};
}

std::optional<PackedDibLayout> AdoptPackedDib(std::vector<BYTE>& block)
{
    if (block.size() < InfoHeaderSize) {
        return std::nullopt;
    }
    const BITMAPINFOHEADER header = ReadInfoHeader(block.data());
    // Rows without pixels take no bytes, so nothing in the file would bound how many there are
    // to walk: an image of width 0 may have no rows either.
    if (header.biSize < InfoHeaderSize || header.biCompression != CompressionNone ||
        !IsSupportedBitCount(header.biBitCount) || header.biWidth < 0 ||
        header.biHeight == std::numeric_limits<LONG>::min() || (header.biWidth == 0 && header.biHeight != 0)) {
        return std::nullopt;
    }
    const std::int64_t computedSize = StorageWidthOf(header.biWidth) * std::abs(std::int64_t{header.biHeight});
    if (computedSize > MaxImageBytes) {
        return std::nullopt;
    }
    if (header.biSizeImage < computedSize) {
        WriteDword(block.data() + SizeImageOffset, static_cast<DWORD>(computedSize));
    }
    if (header.biClrUsed == 0 && header.biBitCount != 24) {
        WriteDword(block.data() + ColorsUsedOffset, DWORD{1} << header.biBitCount);
    }
    std::optional<PackedDibLayout> layout = LocatePackedDib(block);
    if (!layout || !WidenToEightBits(block, *layout)) {
        return std::nullopt;
    }
    return layout;
}

std::optional<std::vector<BYTE>> PackedDibOfFileImage(const BYTE* bytes, std::size_t size)
{
    if (bytes == nullptr || size < FileHeaderSize || ReadWord(bytes + FileTypeOffset) != FileType) {
        return std::nullopt;
    }
    std::vector<BYTE> block;
    try {
        block.assign(bytes + FileHeaderSize, bytes + size);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (!AdoptPackedDib(block)) {
        return std::nullopt;
    }
    return block;
}

bool WidenToEightBits(std::vector<BYTE>& block, PackedDibLayout& layout)
{
    const int bitCount = ReadWord(block.data() + BitCountOffset);
    if (bitCount >= 8) {
        return true;
    }
    const std::int64_t width = static_cast<LONG>(ReadDword(block.data() + WidthOffset));
    const std::int64_t rows = std::abs(std::int64_t{static_cast<LONG>(ReadDword(block.data() + HeightOffset))});
    const std::int64_t sourceRow = RowBytes(width, bitCount);
    const std::int64_t targetRow = StorageWidthOf(width);
    std::vector<BYTE> widened;
    try {
        widened.assign(layout.bitsOffset + static_cast<std::size_t>(targetRow * rows), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::copy_n(block.begin(), layout.bitsOffset, widened.begin());
    const BYTE* source = block.data() + layout.bitsOffset;
    BYTE* target = widened.data() + layout.bitsOffset;
    const int mask = (1 << bitCount) - 1;
    for (std::int64_t row = 0; row < rows; ++row) {
        const BYTE* from = source + row * sourceRow;
        BYTE* to = target + row * targetRow;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t bit = x * bitCount;
            const int shift = 8 - bitCount - static_cast<int>(bit % 8);
            to[x] = static_cast<BYTE>((from[bit / 8] >> shift) & mask);
        }
    }
    WriteWord(widened.data() + BitCountOffset, 8);
    const std::optional<PackedDibLayout> widenedLayout = LocatePackedDib(widened);
    if (!widenedLayout) {
        return false;
    }
    block = std::move(widened);
    layout = *widenedLayout;
    return true;
}

} // namespace dib_format
