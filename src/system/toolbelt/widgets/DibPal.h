#pragma once
// CDibPal: the palette that all bitmaps of a program share, so that on a 256-colour display their
// colours neither flash nor shift when windows change focus. As an identity palette its first and
// last entries are the display's static colours and the middle entries are free for the colours
// of the program's bitmaps; a map of the entries in use lets bitmaps (MergeDibPalette) and colour
// lists (MergeColors) claim free entries, with the outcome reported in a PalMergeResult.
#include <array>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"
#include "system/toolbelt/widgets/Palette.h"

class CDib;
class PaletteDevice;

// The outcome of one merge; all 0 when cleared.
struct PalMergeResult {
    // Entries in use after the merge: the static colours of one side plus the first free index.
    int nEntriesUsed = 0;
    // Colours offered: distinct colour indices that occur in the bitmap, or the list's length.
    UINT nColors = 0;
    // Colours newly marked in use (added, or found unmarked and marked).
    UINT nAdded = 0;
    // Colours whose palette index differs from their index in the source.
    int nRemapped = 0;
    // Colours that found no free entry (for a list: colours not processed).
    int nNotAdded = 0;

    friend bool operator==(const PalMergeResult&, const PalMergeResult&) = default;
};
static_assert(sizeof(PalMergeResult) == 20);

class CDibPal : public CPalette {
public:
    CDibPal() = default;
    ~CDibPal() override = default;
    CDibPal(const CDibPal&) = default;
    CDibPal& operator=(const CDibPal&) = default;

    // The identity layout with no entry in use, so that merges may use every entry.
    BOOL Create();
    // A palette of a bitmap's colours; FALSE for a palette-index bitmap or one without colours.
    BOOL Create(const CDib* bitmap);
    // The device's static colours at both ends and a colour cube between them (entries free).
    BOOL CreateEmptyIdentityPalette();
    // Takes over the system palette as it stands after realizing this palette on the device (the
    // screen when null). Changes nothing on a device without a system palette.
    BOOL SetSysPalColors(PaletteDevice* device = nullptr);

    // Merge the colours that the bitmap's pixels use, or those of the list, into free entries.
    // The result may be null.
    void MergeDibPalette(const CDib* bitmap, PalMergeResult* result);
    void MergeColors(const COLORREF* colors, int count, PalMergeResult* result);

    // --- State ---
    BOOL m_bIdentity = FALSE;
    int m_nReservedPerSide = 10;
    int m_nPalSize = 256;
    int m_nFirstFree = -1;
    // Set when the palette was realized for the active window; changes to the palette clear it.
    BOOL m_bRealized = FALSE;
    std::array<int, 256> m_anUsed{};

private:
    struct Window {
        int low;
        int high;
    };
    Window FreeWindow() const;
    int SkipUsed(int position, const Window& window) const;
    // Steps 5.1 to 5.5 of a merge for one colour; returns the palette index the colour took.
    int MergeOne(COLORREF color, std::vector<PALETTEENTRY>& working, int& freePosition, const Window& window,
                 PalMergeResult& counts);
    bool PrepareForMerge();
};
