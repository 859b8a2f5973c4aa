#include "system/channelkit/VazComOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/base/TempFile.h"
#include "platform/base/Time32.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/StandardDialogs.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputDeviceDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/PrintHandler.h"

namespace {

constexpr const char* TempFilePrefix = "ComTempOut";
constexpr const char* BlankRecordText = " ";
constexpr const char* DefaultHeading = "Default Header";
constexpr const char* TimeFormat = "%m/%d/%y %H:%M:%S";
constexpr std::size_t MaxRecordText = VazComOutput::RecordSize - 1;
constexpr std::size_t MaxFontNumberLength = 31;
// Beyond this a default tab would put the tab stops outside any page, and far beyond it the
// logical-unit arithmetic of the print handler would overflow.
constexpr double MaxTabInches = 100.0;

struct FontRow {
    const char* face; // empty: the body font's face
    LONG sizeAdded;   // tenths of a point
    LONG weight;
    LONG italic;
    LONG underline;
};

constexpr std::array<FontRow, 4> FontTable = {{
    {"Courier New", 20, 700, 0, 0},
    {"", 20, 700, 0, 0},
    {"", 40, 700, 1, 0},
    {"", 60, 700, 0, 1},
}};

LONG Now()
{
    return static_cast<LONG>(platform::Time32::GetCurrentTime().GetTime());
}

// The longest prefix of text of at most limit bytes that does not split a UTF-8 character.
std::string CutToWholeCharacters(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

double UsableTab(double inches)
{
    return std::isfinite(inches) && inches >= 0.0 && inches <= MaxTabInches ? inches : 0.0;
}

} // namespace

VazComOutput::VazComOutput(CWnd* parent) : VazComOutput(parent != nullptr ? 1 : 0)
{
    m_parent = parent;
}

VazComOutput::VazComOutput(int allowUI)
    : m_project(VazComBaseTools::GetProjectName()),
      m_system(VazComBaseTools::GetSystemName()),
      m_operator(VazComBaseTools::GetOperatorName()),
      m_database(VazComBaseTools::GetDatabaseName()),
      m_dataDatabase(VazComBaseTools::GetDataDatabaseName()),
      m_allowUI(allowUI),
      m_created(Now()),
      m_modified(m_created)
{
}

VazComOutput::~VazComOutput()
{
    RemoveTempFile();
}

// ---- Composing ------------------------------------------------------------------------------

void VazComOutput::SetTitle(const char* title, const char* subtitle)
{
    m_title = title == nullptr ? "" : title;
    m_subtitle = subtitle == nullptr ? "" : subtitle;
}

BOOL VazComOutput::AppendOutputMsg(const std::string& message)
{
    if (!m_tempFile.IsOpen()) {
        CreateTempFile();
    }
    const std::size_t leading = std::min(message.find_first_not_of('\n'), message.size());
    const std::size_t lastText = message.find_last_not_of('\n');
    const std::size_t trailing = lastText == std::string::npos ? message.size() : message.size() - lastText - 1;

    if (!WriteBlankRecords(leading)) {
        return FALSE;
    }
    std::string rest = message;
    if (rest.size() >= leading) {
        rest.erase(0, leading);
    }
    if (rest.size() >= trailing) {
        rest.erase(rest.size() - trailing);
    }
    if (!WriteRecord(CutToWholeCharacters(rest, MaxRecordText))) {
        return FALSE;
    }
    return WriteBlankRecords(trailing);
}

BOOL VazComOutput::SetSubTitle(const char* left, const char* right)
{
    return AppendOutputMsg(std::string(1, SubHeadingRecord) + (left == nullptr ? "" : left) + "\t" +
                           (right == nullptr ? "" : right));
}

BOOL VazComOutput::SetNewTab(double size)
{
    return AppendOutputMsg(platform::Format("\v%0.1f", size));
}

BOOL VazComOutput::SetNewPage()
{
    return AppendOutputMsg(std::string(1, PageBreakRecord));
}

void VazComOutput::SetSystemInfo(const char* list)
{
    std::string rest = list == nullptr ? "" : list;
    while (!rest.empty()) {
        std::string item;
        const std::size_t comma = rest.find(',');
        if (comma != std::string::npos && comma >= 1) {
            item = rest.substr(0, comma);
            rest.erase(0, comma + 1);
        } else {
            item = std::move(rest);
            rest.clear();
        }
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos || equals < 1) {
            continue;
        }
        const std::string key = item.substr(0, equals);
        const std::string value = item.substr(equals + 1);
        if (platform::CompareNoCase(key, "database") == 0) {
            m_database = value;
        } else if (platform::CompareNoCase(key, "project") == 0) {
            m_project = value;
        } else if (platform::CompareNoCase(key, "system") == 0) {
            m_system = value;
        } else if (platform::CompareNoCase(key, "operator") == 0) {
            m_operator = value;
        }
    }
}

