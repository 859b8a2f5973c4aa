#include "system/channelkit/VazComIExport.h"

#include <cstring>
#include <exception>
#include <optional>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/ui/StandardDialogs.h"
#include "system/toolbelt/output/ObjectOutputDef.h"

namespace {

constexpr LONG TextExportType = 1;

std::string Lowered(std::string text)
{
    return platform::MakeLower(text);
}

std::string LoweredTrimmed(std::string text)
{
    platform::MakeLower(text);
    return platform::Trim(text);
}

// Writers line labels up with extra spaces; readers must not care how many there are.
std::string NormalisedLabel(std::string text)
{
    text = LoweredTrimmed(std::move(text));
    std::size_t space = text.find(' ', 1);
    while (space != std::string::npos) {
        const std::size_t next = text.find(' ', space + 1);
        if (next == space + 1) {
            text.erase(space, 1);
            continue;
        }
        space = next;
    }
    return text;
}

std::string TabFileFilter()
{
    const FileType text = {"Text (Tab Delimited)", "txt", EEXPORT_TEXT};
    return MakeFileTypeFilter(&text, 1);
}

} // namespace

VazComIExport::VazComIExport(int allowUI)
    : m_pExportError(std::make_unique<CResultError>("Export: ")),
      m_pImportError(std::make_unique<CResultError>("Import: ")),
      m_strObjectName("unknow"),
      m_bAllowUI(allowUI)
{
}

VazComIExport::~VazComIExport()
{
    m_textFile.Abort();
    m_plainFile.Abort();
}

BOOL VazComIExport::GetTextOutput(COutputInfo*, std::string&)
{
    return TRUE;
}

void VazComIExport::ThrowExport(const std::string& text)
{
    m_pExportError->SetMessage(text, m_nLineCounter);
    throw m_pExportError.get();
}

void VazComIExport::ThrowImport(const std::string& text)
{
    m_pImportError->SetMessage(text, m_nLineCounter);
    throw m_pImportError.get();
}

bool VazComIExport::TakeFileName(const char* fileName, bool save)
{
    if ((fileName != nullptr && *fileName != '\0') || !m_bAllowUI) {
        m_strFileName = fileName == nullptr ? "" : fileName;
        return true;
    }
    platform::FileDialogRequest request;
    request.mode = save ? platform::FileDialogMode::Save : platform::FileDialogMode::Open;
    request.title = save ? "Export" : "Import";
    request.filter = TabFileFilter();
    request.defaultExtension = "txt";
    const std::optional<platform::FileDialogResult> chosen = platform::CurrentStandardDialogs().ChooseFile(request);
    if (!chosen || chosen->paths.empty()) {
        return false;
    }
    m_strFileName = chosen->paths.front();
    return true;
}

// --- Export ---

int VazComIExport::ExportObject(long type, const char* fileName)
{
    if (type < 0) {
        type = TextExportType;
    }
    if (!TakeFileName(fileName, true)) {
        return 0;
    }
    return COutputObject::StartExportObject(static_cast<EEXPORT_TYPE>(type), m_strFileName.c_str(),
                                            CObjectOutputDef());
}

BOOL VazComIExport::EndExportObject()
{
    return COutputObject::EndExportObject();
}

void VazComIExport::TabExportHeader(const char* name, int format)
{
    m_strObjectName = name == nullptr ? "" : name;
    m_nLineCounter = 1;
    OutputText(platform::Format("%s\tFormat=%d", m_strObjectName, format));
    TabExportNewLine(2);
}

void VazComIExport::TabExportTrailer()
{
    TabExportNewLine(2);
    TabExport(m_strObjectName, "end");
}

void VazComIExport::TabExportNewLine(int count)
{
    for (int i = 0; i < count; ++i) {
        OutputText(std::string());
    }
}

void VazComIExport::OutputText(const std::string& line)
{
    // The channel empties the text it wrote; the error must still show it.
    std::string text = line;
    if (!OutputTextString(text)) {
        ThrowExport(platform::Format("Can't output text: %s'", line));
    }
}

void VazComIExport::TabExport(const std::string& label)
{
    OutputText(label);
}

void VazComIExport::TabExport(const std::string& label, bool value)
{
    OutputText(platform::Format("%s\t%s", label, value ? "YES" : "NO"));
}

