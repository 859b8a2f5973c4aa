#pragma once
// A font of a printout as the user chose it: face, size in tenths of a point, weight, italic and
// underline. The print handler turns it into a device font (PrintHandler.h).
//
// Archived form (little-endian): version 310 (32 bits), face (archive string), size, weight,
// italic, underline (32 bits each). Loading another version reads nothing further and keeps the
// fields.
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

struct FontDef {
    static constexpr LONG Version = 310;

    FontDef() = default;
    FontDef(const char* face, LONG size, LONG weight, LONG italic, LONG underline);
    FontDef(const FontDef&) = default;
    FontDef& operator=(const FontDef&) = default;
    bool operator==(const FontDef&) const = default;

    void SetDefaultValues() { *this = FontDef(); }
    // Archive exceptions propagate.
    void Serialize(platform::Archive& archive);

    std::string m_faceName = "Arial";
    LONG m_size = 100;     // tenths of a point
    LONG m_weight = 400;   // 400 normal, 700 bold
    LONG m_italic = 0;     // only the low byte counts
    LONG m_underline = 0;  // only the low byte counts
};
