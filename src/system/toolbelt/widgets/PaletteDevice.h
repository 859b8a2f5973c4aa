#pragma once
// The display as the palette code sees it: whether it shows colours through a system palette of
// at most 256 entries, how many of them the system reserves, and what realizing a logical palette
// does to the system palette. The screens this suite runs on show true colour, so the screen
// device is not a palette device; tests put a simulated palette device in its place.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/Palette.h"

class PaletteDevice {
public:
    virtual ~PaletteDevice() = default;

    // True for a display that shows colours through a system palette.
    virtual bool IsPaletteDevice() const = 0;
    // Entries of the system palette, and how many of them the system reserves (both ends).
    virtual int PaletteSize() const = 0;
    virtual int ReservedEntries() const = 0;
    // Selects the palette, realizes it and selects the previous one back; returns the number of
    // system palette entries that changed. `background` realizes it as a background palette.
    virtual UINT Realize(const CPalette& palette, bool background) = 0;
    // Copies up to `count` system palette entries from `start`; returns the number copied.
    virtual UINT GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const = 0;
    // Gives the system palette its static colours back (no-static use and back to static use).
    virtual void ResetStaticUse() = 0;
};

// The true-colour screen: not a palette device; realizing changes nothing; its system palette
// reads as the 20 static colours at both ends with black between them.
class TrueColorScreen : public PaletteDevice {
public:
    bool IsPaletteDevice() const override { return false; }
    int PaletteSize() const override { return 0; }
    int ReservedEntries() const override { return StockPaletteSize; }
    UINT Realize(const CPalette& palette, bool background) override;
    UINT GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const override;
    void ResetStaticUse() override {}
};

// The device that stands for "a window context of the screen". Never null.
PaletteDevice& ScreenPaletteDevice();
// Puts another device in the screen's place (tests); null restores the true-colour screen.
// Returns the device put in place before (null for the true-colour screen), for restoring it.
// The caller keeps the device alive while it is in place.
PaletteDevice* SetScreenPaletteDevice(PaletteDevice* device);

// The palette size and static colours per side the palette code works with on a device: those
// of a palette device that reports at least 2 entries (at most 256 are used), else 256 and 10.
struct PaletteLayout {
    int size = 256;
    int reservedPerSide = 10;
};
PaletteLayout PaletteLayoutOf(const PaletteDevice& device);