void VazComOutput::SetObjectTime(LONG created, LONG modified)
{
    m_created = created >= 1 ? created : Now();
    m_modified = modified >= 1 ? modified : Now();
}

// ---- Temporary file -------------------------------------------------------------------------

void VazComOutput::CreateTempFile()
{
    if (m_fileMade) {
        return;
    }
    m_recordCount = 0;
    std::string path;
    try {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error) {
            return;
        }
        path = platform::CreateTempFile(folder.string(), TempFilePrefix);
    } catch (const platform::FileException&) {
        return;
    }
    if (!m_tempFile.Open(path, platform::File::modeReadWrite | platform::File::shareExclusive |
                                   platform::File::typeBinary)) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return;
    }
    m_tempPath = std::move(path);
    m_fileMade = TRUE;
}

// Only an open file is removed: once closed, its name may already belong to another file.
void VazComOutput::RemoveTempFile()
{
    if (!m_tempFile.IsOpen()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(m_tempPath, ignored);
    m_tempFile.Abort();
}

BOOL VazComOutput::WriteRecord(const std::string& text)
{
    if (!m_tempFile.IsOpen()) {
        return FALSE;
    }
    Record record = {};
    std::memcpy(record, text.data(), std::min(text.size(), MaxRecordText));
    try {
        m_tempFile.SeekToEnd();
        m_tempFile.Write(record, RecordSize);
    } catch (const platform::FileException&) {
        return FALSE;
    }
    ++m_recordCount;
    return TRUE;
}

BOOL VazComOutput::WriteBlankRecords(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!WriteRecord(BlankRecordText)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL VazComOutput::ReadRecord(LONG n, Record& record)
{
    if (n < 0 || !m_tempFile.IsOpen()) {
        return FALSE;
    }
    try {
        m_tempFile.Seek(static_cast<std::int64_t>(n) * static_cast<std::int64_t>(RecordSize),
                        platform::FileBase::begin);
        if (m_tempFile.Read(record, RecordSize) != RecordSize) {
            return FALSE;
        }
    } catch (const platform::FileException&) {
        return FALSE;
    }
    record[RecordSize - 1] = '\0';
    return TRUE;
}

// ---- Reading records back -------------------------------------------------------------------

BOOL VazComOutput::GetOutputMsg(LONG n, std::string& text)
{
    text.clear();
    SetDefaultTab(UsableTab(m_tabSize));
    if (m_fontChanged) {
        m_fontChanged = FALSE;
        SetPrintFont(-1);
    }
    Record record;
    if (!ReadRecord(n, record)) {
        return FALSE;
    }
    const std::string line(record);
    const std::string rest = line.empty() ? std::string() : line.substr(1);
    switch (line.empty() ? '\0' : line.front()) {
    case SubHeadingRecord:
    case OldSubHeadingRecord:
        PrintSubHeading(rest);
        break;
    case RuleRecord:
        PrintRule();
        break;
    case TabSizeRecord:
        m_tabSize = platform::AtoF(rest);
        break;
    case FontRecord: {
        const std::size_t escape = rest.find(FontTextStart);
        if (escape == std::string::npos) {
            break;
        }
        SetPrintFont(platform::AtoI(std::string_view(rest).substr(0, std::min(escape, MaxFontNumberLength))));
        text = rest.substr(escape + 1);
        break;
    }
    case PageBreakRecord:
        SignalNewPage();
        break;
    default:
        text = line;
        break;
    }
    return text.empty() ? FALSE : TRUE;
}

void VazComOutput::PrintSubHeading(const std::string& rest)
{
    std::string left;
    std::string right;
    const std::size_t tab = rest.find('\t');
    if (tab == std::string::npos) {
        left = " ";
        right = rest;
    } else {
        left = rest.substr(0, tab);
        right = rest.substr(tab + 1);
    }
    if (right.empty()) {
        right = " ";
    }
    PrintHeading(0, left.c_str(), right.c_str());
}

void VazComOutput::PrintRule()
{
    COutputInfo* info = GetOutputInfoPtr();
    platform::PrintDevice* device = GetPrintDC();
    if (info == nullptr || device == nullptr) {
        return;
    }
    // A rule that would reach into the footer, or that follows a page break, opens the next page,
    // as a heading does.
    if (info->NeedNewPage(2 * RuleSpace)) {
        if (!StartNewPage(FALSE) || IsOutputEnded(info)) {
            return;
        }
    }
    info->m_currentY += RuleSpace;
    if (!IsOutputDisabled()) {
        const platform::Pen pen{RuleWidth, platform::PenStyle::Solid, {0, 0, 0}};
        device->DrawLine({info->m_outputRect.left, info->m_currentY}, {info->m_outputRect.right, info->m_currentY},
                         pen);
    }
    info->m_currentY += RuleSpace;
}

void VazComOutput::SetPrintFont(int number)
{
    CPrintHandler* handler = GetPrintHandler();
    if (handler == nullptr) {
        return;
    }
    if (number < 0) {
        handler->CreateBodyFont(m_savedFont);
        return;
    }
    m_savedFont = handler->m_bodyFont;
    FontDef font = m_savedFont;
    if (number < static_cast<int>(FontTable.size())) {
        const FontRow& row = FontTable[static_cast<std::size_t>(number)];
        if (*row.face != '\0') {
            font.m_faceName = row.face;
        }
        font.m_size += row.sizeAdded;
        font.m_weight = row.weight;
        font.m_italic = row.italic;
        font.m_underline = row.underline;
    }
    handler->CreateBodyFont(font);
    m_fontChanged = TRUE;
}

// ---- Answers to the print loop --------------------------------------------------------------

BOOL VazComOutput::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr || !m_tempFile.IsOpen()) {
        return FALSE;
    }
    if (info->m_textStringCounter < 1) {
        PrintHeading(0, m_title.empty() ? DefaultHeading : m_title.c_str(), m_subtitle.c_str());
    }
    // The counter is left on the last record read: the print loop steps past it.
    for (int reads = 1; !GetOutputMsg(info->m_textStringCounter, text) && reads < ReadsPerLine; ++reads) {
        ++info->m_textStringCounter;
    }
    return TRUE;
}

