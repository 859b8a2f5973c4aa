#pragma once
// The palette that every bitmap of a program shares (one per process): bitmaps merge their
// colours into it when they are loaded, and windows realize it when they paint or gain the
// focus. CPaletteManager is its static face; the shared state is made on first use and lives
// until DestroySystemPalette or ExitInstance. Used from the user-interface thread only.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

class CDib;
class CDibPal;
class PaletteDevice;
struct PalMergeResult;

class CPaletteManager {
public:
    // TRUE when the shared state exists; otherwise makes it with an empty identity palette and
    // returns whether that worked (a failed attempt leaves no state, so the next call tries again).
    static BOOL InitInstance();
    // Frees the shared state; TRUE.
    static BOOL ExitInstance();

    // The shared palette; null when it cannot be made.
    static CDibPal* GetSystemPalette();
    // A palette of the bitmap's colours becomes the shared palette; FALSE when none can be made.
    static BOOL SetSystemPalette(const CDib* bitmap);
    // The palette becomes the shared palette (the state owns it); FALSE for null.
    static BOOL SetSystemPalette(std::unique_ptr<CDibPal> palette);
    static void DestroySystemPalette();
    // The outcome of the latest merge into the shared palette; null when it cannot be made.
    static const PalMergeResult* GetMergeResult();

    // Merges a bitmap's colours into the shared palette (not for a bitmap whose table holds
    // palette indices, which answers TRUE unchanged); FALSE for null.
    static BOOL Merge(const CDib* bitmap);
    static BOOL Merge(COLORREF color);
    // FALSE for null or a count of 0 or less.
    static BOOL Merge(const COLORREF* colors, int count);

    // Realizes the shared palette on the device (the screen when null); the number of system
    // palette entries that changed is the result. `windowIsActive`: the window asking is the
    // active window. A background request fails until the active window has realized the
    // palette in the foreground since it was made or last merged into.
    static BOOL DoRealize(bool windowIsActive, bool background, PaletteDevice* device = nullptr);

    // Arms a one-time dump of the system palette around the next realization; nothing for a null
    // path.
    static void RequestSystemDump(const char* path, const char* label, BOOL overwrite);

private:
    friend class CDib;
    // The statistics that CDib::Merge fills when it merges into the shared palette.
    static PalMergeResult* SharedMergeResult();
    static BOOL InitSystemPalette(std::unique_ptr<CDibPal> palette);
};
