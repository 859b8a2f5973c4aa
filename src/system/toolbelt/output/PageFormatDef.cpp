#include "system/toolbelt/output/PageFormatDef.h"

#include "platform/base/Archive.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"

namespace {

constexpr DWORD kProfileBufferSize = 255;

FontDef DefaultHeaderFont()
{
    FontDef font;
    font.m_size = 100;
    font.m_weight = 700;
    return font;
}

void ReadName(const char* file, const char* section, const char* key, std::string& field)
{
    char buffer[kProfileBufferSize] = {};
    GetPrivateProfileString(section, key, "", buffer, kProfileBufferSize, file);
    if (buffer[0] != '\0') {
        field = buffer;
    }
}

} // namespace

CPageFormatDef::CPageFormatDef()
{
    SetDefaultValues();
}

CPageFormatDef& CPageFormatDef::operator=(const CPageFormatDef& other)
{
    m_device = other.m_device;
    m_bodyFont = other.m_bodyFont;
    m_headerFont = other.m_headerFont;
    m_footerFont = other.m_footerFont;
    for (int i = 0; i < LineCount; ++i) {
        m_headerLines[i] = other.m_headerLines[i];
        m_footerLines[i] = other.m_footerLines[i];
    }
    return *this;
}

void CPageFormatDef::SetDefaultValues()
{
    m_device.SetDefaultValues();
    m_bodyFont.SetDefaultValues();
    m_headerFont = DefaultHeaderFont();
    m_footerFont = m_headerFont;
    for (int i = 0; i < LineCount; ++i) {
        m_headerLines[i].clear();
        m_footerLines[i].clear();
    }
    m_headerLines[0] = DefaultHeaderLine1;
    m_footerLines[0] = DefaultFooterLine1;
}

void CPageFormatDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version;
        for (const std::string& line : m_headerLines) {
            archive << std::string_view(line);
        }
        for (const std::string& line : m_footerLines) {
            archive << std::string_view(line);
        }
    } else {
        LONG version = 0;
        archive >> version;
        if (version != Version) {
            return;
        }
        for (std::string& line : m_headerLines) {
            archive >> line;
        }
        for (std::string& line : m_footerLines) {
            archive >> line;
        }
    }
    m_device.Serialize(archive);
    m_bodyFont.Serialize(archive);
    m_headerFont.Serialize(archive);
    m_footerFont.Serialize(archive);
}

BOOL CPageFormatDef::Validate(std::string& message, int& code, BOOL showError, BOOL offerNewChoice)
{
    message.clear();
    code = 0;
    return m_device.Validate(message, code, showError, offerNewChoice);
}

void CPageFormatDef::Save(const char* profileFile, const char* section) const
{
    WritePrivateProfileString(section, "PrintDlg_DriverName", m_device.m_driverName.c_str(), profileFile);
    WritePrivateProfileString(section, "PrintDlg_PrinterName", m_device.m_printerName.c_str(), profileFile);
    WritePrivateProfileString(section, "PrintDlg_PortName", m_device.m_portName.c_str(), profileFile);
    WritePrivateProfileString(section, "PrintDlg_Orientation", platform::Format("%d", m_device.m_orientation).c_str(),
                              profileFile);
    WritePrivateProfileString(section, "PrintDlg_PaperSize", platform::Format("%d", m_device.m_paperSize).c_str(),
                              profileFile);
    WritePrivateProfileString(section, "PrintDlg_Filename", m_device.m_outputFileName.c_str(), profileFile);
}

void CPageFormatDef::Load(const char* profileFile, const char* section)
{
    ReadName(profileFile, section, "PrintDlg_DriverName", m_device.m_driverName);
    ReadName(profileFile, section, "PrintDlg_PrinterName", m_device.m_printerName);
    ReadName(profileFile, section, "PrintDlg_PortName", m_device.m_portName);
    m_device.m_orientation =
        static_cast<std::int16_t>(GetPrivateProfileInt(section, "PrintDlg_Orientation", 1, profileFile));
    m_device.m_paperSize = static_cast<std::int16_t>(GetPrivateProfileInt(section, "PrintDlg_PaperSize", 1, profileFile));
    ReadName(profileFile, section, "PrintDlg_Filename", m_device.m_outputFileName);
}
