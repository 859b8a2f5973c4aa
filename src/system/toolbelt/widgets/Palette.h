#pragma once
// A logical palette: an ordered list of colours with flags, as the display system kept them for
// each program, with the nearest-colour lookup that maps any colour onto it. The suite's
// bitmaps share one such palette (DibPal.h); here is only the palette object and its helpers.
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"
#include "system/toolbelt/images/DibFormat.h"

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;

    friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// Entry flag: the entry keeps its own place in the system palette even when another entry
// already has the same colour.
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;

inline bool SameRgb(const PALETTEENTRY& entry, BYTE red, BYTE green, BYTE blue)
{
    return entry.peRed == red && entry.peGreen == green && entry.peBlue == blue;
}
inline bool SameRgb(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return SameRgb(a, b.peRed, b.peGreen, b.peBlue);
}

class CPalette {
public:
    // Palettes never hold more entries than this.
    static constexpr int MaxEntries = 256;

    CPalette() = default;
    virtual ~CPalette() = default;
    CPalette(const CPalette&) = default;
    CPalette& operator=(const CPalette&) = default;

    // Makes the palette object from 1 to 256 entries (more are cut); FALSE for none.
    BOOL CreatePalette(const std::vector<PALETTEENTRY>& entries);
    // Whether the palette object exists (after CreatePalette, before DeleteObject).
    bool IsCreated() const { return created_; }
    void DeleteObject();

    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    // Copies up to `count` entries from `start`; returns the number copied.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    // Sets up to `count` entries from `start` that the palette has; returns the number set.
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    // Grows (new entries black, no flags) or shrinks to `count` entries (1 to 256).
    BOOL ResizePalette(UINT count);
    // The entry with the smallest sum of squared differences of red, green and blue; the first
    // one on ties. 0 for a palette without entries.
    UINT GetNearestPaletteIndex(COLORREF color) const;

    const std::vector<PALETTEENTRY>& Entries() const { return entries_; }

private:
    std::vector<PALETTEENTRY> entries_;
    bool created_ = false;
};

// The colour of a quad as a COLORREF.
COLORREF QRGB(const RGBQUAD& quad);

// The first of `count` entries whose red, green and blue equal the colour (flags do not count):
// TRUE with its index, or FALSE with index 0.
BOOL MatchPaletteEntry(const PALETTEENTRY* entries, int count, PALETTEENTRY entry, int& index);
BOOL MatchPaletteEntry(const PALETTEENTRY* entries, int count, RGBQUAD color, int& index);
// The same over a palette's entries (at most 256).
BOOL MatchPaletteEntry(const CPalette* palette, RGBQUAD color, int& index);

// The display system's default palette of 20 static colours: the first ten are those the system
// keeps at the low end of a 256-colour system palette, the last ten those at the high end.
inline constexpr int StockPaletteSize = 20;
// Makes `palette` the default palette and copies its entries into `entries` (room for 20);
// returns their number.
int GetStockPalette(CPalette& palette, PALETTEENTRY* entries);