void VazComIExport::TabExport(const std::string& label, short value)
{
    OutputText(platform::Format("%s\t%d", label, static_cast<int>(value)));
}

void VazComIExport::TabExport(const std::string& label, int value, bool yesNo)
{
    if (yesNo) {
        OutputText(platform::Format("%s\t%s", label, value != 0 ? "YES" : "NO"));
    } else {
        OutputText(platform::Format("%s\t%d", label, value));
    }
}

void VazComIExport::TabExport(const std::string& label, long value)
{
    OutputText(platform::Format("%s\t%ld", label, value));
}

void VazComIExport::TabExport(const std::string& label, float value)
{
    OutputText(platform::Format("%s\t%f", label, static_cast<double>(value)));
}

void VazComIExport::TabExport(const std::string& label, double value)
{
    OutputText(platform::Format("%s\t%f", label, value));
}

void VazComIExport::TabExport(const std::string& label, const std::string& value)
{
    OutputText(platform::Format("%s\t%s", label, value));
}

void VazComIExport::TabExport(const std::string& label, const char* value)
{
    TabExport(label, std::string(value == nullptr ? "" : value));
}

void VazComIExport::TabExport(const char* label)
{
    TabExport(std::string(label == nullptr ? "" : label));
}

void VazComIExport::TabExport(const char* label, bool value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, short value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, int value, bool yesNo)
{
    TabExport(std::string(label == nullptr ? "" : label), value, yesNo);
}

