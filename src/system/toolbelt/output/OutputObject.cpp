#include "system/toolbelt/output/OutputObject.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "inc/ApplicationProfile.h"
#include "inc/MakeLegalFileName.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/WindowsPath.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardDialogs.h"
#include "system/toolbelt/output/ExportHandler.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

constexpr const char* ExportSection = "EXPORT";
constexpr std::size_t MaxFileNameLength = 259;
constexpr const char* IllegalFileNameCharacters = "\\/:*?\"<>|";
constexpr const char* ExportIndent = "   ";
constexpr const char* TraceOrderSuffix = "_CRV_TRACE_ORDER.txt";
constexpr int CrvDyeCount = 4;

bool EndsWithNoCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && platform::CompareNoCase(text.substr(text.size() - ending.size()), ending) == 0;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(platform::NormalizeSeparators(path, '/'), error);
}

// The name without the extension when it ends with it.
std::string StemOf(const std::string& name, std::string_view extension)
{
    if (!extension.empty() && EndsWithNoCase(name, extension)) {
        return name.substr(0, name.size() - extension.size());
    }
    return name;
}

std::string FieldText(const char (&field)[260])
{
    return std::string(field, strnlen(field, sizeof(field)));
}

std::string CrvDyeName(const std::string& stem, int index, int dye, const char* extension)
{
    if (index == 0) {
        return platform::Format("%s_D%d%s", stem, dye, extension);
    }
    return platform::Format("%s_%d_D%d%s", stem, index, dye, extension);
}

std::string CrvTraceOrderName(const std::string& stem, int index)
{
    if (index == 0) {
        return stem + TraceOrderSuffix;
    }
    return platform::Format("%s_%d%s", stem, index, TraceOrderSuffix);
}

} // namespace

COutputObject::COutputObject() : m_pExportHandler(new CExportHandler)
{
}

COutputObject::COutputObject(const COutputObject& other)
    : CPrintObject(other),
      m_nImportType(other.m_nImportType),
      m_strTransferFile(other.m_strTransferFile),
      m_pExportHandler(new CExportHandler)
{
}

COutputObject::~COutputObject()
{
    delete m_pExportHandler;
}

BOOL COutputObject::GetTransferFileInfo(std::string& path, int& type, FileType* types, int count, BOOL import,
                                        const char* defaultName)
{
    return GetTransferFileInfoImp(path, type, types, count, import, defaultName);
}

BOOL COutputObject::GenericExport(EEXPORT_TYPE /*type*/, const char* /*file*/, BOOL /*option*/)
{
    return FALSE;
}

BOOL COutputObject::ExportObject(EEXPORT_TYPE type, const char* file, const CObjectOutputDef& definition)
{
    BOOL result = StartExportObject(type, file, definition);
    if (result) {
        result = DoObjectExport();
    }
    if (!EndExportObject()) {
        return FALSE;
    }
    return result;
}

BOOL COutputObject::ExportEmbeddedObject(const CObjectOutputDef& definition, COutputInfo* info)
{
    BOOL result = StartExportEmbeddedObject(definition, info);
    if (result) {
        result = DoObjectExport();
    }
    if (!EndExportEmbeddedObject()) {
        return FALSE;
    }
    return result;
}

void COutputObject::AbortExport()
{
}

void COutputObject::StickOnAppropriateExtension()
{
    const std::string extension = GetExportExtension(static_cast<EEXPORT_TYPE>(m_outputType), TRUE);
    if (extension.empty() || EndsWithNoCase(m_strTransferFile, extension)) {
        return;
    }
    m_strTransferFile += extension;
}

BOOL COutputObject::ImportObject(EIMPORT_TYPE type, const char* file)
{
    BOOL result = StartImportObject(type, file);
    if (result) {
        result = DoObjectImport();
    }
    if (!EndImportObject()) {
        return FALSE;
    }
    return result;
}

void COutputObject::AbortImport()
{
}

void COutputObject::SignalStopOutput()
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        info->m_stop = TRUE;
    }
}

void COutputObject::SetIndent(int logicalUnits)
{
    if (m_outputType <= 0) {
        CPrintObject::SetIndent(logicalUnits);
    }
}

void COutputObject::SetIndent(double inches)
{
    if (m_outputType <= 0) {
        CPrintObject::SetIndent(inches);
    }
}

void COutputObject::SetIndent(const char* text)
{
    if (m_outputType <= 0) {
        CPrintObject::SetIndent(text);
    }
}

void COutputObject::SetLeftMargin(int logicalUnits)
{
    if (m_outputType <= 0) {
        CPrintObject::SetLeftMargin(logicalUnits);
    }
}

void COutputObject::SetLeftMargin(double inches)
{
    if (m_outputType <= 0) {
        CPrintObject::SetLeftMargin(inches);
    }
}

void COutputObject::SetRightMargin(int logicalUnits)
{
    if (m_outputType <= 0) {
        CPrintObject::SetRightMargin(logicalUnits);
    }
}

