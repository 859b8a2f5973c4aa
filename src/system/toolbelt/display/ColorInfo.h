#pragma once
// One entry of the trace colour table: a graphic element and its colour.
//
// Archived form (32-bit little-endian values): 110 (version), 12 (size of the fields), element
// type, colour.
#include <cstdint>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"

// Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23.
using COLORREF = DWORD;

constexpr COLORREF MakeColorRef(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}

// The graphic elements of the colour table; the value is the entry's index.
enum DataIDType : std::int32_t {
    TITLEID = 0,
    XLABELID,
    YLABELID,
    DESKID,
    GRAPHID,
    GRIDID,
    DYEAID,
    DYECID,
    DYEGID,
    DYETID,
    IUBID,
    CURRENT1ID,
    CURRENT2ID,
    CURRENT3ID,
    CURRENT4ID,
    CURRENT5ID,
    CURRENT6ID,
    CURRENT7ID,
    CURRENT8ID,
    TOTALCURRENTID,
    VOLTAGEID,
    TEMPERATUREID,
    PRINTDYEAID,
    PRINTDYECID,
    PRINTDYEGID,
    PRINTDYETID,
    PRINTIUBID,
    PRINTCURRENTID,
    PRINTVOLTID,
    PRINTTEMPID,
    SCANAID,
    SCANBID,
    PRINTTOTALCURRENTID,
    QUALITYID,
    DATAID_COUNT // number of elements, not an element
};

// The colour of an element without an entry (255, 32, 32).
inline constexpr COLORREF FallbackGraphicsColor = MakeColorRef(255, 32, 32);

class CColorInfo : public platform::Object {
public:
    static constexpr std::int32_t Version = 110;
    static constexpr std::int32_t RecordSize = 12;

    CColorInfo() = default;
    CColorInfo(DataIDType type, COLORREF color) : m_type(type), m_color(color) {}
    CColorInfo(const CColorInfo&) = default;
    CColorInfo& operator=(const CColorInfo&) = default;
    ~CColorInfo() override = default;

    // Loading a record with another header reads nothing more and leaves the entry as it was.
    // Archive exceptions propagate.
    void Serialize(platform::Archive& archive) override;

    DataIDType m_type = TITLEID;
    COLORREF m_color = FallbackGraphicsColor;
};
