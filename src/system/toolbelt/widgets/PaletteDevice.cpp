#include "system/toolbelt/widgets/PaletteDevice.h"

#include <algorithm>
#include <array>

namespace {

constexpr int SystemPaletteSize = 256;

PaletteDevice* replacement = nullptr;

} // namespace

UINT TrueColorScreen::Realize(const CPalette&, bool)
{
    return 0;
}

UINT TrueColorScreen::GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    if (entries == nullptr || start >= static_cast<UINT>(SystemPaletteSize)) {
        return 0;
    }
    std::array<PALETTEENTRY, SystemPaletteSize> system{};
    CPalette stock;
    std::array<PALETTEENTRY, StockPaletteSize> stockEntries{};
    GetStockPalette(stock, stockEntries.data());
    const int half = StockPaletteSize / 2;
    std::copy_n(stockEntries.begin(), half, system.begin());
    std::copy_n(stockEntries.begin() + half, half, system.end() - half);
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(SystemPaletteSize) - start);
    std::copy_n(system.begin() + start, copied, entries);
    return copied;
}

PaletteDevice& ScreenPaletteDevice()
{
    static TrueColorScreen screen;
    return replacement != nullptr ? *replacement : screen;
}

PaletteDevice* SetScreenPaletteDevice(PaletteDevice* device)
{
    PaletteDevice* previous = replacement;
    replacement = device;
    return previous;
}

PaletteLayout PaletteLayoutOf(const PaletteDevice& device)
{
    PaletteLayout layout;
    if (device.IsPaletteDevice() && device.PaletteSize() >= 2) {
        layout.size = std::min(device.PaletteSize(), CPalette::MaxEntries);
        layout.reservedPerSide = device.ReservedEntries() / 2;
    }
    return layout;
}