void VazComOutput::OnStartOutput(COutputInfo* /*info*/, BOOL& startOnNewPage)
{
    startOnNewPage = TRUE;
}

std::string VazComOutput::GetDefaultTitle(BOOL& insert)
{
    insert = TRUE;
    return "Default Title";
}

LONG VazComOutput::GetNumberOfTextStrings()
{
    return m_tempFile.IsOpen() ? m_recordCount : 0;
}

BOOL VazComOutput::EndPrintObject()
{
    RemoveTempFile();
    return COutputObject::EndPrintObject();
}

// ---- Printing -------------------------------------------------------------------------------

int VazComOutput::DoPrinting()
{
    PrintWithPageHeader();
    return 1;
}

void VazComOutput::StartPrinting(CPageFormatDef& /*format*/, CObjectOutputDef& /*definition*/)
{
    PrintWithPageHeader();
}

void VazComOutput::StartPrinting(const char* name)
{
    CPageFormatDef format;
    GetDefaultPageFormat(format);
    if (SetPrintOptions(format.m_device)) {
        PrintObject(format.m_device, name);
    }
}

void VazComOutput::PrintWithPageHeader()
{
    CPageFormatDef format;
    CObjectOutputDef definition;
    format.m_headerLines[0] = "Project : " + m_project + "\tSystem : " + m_system + "\tOperator : " + m_operator;
    format.m_headerLines[1] = "Database : " + m_database;
    format.m_headerLines[2] = "Created: " + platform::Time32(m_created).Format(TimeFormat) + "\t \tModified: " +
                              platform::Time32(m_modified).Format(TimeFormat);
    if (!SetPrintOptions(format.m_device)) {
        return;
    }
    PrintObject(format, definition);
}

BOOL VazComOutput::SetPrintOptions(COutputDeviceDef& device)
{
    if (!m_allowUI) {
        if (!m_destination.empty()) {
            device.m_printerName = m_destination;
        }
        device.m_orientation = m_landscape ? 2 : 1;
        return TRUE;
    }
    platform::PrintSetupRequest request;
    request.printerName = device.m_printerName;
    const std::optional<platform::PrintSetupResult> choice = platform::CurrentStandardDialogs().SetUpPrint(request);
    if (!choice) {
        return FALSE;
    }
    // The dialog names the printer only; the driver and port are the printer's own.
    device.m_printerName = choice->printerName;
    device.m_driverName.clear();
    device.m_portName.clear();
    device.m_outputFileName = choice->outputFile;
    return TRUE;
}
