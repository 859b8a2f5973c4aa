#include "system/toolbelt/widgets/DibPal.h"

#include <algorithm>

#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/PaletteDevice.h"

namespace {

PALETTEENTRY EntryOf(COLORREF color, BYTE flags)
{
    return PALETTEENTRY{GetRValue(color), GetGValue(color), GetBValue(color), flags};
}

bool IsStockColor(const PALETTEENTRY& color, const PALETTEENTRY* stock, int count)
{
    int ignored = 0;
    return MatchPaletteEntry(stock, count, color, ignored) != FALSE;
}

} // namespace

BOOL CDibPal::Create()
{
    const BOOL created = CreateEmptyIdentityPalette();
    m_anUsed.fill(0);
    m_bIdentity = FALSE;
    m_nFirstFree = 0;
    return created;
}

BOOL CDibPal::CreateEmptyIdentityPalette()
{
    m_anUsed.fill(0);
    m_bRealized = FALSE;
    const PaletteLayout layout = PaletteLayoutOf(ScreenPaletteDevice());
    const int size = layout.size;
    const int reserved = layout.reservedPerSide;
    m_nPalSize = size;

    CPalette stockPalette;
    PALETTEENTRY stock[StockPaletteSize];
    if (GetStockPalette(stockPalette, stock) != 2 * reserved || size < 2 * reserved) {
        return FALSE;
    }
    std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(size));
    for (int index = 0; index < reserved; ++index) {
        entries[index] = stock[index];
        entries[size - reserved + index] = stock[reserved + index];
        m_anUsed[index] = 1;
        m_anUsed[size - reserved + index] = 1;
    }
    // The free middle starts with a colour cube, so that an unmerged palette still shows
    // something near every colour.
    int next = reserved;
    for (int red = 1; red <= 6 && next < size - reserved; ++red) {
        for (int green = 1; green <= 7 && next < size - reserved; ++green) {
            for (int blue = 1; blue <= 7 && next < size - reserved; ++blue) {
                const PALETTEENTRY color{static_cast<BYTE>(red * 255 / 6), static_cast<BYTE>(green * 255 / 7),
                                         static_cast<BYTE>(blue * 255 / 7), 0};
                if (!IsStockColor(color, stock, StockPaletteSize)) {
                    entries[next++] = color;
                }
            }
        }
    }
    DeleteObject();
    if (!CreatePalette(entries)) {
        return FALSE;
    }
    m_nReservedPerSide = reserved;
    m_nFirstFree = reserved;
    m_bIdentity = TRUE;
    return TRUE;
}

BOOL CDibPal::Create(const CDib* bitmap)
{
    m_bRealized = FALSE;
    m_anUsed.fill(0);
    if (bitmap == nullptr || bitmap->GetDibUsage() == DIB_PAL_COLORS || bitmap->GetNumColorEntries() == 0) {
        return FALSE;
    }
    const int count = std::min(bitmap->GetNumColorEntries(), CPalette::MaxEntries);
    const PaletteLayout layout = PaletteLayoutOf(ScreenPaletteDevice());
    m_nPalSize = layout.size;
    std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const RGBQUAD quad = bitmap->GetColorTableEntry(index);
        entries[index] = PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
    }
    int firstFree = 0;
    int reservedUsed = 0;
    const int distinct = bitmap->GetColorsUsed(m_anUsed.data(), firstFree, reservedUsed, 256);
    m_nFirstFree = firstFree;
    m_bIdentity = (count == 256 && firstFree >= layout.reservedPerSide && distinct >= 2 * layout.reservedPerSide)
                      ? TRUE
                      : FALSE;
    DeleteObject();
    return CreatePalette(entries);
}

BOOL CDibPal::SetSysPalColors(PaletteDevice* device)
{
    PaletteDevice& target = device != nullptr ? *device : ScreenPaletteDevice();
    m_bRealized = FALSE;
    if (!IsCreated()) {
        return FALSE;
    }
    if (!target.IsPaletteDevice()) {
        return TRUE;
    }
    if (!m_bIdentity) {
        const int reserved = target.ReservedEntries() / 2;
        const int size = std::min(target.PaletteSize(), CPalette::MaxEntries);
        if (reserved > 128 || size < 2 * reserved || size < 1) {
            return FALSE;
        }
        m_nReservedPerSide = reserved;
        m_nPalSize = size;
    }
    const int size = m_nPalSize;
    const int reserved = m_nReservedPerSide;
    const std::vector<PALETTEENTRY> saved = Entries();
    const std::array<int, 256> savedUsed = m_anUsed;
    target.ResetStaticUse();
    target.Realize(*this, false);

    std::vector<PALETTEENTRY> system(static_cast<std::size_t>(size));
    target.GetSystemPaletteEntries(0, static_cast<UINT>(size), system.data());
    m_anUsed.fill(0);
    for (int index = 0; index < size; ++index) {
        if (index < reserved || index >= size - reserved) {
            system[index].peFlags = 0;
            m_anUsed[index] = 1;
            continue;
        }
        system[index].peFlags = PC_NOCOLLAPSE;
        const bool wasSaved = std::any_of(saved.begin(), saved.end(),
                                          [&](const PALETTEENTRY& entry) { return SameRgb(entry, system[index]); });
        m_anUsed[index] = (savedUsed[index] != 0 && wasSaved) ? 1 : 0;
    }
    m_bIdentity = TRUE;
    ResizePalette(static_cast<UINT>(size));
    SetPaletteEntries(0, static_cast<UINT>(size), system.data());
    return TRUE;
}

