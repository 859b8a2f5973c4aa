#include "sequencing/method/ImpOutputMethod.h"

#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/Format.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/MethodFileReader.h"
#include "sequencing/method/MethodText.h"
#include "system/sysmaster/ReportHeaderLine.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObjectDialogs.h"
#include "system/toolbelt/objects/ObjHeaderOutput.h"
#include "sequencing/method/ProtocolbookModule.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/output/ExportHandler.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"

namespace {

// Method files are small; a larger file is not one.
constexpr std::uint64_t MaximumMethodFileBytes = 16u << 20;

bool ReadWholeFile(const char* path, std::string& content)
{
    try {
        platform::File file(path, platform::File::modeRead | platform::File::typeBinary);
        const std::uint64_t length = file.GetLength();
        if (length > MaximumMethodFileBytes)
            return false;
        content.resize(static_cast<std::size_t>(length));
        return file.Read(content.data(), content.size()) == content.size();
    } catch (const platform::FileException&) {
        return false;
    }
}

} // namespace

void CImpOutputMethod::Init()
{
    auto* method = new TMethodComObject<CComMethod>();
    method->Init(this, METHOD_PART_OUTPUT);
    Init(method);
}

void CImpOutputMethod::Init(CComMethod* method)
{
    CBaseImpOutputObject::Init(method);
    m_pMethod = method;
}

TComSmartPtr<CComMethod>& CImpOutputMethod::GetMethodPtr()
{
    return m_pMethod->GetMethodPtr();
}

CImpPermStgMethod* CImpOutputMethod::GetPermStgPtr()
{
    return m_pMethod != nullptr ? m_pMethod->GetStorage() : nullptr;
}

BOOL CImpOutputMethod::RefreshTimePgm()
{
    return m_pMethod != nullptr && m_pMethod->GetTimePgmEventList(m_timePgm) == 0 ? TRUE : FALSE;
}

BOOL CImpOutputMethod::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr || m_pMethod == nullptr)
        return FALSE;
    if (info->m_outputType == EEXPORT_TEXT)
        return MethodFileLine(m_timePgm, info->m_textStringCounter, text);
    SetLeftMargin(0.75);
    return MethodSummaryLine(m_timePgm, info->m_textStringCounter, text);
}

std::string CImpOutputMethod::GetDefaultTitle(BOOL& insert)
{
    insert = TRUE;
    return "Method";
}

LONG CImpOutputMethod::GetNumberOfTextStrings()
{
    return m_timePgm.GetCount() + 6;
}

void CImpOutputMethod::DoPrintSetup(CPageFormatDef& format, CObjectOutputDef& definition)
{
    (void)definition;
    format.m_headerLines[0] = ProjectSystemOperatorLine();
    CImpPermStgMethod* storage = GetPermStgPtr();
    format.m_headerLines[1] = "Database : " + (storage != nullptr ? storage->GetDatabaseName() : std::string());
    format.m_headerLines[2].clear();
}

BOOL CImpOutputMethod::DoObjectPrintout()
{
    if (m_pMethod == nullptr)
        return FALSE;
    PrintHeading(0, "Method Summary", m_pMethod->GetMethodID().GetObName().c_str());
    COutputInfo* info = GetOutputInfoPtr();
    if (m_outputDefinition != nullptr && m_outputDefinition->m_option1 != 0 && info != nullptr) {
        CObjHeaderOutput header(m_pMethod->GetObjHeader());
        if (!header.PrintEmbeddedObject(m_pageFormat, *m_outputDefinition, info))
            return FALSE;
        info->m_textStringCounter = 0;
        DrawHeaderRule(*info);
    } else if (info != nullptr) {
        info->m_textStringCounter = 0;
    }
    if (!RefreshTimePgm())
        return FALSE;
    m_startOnNewPage = FALSE;
    return CPrintObject::DoObjectPrintout();
}

