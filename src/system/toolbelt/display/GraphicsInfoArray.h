#pragma once
// The colours with which the suite draws and prints electropherograms: one entry per graphic
// element (DataIDType), loaded from and saved to the current user's registry under a table name
// of the program's own or the shared "SystemDefaults", and asked for the colour of a data channel.
//
// Archived form (32-bit little-endian values): 210 (version), 24 (size), entry count, then one
// CColorInfo record per entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

namespace platform {
class Archive;
}

// The default print colours in the print order (see GetStandardPrintColors).
extern const COLORREF VAZ_DEFAULT_COLORS[12];

class CGraphicsInfoArray {
public:
    static constexpr std::int32_t Version = 210;
    static constexpr std::int32_t HeaderSize = 24;
    // Positions of the standard colour orders.
    static constexpr int StandardColorCount = 12;

    // All elements with their default colours.
    CGraphicsInfoArray();
    CGraphicsInfoArray(const CGraphicsInfoArray& other);
    CGraphicsInfoArray& operator=(const CGraphicsInfoArray& other);
    virtual ~CGraphicsInfoArray();

    // Every element takes its default type and colour (missing entries are made).
    void FillArrayWithDefs();
    void EmptyArrayInfo();

    // Loading a table with another header leaves it without entries; a count larger than the
    // data raises ArchiveException(endOfFile) before anything is allocated.
    void Serialize(platform::Archive& archive);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // Null when there is no entry at index.
    CColorInfo* GetAt(int index) const;

    // Colour of a data channel by its sequential index; the scan flag picks the optical-scan
    // colours for dye channels A and C. Channels without an entry give the fallback colour.
    COLORREF LookUpChannelColor(int channelIndex, int scan) const;
    // Current trace colour of a capillary (sources 0 to 7).
    COLORREF GetCurrentGraphicsInfoColor(LONG dataSource) const;
    COLORREF GetChanGraphicsInfoColor(LONG dataType, int scan) const;
    // The registry value name of an element; empty for any other value.
    static std::string GetDataIDName(DataIDType type);

    // Fill colors[0 .. count-1] from the standard order (position i modulo 12) and return colors.
    COLORREF* GetStandardPrintColors(COLORREF* colors, int count) const;
    COLORREF* GetStandardDisplayColors(COLORREF* colors, int count) const;
    COLORREF* GetScanPrintColors(COLORREF* colors, int count) const;
    // Set the entries of the order from the first min(count, 12) colours; a later position
    // overwrites an earlier one that names the same entry.
    void SetStandardPrintColors(const COLORREF* colors, int count);
    void SetStandardDisplayColors(const COLORREF* colors, int count);
    void SetScanPrintColors(const COLORREF* colors, int count);

    // Reads the table of that name (null: "SystemDefaults"); missing values keep their defaults,
    // and missing system defaults are stored once read. Always TRUE.
    BOOL Load(const char* tableName);
    // TRUE when every value was written.
    BOOL Save(const char* tableName) const;
    // The registry key of a table under HKEY_CURRENT_USER.
    static std::string RegistryKeyName(const char* tableName);

    BOOL AreDisplayColorsEqual(const CGraphicsInfoArray& other) const;
    BOOL ArePrintColorsEqual(const CGraphicsInfoArray& other) const;
    void SetPrintFromDisplay();
    void SetDisplayFromPrint();

private:
    COLORREF ColorOf(int index) const;
    void SetColorOf(int index, COLORREF color);
    CColorInfo& EntryAt(int index);

    std::vector<std::unique_ptr<CColorInfo>> m_entries;
};
