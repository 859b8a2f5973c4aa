#pragma once
// The page format of a printout: the printer, the body, header and footer fonts, and three
// header and three footer lines. A header or footer line is split at its first two tabs into a
// left, a centre and a right part; "%Date" and "%Page" in it are filled in when printing.
//
// Archived form (little-endian): version 410 (32 bits); header lines 1 to 3, footer lines 1 to 3
// (archive strings); the device (OutputDeviceDef.h); the body, header and footer fonts
// (FontDef.h). Loading another version reads nothing further.
//
// Profile form: the printer choice alone, as "PrintDlg_..." keys of one section of a profile file.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/FontDef.h"
#include "system/toolbelt/output/OutputDeviceDef.h"

namespace platform {
class Archive;
}

class CPageFormatDef {
public:
    static constexpr LONG Version = 410;
    static constexpr int LineCount = 3;
    static constexpr const char* DefaultHeaderLine1 = "Vedirazo\t\tProjectName";
    static constexpr const char* DefaultFooterLine1 = "%Date\t\tPage: %Page";

    CPageFormatDef();
    CPageFormatDef(const CPageFormatDef&) = default;
    virtual ~CPageFormatDef() = default;
    virtual CPageFormatDef& operator=(const CPageFormatDef& other);
    bool operator==(const CPageFormatDef&) const = default;

    // Archive exceptions propagate.
    virtual void Serialize(platform::Archive& archive);
    virtual void SetDefaultValues();
    // The device's check (message emptied and code 0 first).
    virtual BOOL Validate(std::string& message, int& code, BOOL showError, BOOL offerNewChoice);

    // Writes the printer choice into section of the profile file.
    void Save(const char* profileFile, const char* section) const;
    // Reads it back: a name key replaces its field only when not empty; orientation and paper
    // size are always taken (1 when missing).
    void Load(const char* profileFile, const char* section);

    COutputDeviceDef m_device;
    FontDef m_bodyFont;
    FontDef m_headerFont;
    FontDef m_footerFont;
    std::string m_headerLines[LineCount];
    std::string m_footerLines[LineCount];
};