CDibPal::Window CDibPal::FreeWindow() const
{
    const int size = std::clamp(m_nPalSize, 0, CPalette::MaxEntries);
    if (m_bIdentity) {
        return Window{m_nReservedPerSide, size - 1 - m_nReservedPerSide};
    }
    return Window{0, size - 1};
}

int CDibPal::SkipUsed(int position, const Window& window) const
{
    while (position <= window.high && position >= 0 && m_anUsed[position] != 0) {
        ++position;
    }
    return position;
}

bool CDibPal::PrepareForMerge()
{
    if (!IsCreated()) {
        return false;
    }
    const int size = std::clamp(m_nPalSize, 1, CPalette::MaxEntries);
    return GetEntryCount() >= size || ResizePalette(static_cast<UINT>(size));
}

int CDibPal::MergeOne(COLORREF color, std::vector<PALETTEENTRY>& working, int& freePosition, const Window& window,
                      PalMergeResult& counts)
{
    // The nearest entry is looked up in the live palette; the working copy only takes effect
    // when the merge ends.
    int nearest = static_cast<int>(GetNearestPaletteIndex(color));
    const bool exact = SameRgb(working[nearest], GetRValue(color), GetGValue(color), GetBValue(color));
    if (!exact) {
        if (freePosition > window.high) {
            ++counts.nNotAdded;
            return -1;
        }
        working[freePosition] = EntryOf(color, PC_NOCOLLAPSE);
        m_anUsed[freePosition] = 1;
        ++counts.nAdded;
        nearest = freePosition;
    } else if (m_anUsed[nearest] == 0) {
        // An unclaimed entry of that colour moves down to the free position, so that the used
        // entries stay together at the low end of the window.
        if (freePosition < nearest) {
            std::swap(working[freePosition], working[nearest]);
            nearest = freePosition;
        }
        working[nearest].peFlags = PC_NOCOLLAPSE;
        m_anUsed[nearest] = 1;
        ++counts.nAdded;
    }
    freePosition = SkipUsed(freePosition, window);
    return nearest;
}

void CDibPal::MergeDibPalette(const CDib* bitmap, PalMergeResult* result)
{
    const int count = bitmap != nullptr ? std::min(bitmap->GetNumColorEntries(), 256) : 0;
    if (count == 0 || !PrepareForMerge()) {
        return;
    }
    std::array<int, 256> occurs{};
    int firstFree = 0;
    int reservedUsed = 0;
    PalMergeResult counts;
    counts.nColors = static_cast<UINT>(bitmap->GetColorsUsed(occurs.data(), firstFree, reservedUsed, 256));

    const Window window = FreeWindow();
    int freePosition = SkipUsed(window.low, window);
    std::vector<PALETTEENTRY> working = Entries();
    for (int index = 0; index < count; ++index) {
        if (occurs[index] == 0) {
            continue;
        }
        const int placed = MergeOne(QRGB(bitmap->GetColorTableEntry(index)), working, freePosition, window, counts);
        if (placed >= 0 && placed != index) {
            ++counts.nRemapped;
        }
    }
    m_nFirstFree = freePosition;
    SetPaletteEntries(0, static_cast<UINT>(working.size()), working.data());
    m_bRealized = FALSE;
    if (result != nullptr) {
        counts.nEntriesUsed = m_nReservedPerSide + freePosition;
        *result = counts;
    }
}

void CDibPal::MergeColors(const COLORREF* colors, int count, PalMergeResult* result)
{
    if (colors == nullptr || count <= 0 || !IsCreated()) {
        return;
    }
    const Window window = FreeWindow();
    int freePosition = SkipUsed(window.low, window);
    PalMergeResult counts;
    counts.nColors = static_cast<UINT>(count);
    if (freePosition > window.high) {
        if (result != nullptr) {
            counts.nEntriesUsed = m_nReservedPerSide + freePosition;
            counts.nNotAdded = count;
            *result = counts;
        }
        return;
    }
    if (!PrepareForMerge()) {
        return;
    }
    std::vector<PALETTEENTRY> working = Entries();
    int processed = 0;
    for (; processed < count && freePosition <= window.high; ++processed) {
        const int placed = MergeOne(colors[processed], working, freePosition, window, counts);
        if (placed >= 0 && placed != processed) {
            ++counts.nRemapped;
        }
    }
    counts.nNotAdded = count - processed;
    m_nFirstFree = freePosition;
    SetPaletteEntries(0, static_cast<UINT>(working.size()), working.data());
    m_bRealized = FALSE;
    if (result != nullptr) {
        counts.nEntriesUsed = m_nReservedPerSide + freePosition;
        *result = counts;
    }
}