void VazComIExport::TabExport(const char* label, long value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, float value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, double value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, const std::string& value)
{
    TabExport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabExport(const char* label, const char* value)
{
    TabExport(std::string(label == nullptr ? "" : label), std::string(value == nullptr ? "" : value));
}

// --- Import ---

int VazComIExport::ImportObject(long type, const char* fileName)
{
    if (type < 0) {
        type = TextImportType;
    }
    if (!TakeFileName(fileName, false)) {
        return 0;
    }
    return StartImportObject(static_cast<EIMPORT_TYPE>(type), m_strFileName.c_str());
}

BOOL VazComIExport::StartImportObject(EIMPORT_TYPE type, const char* fileName)
{
    const BOOL result = COutputObject::StartImportObject(type, fileName);
    if (!result) {
        return result;
    }
    if (m_nImportType != TextImportType) {
        ThrowImport(platform::Format("Unsupported file format: %s.", m_strTransferFile));
    }
    m_textFile.Abort();
    if (!m_textFile.Open(m_strTransferFile, platform::File::modeRead | platform::File::shareDenyWrite |
                                                platform::File::typeText)) {
        ThrowImport(platform::Format("Can't open file: %s.", m_strTransferFile));
    }
    return result;
}

BOOL VazComIExport::EndImportObject()
{
    if (m_nImportType == TextImportType) {
        m_textFile.Abort();
    } else {
        m_plainFile.Abort();
    }
    return TRUE;
}

BOOL VazComIExport::InputTextString(std::string& line)
{
    if (m_nImportType != TextImportType || !m_textFile.IsOpen()) {
        return FALSE;
    }
    std::string read;
    try {
        if (!m_textFile.ReadString(read)) {
            return FALSE;
        }
    } catch (const std::exception&) {
        ThrowImport(platform::Format("Can't read file: %s.", m_strTransferFile));
    }
    ++m_nLineCounter;
    line = std::move(read);
    return TRUE;
}

void VazComIExport::InputTabString(std::string& line)
{
    if (!m_bReuse) {
        for (;;) {
            if (!InputTextString(m_strLastLine)) {
                m_pImportError->SetCode(CResultError::EndOfFileCode);
                ThrowImport("End-of-File encountered.");
            }
            if (!m_strLastLine.empty() && m_strLastLine[0] != ';' && m_strLastLine[0] != '[') {
                break;
            }
        }
    }
    m_bReuse = 0;
    line = m_strLastLine;
}

void VazComIExport::TabParse(const std::string& label, std::string& value)
{
    std::string line;
    InputTabString(line);
    const std::size_t tab = line.find('\t', 1);
    if (line.empty() || tab == std::string::npos) {
        ThrowImport(platform::Format("Can't find tab character in:\n\n'%s'", line));
    }
    const std::string written = line.substr(0, tab);
    if (NormalisedLabel(written) != NormalisedLabel(label)) {
        ThrowImport(platform::Format("Encounter unexpected label:\n\n'%s'", written));
    }
    value = line.substr(tab + 1);
}

void VazComIExport::TabImport(const std::string& label)
{
    std::string line;
    InputTabString(line);
    if (LoweredTrimmed(line) != LoweredTrimmed(label)) {
        m_pImportError->SetCode(CResultError::TextNotFoundCode);
        ThrowImport("Text not found.");
    }
}

void VazComIExport::TabImport(const std::string& label, std::string& value)
{
    std::string read;
    TabParse(label, read);
    value = std::move(read);
}

void VazComIExport::TabImport(const std::string& label, char* buffer)
{
    std::string read;
    TabParse(label, read);
    // Cutting the value to fit would lose part of it without a word; refuse it instead.
    if (read.size() >= ImportBufferSize) {
        ThrowImport(platform::Format("Value too long:\n\n'%s'", read));
    }
    std::memcpy(buffer, read.c_str(), read.size() + 1);
}

void VazComIExport::TabImport(const std::string& label, short* value)
{
    std::string read;
    TabParse(label, read);
    *value = static_cast<short>(platform::AtoI(read));
}

void VazComIExport::TabImport(const std::string& label, int* value, bool yesNo)
{
    std::string read;
    TabParse(label, read);
    if (!yesNo) {
        *value = platform::AtoI(read);
        return;
    }
    const std::string lowered = Lowered(read);
    if (lowered == "yes") {
        *value = 1;
    } else if (lowered == "no") {
        *value = 0;
    } else {
        ThrowImport(platform::Format("Unexpected value for yes/no:\n\n'%s'", lowered));
    }
}

void VazComIExport::TabImport(const std::string& label, long* value)
{
    std::string read;
    TabParse(label, read);
    *value = platform::AtoL(read);
}

void VazComIExport::TabImport(const std::string& label, float* value)
{
    std::string read;
    TabParse(label, read);
    *value = static_cast<float>(platform::AtoF(read));
}

void VazComIExport::TabImport(const std::string& label, double* value)
{
    std::string read;
    TabParse(label, read);
    *value = platform::AtoF(read);
}

void VazComIExport::TabImport(const char* label)
{
    TabImport(std::string(label == nullptr ? "" : label));
}

void VazComIExport::TabImport(const char* label, std::string& value)
{
    TabImport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabImport(const char* label, char* buffer)
{
    TabImport(std::string(label == nullptr ? "" : label), buffer);
}

void VazComIExport::TabImport(const char* label, short* value)
{
    TabImport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabImport(const char* label, int* value)
{
    TabImport(std::string(label == nullptr ? "" : label), value, false);
}

void VazComIExport::TabImport(const char* label, long* value)
{
    TabImport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabImport(const char* label, float* value)
{
    TabImport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabImport(const char* label, double* value)
{
    TabImport(std::string(label == nullptr ? "" : label), value);
}

void VazComIExport::TabImportB(const char* label, int* value, bool yesNo)
{
    int read = 0;
    TabImport(std::string(label == nullptr ? "" : label), &read, yesNo);
    *value = read != 0 ? 1 : 0;
}

void VazComIExport::TabImportCompare(const std::string& label, const std::string& expected)
{
    std::string read;
    TabParse(label, read);
    const std::string lowered = Lowered(read);
    if (lowered != Lowered(expected)) {
        ThrowImport(platform::Format("Unexpected value:\n\n'%s'", lowered));
    }
}

void VazComIExport::TabImportCompare(const char* label, const char* expected)
{
    TabImportCompare(std::string(label == nullptr ? "" : label), std::string(expected == nullptr ? "" : expected));
}

void VazComIExport::TabImportHeader(const char* name, int highestFormat)
{
    m_nLineCounter = 1;
    std::string value;
    TabParse(std::string(name == nullptr ? "" : name), value);
    const std::size_t equals = value.find('=', 1);
    if (value.empty() || equals == std::string::npos) {
        ThrowImport(platform::Format("Can't read format version from: '%s'", value));
    }
    std::string number = value.substr(equals + 1);
    const LONG format = platform::AtoI(platform::Trim(number));
    if (format < 0 || format > highestFormat) {
        ThrowImport(platform::Format("Invalid object format version: '%s'", value));
    }
}

void VazComIExport::TabImportTrailer()
{
    TabImportCompare(m_strObjectName, "end");
}
