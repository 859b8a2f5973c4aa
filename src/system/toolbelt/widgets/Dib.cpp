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

RGBQUAD QuadOf(COLORREF color)
{
    return RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

} // namespace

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

bool CDib::Locate()
{
    const std::optional<PackedDibLayout> layout = LocatePackedDib(m_block);
    if (!layout) {
        return false;
    }
    m_tableOffset = layout->tableOffset;
    m_bitsOffset = layout->bitsOffset;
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
    if (!dib_format::AdoptPackedDib(block)) {
        return FALSE;
    }
    m_block = std::move(block);
    Locate();
    m_nResID = resourceId;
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
    std::optional<std::vector<BYTE>> block = PackedDibOfFileImage(bytes, size);
    if (!block) {
        return FALSE;
    }
    m_block = std::move(*block);
    Locate();
    m_nResID = 0;
    return TRUE;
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
    PackedDibLayout layout{m_tableOffset, m_bitsOffset};
    if (!WidenToEightBits(m_block, layout)) {
        return FALSE;
    }
    m_tableOffset = layout.tableOffset;
    m_bitsOffset = layout.bitsOffset;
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