BOOL CImpOutputMethod::Export()
{
    if (m_pMethod == nullptr)
        return FALSE;
    std::string proposed = m_pMethod->GetMethodID().GetObName();
    UnIllegalifyTheFilename(proposed);
    ObjectDialogs* dialogs = CurrentObjectDialogs();
    ObjectDialogs::ExportChoice choice;
    if (dialogs == nullptr || !dialogs->ChooseExportFile(OBTYPE_METHOD, proposed, choice))
        return TRUE;
    if (choice.resolveConflicts)
        NameClashResolve(choice.path, choice.type);
    return ExportMethods(choice.type, choice.path.c_str());
}

BOOL CImpOutputMethod::ExportMethods(EEXPORT_TYPE type, const char* path)
{
    return ExportObject(type, path, CObjectOutputDef());
}

BOOL CImpOutputMethod::DoObjectExport()
{
    COutputInfo* info = GetOutputInfoPtr();
    if (info == nullptr)
        return FALSE;
    switch (info->m_outputType) {
    case EEXPORT_TEXT: return DoTabbedExport(nullptr);
    case EEXPORT_OBJECTFILE: {
        CImpPermStgMethod* storage = GetPermStgPtr();
        return storage != nullptr ? storage->ExportToYxFile(m_strTransferFile.c_str()) : FALSE;
    }
    case EXPORT_TYPE_PRINTER: return DoObjectPrintout();
    default: info->SetErrorMsg("Unsupported export requested", TRUE); return FALSE;
    }
}

BOOL CImpOutputMethod::DoTabbedExport(const char*)
{
    COutputInfo* info = GetOutputInfoPtr();
    if (info == nullptr || GetExportHandler() == nullptr)
        return FALSE;
    info->m_textStringCounter = 0;
    if (!RefreshTimePgm())
        return FALSE;
    // Unlike the framework's loop, a line without text (an event kind without a row) does not
    // end the file.
    BOOL ok = TRUE;
    const LONG count = GetNumberOfTextStrings();
    for (LONG line = 0; ok && line < count; ++line) {
        info->m_textStringCounter = static_cast<int>(line);
        std::string text;
        GetTextOutput(info, text);
        if (!text.empty())
            ok = GetExportHandler()->OutputTextString(text);
    }
    SignalStopOutput();
    return ok;
}

BOOL CImpOutputMethod::Import()
{
    FileType types[1] = {{"Tab Delimited Files", "txt", static_cast<EEXPORT_TYPE>(ImportTabDelimited)}};
    std::string path;
    int type = ImportTabDelimited;
    if (!GetTransferFileInfo(path, type, types, 1, TRUE, nullptr))
        return FALSE;
    return ImportObject(static_cast<EIMPORT_TYPE>(type), path.c_str());
}

BOOL CImpOutputMethod::DoObjectImport()
{
    if (GetImportType() != ImportTabDelimited)
        return FALSE;
    return DoTabbedImport(GetTransferFile().c_str());
}

ULONG CImpOutputMethod::GetNumberOfLines(const char* path)
{
    std::string content;
    if (path == nullptr || !ReadWholeFile(path, content))
        return 0;
    ULONG lines = 0;
    for (std::size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1)) {
        if (at + 1 < content.size())
            ++lines;
    }
    return lines;
}

BOOL CImpOutputMethod::DoTabbedImport(const char* path)
{
    COutputObject::DoObjectImport();
    if (path == nullptr || GetNumberOfLines(path) == 0)
        return FALSE;
    if (!RefreshTimePgm())
        return FALSE;
    m_timePgm.Destroy();
    std::string content;
    if (!ReadWholeFile(path, content) || !ReadMethodFile(content, m_timePgm))
        return FALSE;
    if (m_pMethod->SetTimePgmEventList(m_timePgm) != 0)
        return FALSE;
    m_pMethod->ValidateMethod(0, nullptr);
    return TRUE;
}