void COutputObject::SetRightMargin(double inches)
{
    if (m_outputType <= 0) {
        CPrintObject::SetRightMargin(inches);
    }
}

void COutputObject::SetDefaultTab(double inches)
{
    if (m_outputType <= 0) {
        CPrintObject::SetDefaultTab(inches);
    }
}

void COutputObject::SetTabStops(double* inches, int count)
{
    if (m_outputType <= 0) {
        CPrintObject::SetTabStops(inches, count);
    }
}

COutputInfo* COutputObject::GetOutputInfoPtr()
{
    if (m_outputType > 0) {
        return m_pExportHandler != nullptr ? m_pExportHandler->GetOutputInfo() : nullptr;
    }
    return CPrintObject::GetOutputInfoPtr();
}

BOOL COutputObject::StartExportObject(EEXPORT_TYPE type, const char* file, const CObjectOutputDef& definition)
{
    // An empty name is no name: with the extension added it would become a file in the
    // working folder that nobody chose.
    if (type <= 0 || file == nullptr || *file == '\0') {
        return FALSE;
    }
    if (m_pExportHandler == nullptr) {
        m_pExportHandler = new CExportHandler;
    }
    m_outputType = type;
    m_embedded = FALSE;
    m_strTransferFile = file;
    StickOnAppropriateExtension();
    ReplaceOutputDefinition(definition);
    if (!m_pExportHandler->StartExportDocument(type, m_strTransferFile.c_str())) {
        const std::string& text = m_pExportHandler->GetLastErrorText();
        platform::DebugTrace(text + "\n");
        platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    OnStartOutput(m_pExportHandler->GetOutputInfo(), m_startOnNewPage);
    return TRUE;
}

BOOL COutputObject::StartExportEmbeddedObject(const CObjectOutputDef& definition, COutputInfo* info)
{
    if (info == nullptr || info->m_outputType <= 0) {
        return FALSE;
    }
    if (m_pExportHandler == nullptr) {
        m_pExportHandler = new CExportHandler;
    }
    m_outputType = info->m_outputType;
    m_embedded = TRUE;
    ReplaceOutputDefinition(definition);
    m_pExportHandler->StartExportOutput(info);
    OnStartOutput(info, m_startOnNewPage);
    return TRUE;
}

BOOL COutputObject::DoObjectExport()
{
    COutputInfo* info = m_pExportHandler != nullptr ? m_pExportHandler->GetOutputInfo() : nullptr;
    if (info == nullptr) {
        return FALSE;
    }
    BOOL ok = TRUE;
    BOOL more = TRUE;
    BOOL last = FALSE;
    while (ok && more) {
        if (m_pendingText.empty()) {
            last = GetTextOutput(info, m_pendingText);
        } else {
            // A string left over by an earlier write continues as an indented line.
            m_pendingText.insert(0, ExportIndent);
        }
        if (!m_pendingText.empty()) {
            ok = m_pExportHandler->OutputTextString(m_pendingText);
        }
        if (m_pendingText.empty()) {
            more = last;
            ++info->m_textStringCounter;
        }
        if (ok) {
            more = !IsOutputEnded(info);
        }
    }
    return ok;
}

BOOL COutputObject::EndExportEmbeddedObject()
{
    return m_pExportHandler != nullptr ? m_pExportHandler->EndExportOutput() : FALSE;
}

BOOL COutputObject::EndExportObject()
{
    return m_pExportHandler != nullptr ? m_pExportHandler->EndExportDocument(FALSE) : FALSE;
}

BOOL COutputObject::OutputTextString(std::string& text)
{
    if (m_outputType > 0) {
        return m_pExportHandler != nullptr ? m_pExportHandler->OutputTextString(text) : TRUE;
    }
    return m_printHandler != nullptr ? PrintTextBlock(text) : TRUE;
}

BOOL COutputObject::StartImportObject(EIMPORT_TYPE type, const char* file)
{
    if (type < 0 || file == nullptr) {
        return FALSE;
    }
    m_nImportType = type;
    m_strTransferFile = file;
    return TRUE;
}

BOOL COutputObject::DoObjectImport()
{
    return TRUE;
}

BOOL COutputObject::EndImportObject()
{
    return TRUE;
}

void COutputObject::NameClashResolve(std::string& name, EEXPORT_TYPE type)
{
    NameClashResolve(name, GetExportExtension(type, TRUE).c_str());
}

void COutputObject::NameClashResolve(std::string& name, const char* extension)
{
    const std::string ext = extension == nullptr ? std::string() : std::string(extension);
    const std::string stem = StemOf(name, ext);
    std::string candidate = name;
    for (int number = 1; FileExists(candidate); ++number) {
        candidate = platform::Format("%s_%d%s", stem, number, ext);
    }
    name = candidate;
}

void COutputObject::NameClashResolveCRV(std::string& name, const char* extension)
{
    const char* ext = extension == nullptr ? "" : extension;
    const std::string stem = StemOf(name, ext);
    int index = 0;
    for (int dye = 1; dye <= CrvDyeCount; ++dye) {
        while (FileExists(CrvDyeName(stem, index, dye, ext))) {
            ++index;
        }
    }
    while (FileExists(CrvTraceOrderName(stem, index))) {
        ++index;
    }
    if (index > 0) {
        name = platform::Format("%s_%d%s", stem, index, ext);
    }
}

BOOL COutputObject::CheckExistFileNameCRV(std::string& name, const char* extension)
{
    const char* ext = extension == nullptr ? "" : extension;
    const std::string stem = StemOf(name, ext);
    std::vector<std::string> existing;
    for (int dye = 1; dye <= CrvDyeCount; ++dye) {
        std::string file = CrvDyeName(stem, 0, dye, ext);
        if (FileExists(file)) {
            existing.push_back(std::move(file));
        }
    }
    if (std::string file = CrvTraceOrderName(stem, 0); FileExists(file)) {
        existing.push_back(std::move(file));
    }
    if (existing.empty()) {
        return FALSE;
    }
    std::string list;
    for (const std::string& file : existing) {
        if (!list.empty()) {
            list += ",\n";
        }
        list += file;
    }
    const std::string text = "CRV export will overwrite the following existed file names:\n\n" + list +
                             "\n\nClick [OK] to overwrite files. Click [Cancel] to abort CRV export.\n";
    return platform::CurrentPrompter().MessageBox(text, "CRV Export", MB_OKCANCEL) == IDOK ? FALSE : TRUE;
}

void COutputObject::UnIllegalifyTheFilename(std::string& name)
{
    if (name.size() > MaxFileNameLength) {
        name.resize(MaxFileNameLength);
    }
    MakeLegalFileName(name.data());
}

std::string COutputObject::GetExportExtension(EEXPORT_TYPE type, BOOL withDot)
{
    std::string extension;
    switch (static_cast<int>(type)) {
    case 1:
        extension = GetUserSuppliedExportExtension("TXT_EXT", "txt");
        break;
    case 2:
        extension = GetUserSuppliedExportExtension("SEQ_EXT", "seq");
        break;
    case 3:
        extension = GetUserSuppliedExportExtension("FASTA_EXT", "fasta");
        break;
    case 4:
    case 5:
        extension = GetUserSuppliedExportExtension("SCF_EXT", "scf");
        break;
    case 7:
        extension = "ori";
        break;
    case 8:
        extension = GetUserSuppliedExportExtension("PHD_EXT", "scf.phd.1");
        break;
    case 12:
        extension = GetUserSuppliedExportExtension("ESD_EXT", "esd");
        break;
    case 13:
        extension = GetUserSuppliedExportExtension("ABI_EXT", "abi");
        break;
    case 14:
        extension = GetUserSuppliedExportExtension("CRV_EXT", "CRV");
        break;
    default:
        break;
    }
    if (withDot && !extension.empty()) {
        extension.insert(0, ".");
    }
    return extension;
}

std::string COutputObject::GetUserSuppliedExportExtension(const char* key, const char* defaultExtension)
{
    const std::string fallback = defaultExtension == nullptr ? std::string() : std::string(defaultExtension);
    if (key == nullptr) {
        return fallback;
    }
    const std::string value = ApplicationProfile::ReadString(ExportSection, key, fallback);
    if (value.find_first_of(IllegalFileNameCharacters) != std::string::npos) {
        return fallback;
    }
    return value;
}

BOOL COutputObject::GetTransferFileInfoImp(std::string& path, int& type, FileType* types, int count, BOOL import,
                                           const char* defaultName)
{
    platform::FileDialogRequest request;
    request.mode = import ? platform::FileDialogMode::Open : platform::FileDialogMode::Save;
    request.title = import ? "Import" : "Export";
    request.filter = MakeFileTypeFilter(types, count);
    std::string initialName = defaultName == nullptr ? std::string() : std::string(defaultName);
    UnIllegalifyTheFilename(initialName);
    request.initialName = initialName;

    const std::optional<platform::FileDialogResult> chosen = platform::CurrentStandardDialogs().ChooseFile(request);
    if (!chosen || chosen->paths.empty()) {
        return FALSE;
    }
    path = chosen->paths.front();
    const int index = chosen->filterIndex;
    if (types != nullptr && index >= 1 && index <= count) {
        const FileType& entry = types[index - 1];
        type = entry.nType;
        // The chosen entry's extension, with its dot, unless the name has it already; a pattern
        // ("yx*") names no extension to add.
        const std::string extension = FieldText(entry.szExtension);
        if (!import && !extension.empty() && extension.find_first_of("*?") == std::string::npos &&
            !EndsWithNoCase(path, "." + extension)) {
            path += "." + extension;
        }
    }
    return TRUE;
}
