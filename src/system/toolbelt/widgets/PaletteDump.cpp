#include "system/toolbelt/widgets/PaletteDump.h"

#include <array>
#include <fstream>
#include <string>

#include "platform/base/AtomicWrite.h"
#include "platform/base/Format.h"
#include "platform/base/MsvcStrftime.h"
#include "platform/base/Time32.h"
#include "platform/base/WindowsPath.h"
#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/PaletteDevice.h"

namespace {

constexpr int EntriesPerRow = 5;
constexpr int RowsPerBlock = 5;
constexpr int SystemPaletteSize = 256;

std::string LocalTimeText()
{
    const std::optional<std::tm> now = platform::Time32::GetCurrentTime().GetLocalTm();
    return now ? platform::MsvcStrftime("%a %c", *now) : std::string();
}

bool WriteDump(const char* path, BOOL overwrite, const std::string& text)
{
    if (path == nullptr) {
        return false;
    }
    const std::filesystem::path local = platform::LocalPath(path);
    if (local.empty()) {
        return false;
    }
    if (overwrite) {
        // The old dump stays whole until the new one is complete.
        return platform::WriteFileAtomically(local, text).Succeeded();
    }
    std::ofstream file(local, std::ios::binary | std::ios::app);
    if (!file) {
        return false;
    }
    file << text;
    return static_cast<bool>(file);
}

struct Stock {
    std::array<PALETTEENTRY, StockPaletteSize> entries{};
    int count = 0;
    int half = 0;
};

Stock ReadStock()
{
    Stock stock;
    CPalette palette;
    stock.count = GetStockPalette(palette, stock.entries.data());
    stock.half = stock.count / 2;
    return stock;
}

// Lays out `count` entries in rows of five, a blank line before every fifth row.
template <class WriteEntry>
std::string TableText(int count, WriteEntry writeEntry)
{
    std::string text;
    for (int row = 0; row * EntriesPerRow < count; ++row) {
        if (row % RowsPerBlock == 0) {
            text += "\n";
        }
        const int first = row * EntriesPerRow;
        text += platform::Format("%ld", first);
        for (int index = first; index < count && index < first + EntriesPerRow; ++index) {
            text += writeEntry(index);
        }
        text += "\n";
    }
    return text;
}

} // namespace

void DumpDibRGBTable(const char* path, BOOL overwrite, const char* title, const RGBQUAD* table, int count,
                     const BYTE* bits, DWORD bitsSize, PaletteDevice*)
{
    const Stock stock = ReadStock();
    std::array<DWORD, 256> occurrences{};
    if (bits != nullptr) {
        for (DWORD at = 0; at < bitsSize; ++at) {
            ++occurrences[bits[at]];
        }
    }
    std::string text = platform::Format("\n\n%s\n%s\n", title, LocalTimeText());
    if (table != nullptr) {
        text += TableText(count, [&](int index) {
            const RGBQUAD& quad = table[index];
            char mark = ' ';
            int stockIndex = 0;
            if (MatchPaletteEntry(stock.entries.data(), stock.count, quad, stockIndex)) {
                const int systemPosition =
                    stockIndex < stock.half ? stockIndex : stockIndex + SystemPaletteSize - 2 * stock.half;
                mark = systemPosition == index ? '*' : 'X';
            }
            const char used = (index < 256 && occurrences[index] != 0) ? '#' : ' ';
            return platform::Format("\t%c(%3d,%3d,%3d)%c", mark, quad.rgbRed, quad.rgbGreen, quad.rgbBlue, used);
        });
    }
    WriteDump(path, overwrite, text);
}

void DumpDibColors(const char* path, BOOL overwrite, const char* title, const CDib* bitmap, PaletteDevice* device)
{
    if (bitmap == nullptr || bitmap->IsEmpty()) {
        return;
    }
    std::vector<RGBQUAD> table(static_cast<std::size_t>(bitmap->GetNumColorEntries()));
    for (std::size_t index = 0; index < table.size(); ++index) {
        table[index] = bitmap->GetColorTableEntry(static_cast<int>(index));
    }
    DumpDibRGBTable(path, overwrite, title, table.data(), static_cast<int>(table.size()), bitmap->GetBitsAddress(),
                    bitmap->GetImageSize(), device);
}

void DumpSystemColors(const char* path, BOOL overwrite, const char* title, std::vector<PALETTEENTRY>& previous,
                      PaletteDevice* device)
{
    PaletteDevice& source = device != nullptr ? *device : ScreenPaletteDevice();
    std::vector<PALETTEENTRY> system(SystemPaletteSize);
    source.GetSystemPaletteEntries(0, SystemPaletteSize, system.data());
    const Stock stock = ReadStock();
    const bool compare = previous.size() >= static_cast<std::size_t>(SystemPaletteSize);

    std::string text = platform::Format("\n\nSYSTEM COLORS: %s\n%s\n", title, LocalTimeText());
    text += TableText(SystemPaletteSize, [&](int index) {
        const PALETTEENTRY& entry = system[index];
        char mark = ' ';
        if (index < stock.half) {
            mark = SameRgb(entry, stock.entries[index]) ? '*' : 'X';
        } else if (index >= SystemPaletteSize - stock.half) {
            mark = SameRgb(entry, stock.entries[stock.half + index - (SystemPaletteSize - stock.half)]) ? '*' : 'X';
        } else if (compare && !SameRgb(entry, previous[index])) {
            mark = 'X';
        }
        return platform::Format("\t%c(%3d,%3d,%3d)", mark, entry.peRed, entry.peGreen, entry.peBlue);
    });
    if (WriteDump(path, overwrite, text) && !compare) {
        previous = system;
    }
}
