#include "system/toolbelt/widgets/Palette.h"

#include <algorithm>
#include <array>

namespace {

// The display system's default palette, low end first.
constexpr std::array<PALETTEENTRY, StockPaletteSize> StockColors = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

} // namespace

BOOL CPalette::CreatePalette(const std::vector<PALETTEENTRY>& entries)
{
    if (entries.empty()) {
        return FALSE;
    }
    const std::size_t count = std::min<std::size_t>(entries.size(), MaxEntries);
    entries_.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
    created_ = true;
    return TRUE;
}

void CPalette::DeleteObject()
{
    entries_.clear();
    created_ = false;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    if (entries == nullptr || start >= entries_.size()) {
        return 0;
    }
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(entries_.size()) - start);
    std::copy_n(entries_.begin() + start, copied, entries);
    return copied;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    if (entries == nullptr || start >= entries_.size()) {
        return 0;
    }
    const UINT set = std::min<UINT>(count, static_cast<UINT>(entries_.size()) - start);
    std::copy_n(entries, set, entries_.begin() + start);
    return set;
}

BOOL CPalette::ResizePalette(UINT count)
{
    if (!created_ || count == 0 || count > static_cast<UINT>(MaxEntries)) {
        return FALSE;
    }
    entries_.resize(count);
    return TRUE;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    const int red = GetRValue(color);
    const int green = GetGValue(color);
    const int blue = GetBValue(color);
    UINT best = 0;
    long bestDistance = -1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const PALETTEENTRY& entry = entries_[index];
        const long distance = (entry.peRed - red) * (entry.peRed - red) +
                              (entry.peGreen - green) * (entry.peGreen - green) +
                              (entry.peBlue - blue) * (entry.peBlue - blue);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<UINT>(index);
        }
    }
    return best;
}

COLORREF QRGB(const RGBQUAD& quad)
{
    return ColorOfQuad(quad);
}

BOOL MatchPaletteEntry(const PALETTEENTRY* entries, int count, PALETTEENTRY entry, int& index)
{
    index = 0;
    if (entries == nullptr) {
        return FALSE;
    }
    for (int at = 0; at < count; ++at) {
        if (SameRgb(entries[at], entry)) {
            index = at;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL MatchPaletteEntry(const PALETTEENTRY* entries, int count, RGBQUAD color, int& index)
{
    return MatchPaletteEntry(entries, count, PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0}, index);
}

BOOL MatchPaletteEntry(const CPalette* palette, RGBQUAD color, int& index)
{
    index = 0;
    if (palette == nullptr) {
        return FALSE;
    }
    const std::vector<PALETTEENTRY>& entries = palette->Entries();
    const int count = std::min<int>(static_cast<int>(entries.size()), CPalette::MaxEntries);
    return MatchPaletteEntry(entries.data(), count, color, index);
}

int GetStockPalette(CPalette& palette, PALETTEENTRY* entries)
{
    palette.CreatePalette(std::vector<PALETTEENTRY>(StockColors.begin(), StockColors.end()));
    if (entries != nullptr) {
        std::copy(StockColors.begin(), StockColors.end(), entries);
    }
    return StockPaletteSize;
}
