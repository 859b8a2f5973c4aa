#include "system/toolbelt/widgets/Dib.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>

#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/WindowsPath.h"
#include "system/toolbelt/widgets/BitmapResources.h"
#include "system/toolbelt/widgets/DibPal.h"
#include "system/toolbelt/widgets/PaletteManager.h"

namespace {

using namespace dib_format;

constexpr int MaxColorEntries = 256;
constexpr std::size_t WidthOffset = 4;
constexpr std::size_t HeightOffset = 8;
constexpr std::size_t BitCountOffset = 14;
constexpr std::size_t CompressionOffset = 16;
constexpr std::size_t SizeImageOffset = 20;
constexpr std::size_t ColorsUsedOffset = 32;
// Images larger than this many pixel bytes are refused rather than allocated.
constexpr std::int64_t MaxImageBytes = std::int64_t{1} << 30;

int EntriesByBitCount(int bitCount)
{
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool IsSupportedBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

std::int64_t StorageWidthOf(std::int64_t width)
{
    return (width + 3) & ~std::int64_t{3};
}

RGBQUAD QuadOf(COLORREF color)
{
    return RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

} // namespace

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

} // namespace dib_format

CDib::CDib(const CDib& other) : m_nResID(other.m_nResID), m_nUsage(other.m_nUsage), m_block(other.m_block)
{
    if (!m_block.empty()) {
        Locate();
    }
}

CDib& CDib::operator=(const CDib& other)
{
    if (this != &other) {
        Destroy();
        if (!other.IsEmpty()) {
            m_nUsage = other.m_nUsage;
            m_nResID = other.m_nResID;
            m_block = other.m_block;
            Locate();
        }
    }
    return *this;
}

void CDib::Destroy()
{
    m_block.clear();
    m_block.shrink_to_fit();
    m_tableOffset = 0;
    m_bitsOffset = 0;
}

DWORD CDib::HeaderDword(std::size_t offset) const
{
    return IsEmpty() ? 0 : ReadDword(m_block.data() + offset);
}

void CDib::SetHeaderDword(std::size_t offset, DWORD value)
{
    WriteDword(m_block.data() + offset, value);
}

DWORD CDib::HeaderSize() const
{
    return HeaderDword(0);
}

WORD CDib::BitCount() const
{
    return IsEmpty() ? 0 : ReadWord(m_block.data() + BitCountOffset);
}

std::int64_t CDib::RowCount() const
{
    return std::abs(static_cast<std::int64_t>(GetHeight()));
}

// Every header this class accepts is at least the 40-byte info header; the later, longer header
// versions are read through their first 40 bytes, with the colour table after the whole header.
bool CDib::Locate()
{
    if (m_block.size() < InfoHeaderSize) {
        return false;
    }
    const DWORD headerSize = HeaderSize();
    const DWORD colorsUsed = HeaderDword(ColorsUsedOffset);
    const LONG width = GetWidth();
    const LONG height = GetHeight();
    if (headerSize < InfoHeaderSize || headerSize > m_block.size() || colorsUsed > MaxColorEntries || width < 0 ||
        height == std::numeric_limits<LONG>::min()) {
        return false;
    }
    const int bitCount = BitCount();
    const std::int64_t bitsOffset = std::int64_t{headerSize} + 4 * std::int64_t{colorsUsed};
    const std::int64_t rows = RowCount();
    const std::int64_t needed = bitsOffset + RowBytes(width, bitCount) * rows;
    if (!IsSupportedBitCount(bitCount) || RowBytes(width, bitCount) * rows > MaxImageBytes ||
        needed > static_cast<std::int64_t>(m_block.size())) {
        return false;
    }
    m_tableOffset = headerSize;
    m_bitsOffset = static_cast<std::size_t>(bitsOffset);
    return true;
}

BOOL CDib::Create(int width, int height)
{
    Destroy();
    if (width < 0 || height < 0) {
        return FALSE;
    }
    const std::int64_t imageSize = StorageWidthOf(width) * height;
    if (imageSize > MaxImageBytes) {
        return FALSE;
    }
    try {
        m_block.assign(InfoHeaderSize + 4 * MaxColorEntries + static_cast<std::size_t>(imageSize), 0);
    } catch (const std::bad_alloc&) {
        Destroy();
        return FALSE;
    }
    WriteInfoHeader(m_block.data(), MakeInfoHeader(width, height, 8, static_cast<DWORD>(imageSize), MaxColorEntries));
    m_nResID = 0;
    Locate();
    return TRUE;
}

BOOL CDib::AdoptPackedDib(std::vector<BYTE> block, UINT resourceId)
{
    if (block.size() < InfoHeaderSize) {
        return FALSE;
    }
    const BITMAPINFOHEADER header = ReadInfoHeader(block.data());
    if (header.biSize < InfoHeaderSize || header.biCompression != CompressionNone ||
        !IsSupportedBitCount(header.biBitCount) || header.biWidth < 0 ||
        header.biHeight == std::numeric_limits<LONG>::min()) {
        return FALSE;
    }
    const std::int64_t computedSize = StorageWidthOf(header.biWidth) * std::abs(std::int64_t{header.biHeight});
    if (computedSize > MaxImageBytes) {
        return FALSE;
    }
    if (header.biSizeImage < computedSize) {
        WriteDword(block.data() + SizeImageOffset, static_cast<DWORD>(computedSize));
    }
    if (header.biClrUsed == 0 && header.biBitCount != 24) {
        WriteDword(block.data() + ColorsUsedOffset, DWORD{1} << header.biBitCount);
    }
    m_block = std::move(block);
    if (!Locate()) {
        Destroy();
        return FALSE;
    }
    m_nResID = resourceId;
    if (BitCount() < 8 && !ConvertToEightBits()) {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CDib::Load(UINT resourceId, const char* module)
{
    m_nUsage = DIB_RGB_COLORS;
    Destroy();
    std::optional<std::vector<BYTE>> bytes = module != nullptr
                                                 ? BitmapResources::Process().Load(module, resourceId)
                                                 : BitmapResources::Process().Load(resourceId);
    if (!bytes || bytes->empty()) {
        return FALSE;
    }
    return AdoptPackedDib(std::move(*bytes), resourceId);
}

BOOL CDib::Load(const std::string& path)
{
    m_nUsage = DIB_RGB_COLORS;
    Destroy();
    const std::string local = platform::LocalPath(path).string();
    if (local.empty()) {
        return FALSE;
    }
    std::vector<BYTE> bytes;
    try {
        platform::File file;
        if (!file.Open(local, platform::File::modeRead | platform::File::typeBinary)) {
            return FALSE;
        }
        const std::uint64_t length = file.GetLength();
        if (length < FileHeaderSize || length - FileHeaderSize > static_cast<std::uint64_t>(MaxImageBytes) * 2) {
            return FALSE;
        }
        bytes.assign(static_cast<std::size_t>(length), 0);
        if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
            return FALSE;
        }
    } catch (const platform::FileException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return LoadFileImage(bytes.data(), bytes.size());
}

BOOL CDib::LoadFileImage(const BYTE* bytes, std::size_t size)
{
    m_nUsage = DIB_RGB_COLORS;
    Destroy();
    if (bytes == nullptr || size < FileHeaderSize || ReadWord(bytes + FileTypeOffset) != FileType) {
        return FALSE;
    }
    std::vector<BYTE> block;
    try {
        block.assign(bytes + FileHeaderSize, bytes + size);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return AdoptPackedDib(std::move(block), 0);
}

BOOL CDib::LoadAndMerge(UINT resourceId, UINT usage, PalMergeResult* result, CDibPal* palette, const char* module)
{
    return Load(resourceId, module) && Merge(usage, result, palette);
}

BOOL CDib::LoadAndMerge(const std::string& path, UINT usage, PalMergeResult* result, CDibPal* palette)
{
    return Load(path) && Merge(usage, result, palette);
}

std::vector<BYTE> CDib::FileImage() const
{
    if (IsEmpty() || m_nUsage == DIB_PAL_COLORS) {
        return {};
    }
    std::vector<BYTE> image(FileHeaderSize + m_block.size(), 0);
    WriteWord(image.data() + FileTypeOffset, FileType);
    WriteDword(image.data() + FileSizeOffset, static_cast<DWORD>(image.size()));
    WriteDword(image.data() + FileBitsOffsetOffset, static_cast<DWORD>(FileHeaderSize + m_bitsOffset));
    std::copy(m_block.begin(), m_block.end(), image.begin() + FileHeaderSize);
    return image;
}

BOOL CDib::Save(const std::string& path) const
{
    const std::vector<BYTE> image = FileImage();
    const std::filesystem::path local = platform::LocalPath(path);
    if (image.empty() || local.empty()) {
        return FALSE;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    return platform::WriteFileAtomically(local, bytes).Succeeded() ? TRUE : FALSE;
}

BITMAPINFOHEADER CDib::GetInfoHeader() const
{
    return IsEmpty() ? BITMAPINFOHEADER{} : ReadInfoHeader(m_block.data());
}

RGBQUAD CDib::GetColorTableEntry(int index) const
{
    if (IsEmpty() || index < 0 || index >= GetNumColorEntries() ||
        m_tableOffset + 4 * static_cast<std::size_t>(index + 1) > m_bitsOffset) {
        return RGBQUAD{};
    }
    const BYTE* at = m_block.data() + m_tableOffset + 4 * static_cast<std::size_t>(index);
    return RGBQUAD{at[0], at[1], at[2], at[3]};
}

void CDib::SetColorTableEntry(int index, const RGBQUAD& quad)
{
    if (IsEmpty() || index < 0 || m_tableOffset + 4 * static_cast<std::size_t>(index + 1) > m_bitsOffset) {
        return;
    }
    BYTE* at = m_block.data() + m_tableOffset + 4 * static_cast<std::size_t>(index);
    at[0] = quad.rgbBlue;
    at[1] = quad.rgbGreen;
    at[2] = quad.rgbRed;
    at[3] = quad.rgbReserved;
}

// The colours-used field decides for every accepted header (all are at least 40 bytes long).
int CDib::GetNumColorEntries() const
{
    if (IsEmpty()) {
        return 0;
    }
    const DWORD colorsUsed = HeaderDword(ColorsUsedOffset);
    return colorsUsed != 0 ? static_cast<int>(colorsUsed) : EntriesByBitCount(BitCount());
}

LONG CDib::GetWidth() const
{
    return static_cast<LONG>(HeaderDword(WidthOffset));
}

LONG CDib::GetHeight() const
{
    return static_cast<LONG>(HeaderDword(HeightOffset));
}

int CDib::GetStorageWidth() const
{
    return static_cast<int>(StorageWidthOf(GetWidth()));
}

DWORD CDib::GetImageSize() const
{
    return static_cast<DWORD>(StorageWidthOf(GetWidth()) * RowCount());
}

const BYTE* CDib::GetPixelAddress(int x, int y) const
{
    const LONG height = GetHeight();
    if (IsEmpty() || x < 0 || x >= GetWidth() || y < 0 || y >= height) {
        return nullptr;
    }
    return GetBitsAddress() + static_cast<std::size_t>(height - y - 1) * GetStorageWidth() + x;
}

BYTE* CDib::GetPixelAddress(int x, int y)
{
    return const_cast<BYTE*>(static_cast<const CDib*>(this)->GetPixelAddress(x, y));
}

BYTE CDib::GetPixelValue(int x, int y) const
{
    const BYTE* pixel = GetPixelAddress(x, y);
    return pixel != nullptr ? *pixel : 0;
}

COLORREF CDib::GetPixelColor(int x, int y) const
{
    const BYTE* pixel = GetPixelAddress(x, y);
    return ColorOfQuad(GetColorTableEntry(pixel != nullptr ? *pixel : 0));
}

int CDib::GetColorIndex(COLORREF color) const
{
    if (IsEmpty()) {
        return -1;
    }
    const int entries = GetNumColorEntries();
    for (int index = 0; index < entries; ++index) {
        if (ColorOfQuad(GetColorTableEntry(index)) == color) {
            return index;
        }
    }
    return -1;
}

int CDib::GetNearestColorIndex(COLORREF color) const
{
    if (IsEmpty()) {
        return -1;
    }
    const int entries = GetNumColorEntries();
    int best = 0;
    long bestDistance = 10000000;
    for (int index = 0; index < entries; ++index) {
        const RGBQUAD quad = GetColorTableEntry(index);
        const long red = quad.rgbRed - GetRValue(color);
        const long green = quad.rgbGreen - GetGValue(color);
        const long blue = quad.rgbBlue - GetBValue(color);
        const long distance = red * red + green * green + blue * blue;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

int CDib::GetColorsUsed(int* used, int& firstFree, int& reservedUsed, int n) const
{
    firstFree = n;
    reservedUsed = 0;
    if (used == nullptr || n < 0 || IsEmpty()) {
        return 0;
    }
    std::vector<int> temporary;
    int* work = used;
    int workSize = n;
    if (n < MaxColorEntries) {
        temporary.assign(MaxColorEntries, 0);
        work = temporary.data();
        workSize = MaxColorEntries;
    } else {
        std::fill_n(work, workSize, 0);
    }
    const BYTE* bits = GetBitsAddress();
    const DWORD size = GetImageSize();
    for (DWORD at = 0; at < size; ++at) {
        work[bits[at]] = 1;
    }
    int count = 0;
    for (int index = 0; index < workSize; ++index) {
        if (work[index] != 0) {
            ++count;
            if (index < 10 || index > 245) {
                ++reservedUsed;
            }
        } else if (index < firstFree) {
            firstFree = index;
        }
    }
    if (!temporary.empty()) {
        std::copy_n(temporary.begin(), n, used);
    }
    return count;
}

int CDib::GetNumUniqueColors(int& reservedUsed) const
{
    std::array<int, MaxColorEntries> used{};
    int firstFree = 0;
    return GetColorsUsed(used.data(), firstFree, reservedUsed, MaxColorEntries);
}

std::optional<DibSourceArea> CDib::SourceArea(const DibRect& source) const
{
    if (IsEmpty()) {
        return std::nullopt;
    }
    const bool flipX = source.right < source.left;
    const bool flipY = source.bottom < source.top;
    const int left = std::max(std::min(source.left, source.right), 0);
    const int right = std::min(std::max(source.left, source.right), static_cast<int>(GetWidth()));
    const int top = std::max(std::min(source.top, source.bottom), 0);
    const int bottom = std::min(std::max(source.top, source.bottom), static_cast<int>(GetHeight()));
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    DibSourceArea area{left, top, right - left, bottom - top};
    if (GetHeight() >= 0) {
        area.y = std::max(0, static_cast<int>(GetHeight()) - (top + area.height));
    }
    if (flipY) {
        area.height = -area.height;
    }
    if (flipX) {
        area.width = -area.width;
    }
    return area;
}

BOOL CDib::Merge(UINT usage, PalMergeResult* result, CDibPal* palette)
{
    PalMergeResult local;
    PalMergeResult* statistics = &local;
    if (palette == nullptr) {
        palette = CPaletteManager::GetSystemPalette();
        statistics = CPaletteManager::SharedMergeResult();
        if (palette == nullptr || statistics == nullptr) {
            return FALSE;
        }
    }
    palette->MergeDibPalette(this, statistics);
    BOOL merged = TRUE;
    if (statistics->nRemapped != 0 || statistics->nNotAdded != 0) {
        merged = MapColorsToPalette(palette);
    }
    if (usage == DIB_PAL_COLORS) {
        SetColorTableUsage(DIB_PAL_COLORS, palette);
    }
    m_nUsage = usage;
    if (merged && statistics->nNotAdded != 0) {
        merged = FALSE;
    }
    if (result != nullptr) {
        *result = *statistics;
    }
    return merged;
}

BOOL CDib::MapColorsToPalette(const CPalette* palette)
{
    if (palette == nullptr || IsEmpty()) {
        return FALSE;
    }
    const int paletteEntries = std::min(palette->GetEntryCount(), MaxColorEntries);
    const int entries = GetNumColorEntries();
    if (paletteEntries < entries) {
        return FALSE;
    }
    if (entries < MaxColorEntries && !ConvertToMaxColorEntries()) {
        return FALSE;
    }
    std::array<BYTE, MaxColorEntries> translation{};
    for (int index = 0; index < MaxColorEntries; ++index) {
        translation[index] = static_cast<BYTE>(index);
    }
    for (int index = 0; index < entries; ++index) {
        translation[index] = static_cast<BYTE>(palette->GetNearestPaletteIndex(ColorOfQuad(GetColorTableEntry(index))));
    }
    BYTE* bits = GetBitsAddress();
    const DWORD size = GetImageSize();
    for (DWORD at = 0; at < size; ++at) {
        bits[at] = translation[bits[at]];
    }
    const std::vector<PALETTEENTRY>& colors = palette->Entries();
    for (int index = 0; index < paletteEntries; ++index) {
        RGBQUAD quad = GetColorTableEntry(index);
        quad.rgbRed = colors[index].peRed;
        quad.rgbGreen = colors[index].peGreen;
        quad.rgbBlue = colors[index].peBlue;
        SetColorTableEntry(index, quad);
    }
    return TRUE;
}

BOOL CDib::SetColorTableUsage(UINT usage, const CPalette* palette)
{
    if (IsEmpty()) {
        return FALSE;
    }
    m_nUsage = usage;
    const int entries = GetNumColorEntries();
    if (entries <= 0) {
        return TRUE;
    }
    if (usage == DIB_PAL_COLORS) {
        BYTE* table = GetColorTableAddress();
        for (int index = 0; index < entries; ++index) {
            WriteWord(table + 2 * static_cast<std::size_t>(index), static_cast<WORD>(index));
        }
        return TRUE;
    }
    if (palette == nullptr) {
        return FALSE;
    }
    const std::vector<PALETTEENTRY>& colors = palette->Entries();
    const int count = std::min(entries, static_cast<int>(colors.size()));
    for (int index = 0; index < count; ++index) {
        SetColorTableEntry(index, RGBQUAD{colors[index].peBlue, colors[index].peGreen, colors[index].peRed, 0});
    }
    return TRUE;
}

BOOL CDib::ConvertToEightBits()
{
    if (IsEmpty()) {
        return FALSE;
    }
    const int bitCount = BitCount();
    if (bitCount >= 8) {
        return TRUE;
    }
    const std::int64_t width = GetWidth();
    const std::int64_t rows = RowCount();
    const std::int64_t sourceRow = RowBytes(width, bitCount);
    const std::int64_t targetRow = StorageWidthOf(width);
    std::vector<BYTE> block;
    try {
        block.assign(m_bitsOffset + static_cast<std::size_t>(targetRow * rows), 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    std::copy_n(m_block.begin(), m_bitsOffset, block.begin());
    const BYTE* source = m_block.data() + m_bitsOffset;
    BYTE* target = block.data() + m_bitsOffset;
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
    m_block = std::move(block);
    WriteWord(m_block.data() + BitCountOffset, 8);
    Locate();
    return TRUE;
}

BOOL CDib::ConvertToMaxColorEntries()
{
    if (IsEmpty()) {
        return FALSE;
    }
    const DWORD colorsUsed = HeaderDword(ColorsUsedOffset);
    if (colorsUsed >= MaxColorEntries) {
        return TRUE;
    }
    const std::size_t newBitsOffset = m_tableOffset + 4 * MaxColorEntries;
    std::vector<BYTE> block;
    try {
        block.assign(newBitsOffset + (m_block.size() - m_bitsOffset), 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    std::copy_n(m_block.begin(), m_bitsOffset, block.begin());
    std::copy(m_block.begin() + static_cast<std::ptrdiff_t>(m_bitsOffset), m_block.end(),
              block.begin() + static_cast<std::ptrdiff_t>(newBitsOffset));
    m_block = std::move(block);
    SetHeaderDword(ColorsUsedOffset, MaxColorEntries);
    Locate();
    return TRUE;
}

BOOL CDib::ReplaceColor(COLORREF oldColor, COLORREF newColor, DWORD& count, DibRect& rect, BOOL exactOld,
                        BOOL addNew)
{
    count = 0;
    rect = DibRect{};
    if (IsEmpty()) {
        return FALSE;
    }
    CDibPal* application = CPaletteManager::GetSystemPalette();
    const int entries = GetNumColorEntries();
    int oldIndex = 0;
    int newIndex = 0;
    if (m_nUsage != DIB_PAL_COLORS) {
        oldIndex = GetColorIndex(oldColor);
        if (oldIndex < 0) {
            if (exactOld) {
                return FALSE;
            }
            oldIndex = GetNearestColorIndex(oldColor);
        }
        newIndex = GetColorIndex(newColor);
        if (newIndex < 0) {
            if (application == nullptr || application->GetEntryCount() == 0 || entries <= 0) {
                return FALSE;
            }
            // The image then shares the application palette's index for the colour, as every
            // merged image does; the table entry there takes the new colour.
            newIndex = static_cast<int>(application->GetNearestPaletteIndex(newColor));
            if (!SameRgb(application->Entries()[newIndex], GetRValue(newColor), GetGValue(newColor),
                         GetBValue(newColor))) {
                if (!addNew) {
                    return FALSE;
                }
                application->MergeColors(&newColor, 1, nullptr);
                newIndex = static_cast<int>(application->GetNearestPaletteIndex(newColor));
            }
            if (newIndex >= entries) {
                newIndex = 0;
            }
            SetColorTableEntry(newIndex, QuadOf(newColor));
        }
    } else {
        if (application == nullptr || application->GetEntryCount() == 0) {
            return FALSE;
        }
        const std::vector<PALETTEENTRY>& colors = application->Entries();
        oldIndex = static_cast<int>(application->GetNearestPaletteIndex(oldColor));
        if (!SameRgb(colors[oldIndex], GetRValue(oldColor), GetGValue(oldColor), GetBValue(oldColor)) && exactOld) {
            return FALSE;
        }
        newIndex = static_cast<int>(application->GetNearestPaletteIndex(newColor));
        if (!SameRgb(colors[newIndex], GetRValue(newColor), GetGValue(newColor), GetBValue(newColor)) && !addNew) {
            return FALSE;
        }
        if (newIndex > 2 * entries - 1) {
            return FALSE;
        }
        if (newIndex >= entries) {
            BYTE* table = GetColorTableAddress();
            for (int index = 0; index <= newIndex; ++index) {
                WriteWord(table + 2 * static_cast<std::size_t>(index), static_cast<WORD>(index));
            }
        }
    }
    BYTE* bits = GetBitsAddress();
    const int storage = GetStorageWidth();
    const int width = GetWidth();
    const std::int64_t rows = RowCount();
    int minColumn = std::numeric_limits<int>::max();
    int maxColumn = -1;
    std::int64_t minRow = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxRow = -1;
    for (std::int64_t row = 0; row < rows; ++row) {
        BYTE* line = bits + row * storage;
        for (int column = 0; column < storage; ++column) {
            if (line[column] != static_cast<BYTE>(oldIndex)) {
                continue;
            }
            line[column] = static_cast<BYTE>(newIndex);
            if (column < width) {
                ++count;
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    if (count > 0) {
        const std::int64_t height = GetHeight();
        rect = DibRect{minColumn, static_cast<int>(height - 1 - maxRow), maxColumn, static_cast<int>(height - 1 - minRow)};
    }
    return TRUE;
}
