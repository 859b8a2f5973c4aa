#pragma once
// A 256-colour display for the palette tests: its system palette keeps the 20 static colours at
// the ends, and realizing a palette copies the palette's middle entries into the system palette's
// middle (as the system does for an identity palette).
#include <vector>

#include "system/toolbelt/widgets/PaletteDevice.h"
#include "system/toolbelt/widgets/PaletteManager.h"

class SimulatedPaletteDevice : public PaletteDevice {
public:
    SimulatedPaletteDevice() : system(256)
    {
        CPalette stock;
        PALETTEENTRY entries[StockPaletteSize];
        GetStockPalette(stock, entries);
        for (int index = 0; index < 10; ++index) {
            system[index] = entries[index];
            system[246 + index] = entries[10 + index];
        }
    }

    bool IsPaletteDevice() const override { return true; }
    int PaletteSize() const override { return 256; }
    int ReservedEntries() const override { return reserved; }
    UINT Realize(const CPalette& palette, bool background) override
    {
        ++realizations;
        lastBackground = background;
        UINT changed = 0;
        const std::vector<PALETTEENTRY>& entries = palette.Entries();
        for (int index = 10; index < 246 && index < static_cast<int>(entries.size()); ++index) {
            if (!SameRgb(system[index], entries[index])) {
                system[index] = PALETTEENTRY{entries[index].peRed, entries[index].peGreen, entries[index].peBlue, 0};
                ++changed;
            }
        }
        return changed;
    }
    UINT GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const override
    {
        UINT copied = 0;
        for (; copied < count && start + copied < system.size(); ++copied) {
            entries[copied] = system[start + copied];
        }
        return copied;
    }
    void ResetStaticUse() override { ++staticResets; }

    std::vector<PALETTEENTRY> system;
    int reserved = 20;
    int realizations = 0;
    int staticResets = 0;
    bool lastBackground = false;
};

// Puts a device in the screen's place for one test and leaves no shared palette behind.
class ScopedScreenDevice {
public:
    explicit ScopedScreenDevice(PaletteDevice* device) : previous_(SetScreenPaletteDevice(device))
    {
        CPaletteManager::DestroySystemPalette();
    }
    ~ScopedScreenDevice()
    {
        SetScreenPaletteDevice(previous_);
        CPaletteManager::DestroySystemPalette();
    }
    ScopedScreenDevice(const ScopedScreenDevice&) = delete;
    ScopedScreenDevice& operator=(const ScopedScreenDevice&) = delete;

private:
    PaletteDevice* previous_;
};
