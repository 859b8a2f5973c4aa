#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"

#include "sequencing/verifyread/ComConfirmSeqResult.h"
#include "sequencing/verifyread/ConfirmSeqElementOutputs.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "sequencing/verifyread/VerifyreadModule.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/output/FontDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintHandler.h"

namespace {

// The elements' body font; the print device substitutes the machine's monospaced font.
constexpr const char* ElementFace = "Courier New";
constexpr LONG ElementSize = 80;

void ReplaceFirst(std::string& text, std::string_view macro, const std::string& value)
{
    const std::size_t at = text.find(macro);
    if (at != std::string::npos)
        text.replace(at, macro.size(), value);
}

std::string OrBlanks(std::string value, std::size_t blanks)
{
    return value.empty() ? std::string(blanks, ' ') : value;
}

} // namespace

CImpConfirmSequenceOutputObject::CImpConfirmSequenceOutputObject() : m_ownPageFormat(std::make_unique<CPageFormatDef>()) {}

CImpConfirmSequenceOutputObject::~CImpConfirmSequenceOutputObject() = default;

void CImpConfirmSequenceOutputObject::Init()
{
    auto* result = new TConfirmComObject<CComConfirmSeqResult>();
    result->Init(this, CONFIRM_IMP_REPORT);
    Init(result);
}

void CImpConfirmSequenceOutputObject::Init(CComConfirmSeqResult* result)
{
    CBaseImpOutputObject::Init(result);
    m_result = result;
}

void CImpConfirmSequenceOutputObject::SetSequenceNames(const std::string& name1, const std::string& name2)
{
    m_resultNames[0] = name1;
    m_resultNames[1] = name2;
}

void CImpConfirmSequenceOutputObject::SetResultProjects(const std::string& project1, const std::string& project2)
{
    m_projects[0] = project1;
    m_projects[1] = project2;
}

void CImpConfirmSequenceOutputObject::SetResultDbases(const std::string& database1, const std::string& database2)
{
    m_databases[0] = database1;
    m_databases[1] = database2;
}

TComSmartPtr<CImpConfirmSeqResult>& CImpConfirmSequenceOutputObject::GetConfirmSequenceOutputData()
{
    TComSmartPtr<CImpConfirmSeqResult>* data = m_result != nullptr ? m_result->GetDataSmartPtr() : nullptr;
    return data != nullptr ? *data : m_noData;
}

BOOL CImpConfirmSequenceOutputObject::PrintReport(CPageFormatDef& format, const CConfirmSeqResultReportDef& settings)
{
    CConfirmSeqResultOutputDef definition;
    if (!GenerateOutputDef(settings, definition))
        return FALSE;
    return PrintObject(format, definition);
}

BOOL CImpConfirmSequenceOutputObject::PrintEmbeddedReport(CPageFormatDef& format,
                                                          const CConfirmSeqResultReportDef& settings, COutputInfo* info)
{
    CConfirmSeqResultOutputDef definition;
    if (!GenerateOutputDef(settings, definition))
        return FALSE;
    return PrintEmbeddedObject(format, definition, info);
}

BOOL CImpConfirmSequenceOutputObject::GenerateOutputDef(const CConfirmSeqResultReportDef& settings,
                                                        CConfirmSeqResultOutputDef& definition)
{
    definition.SetDefaultValues();
    definition.m_option1 = settings.bPrintHeader;
    const bool anyData = settings.bPrintAlignment || settings.bPrintHistoryLog || settings.bPrintStatistics ||
                         settings.bPrintMutations;
    definition.m_option2 = anyData ? TRUE : FALSE;
    definition.bPrintAlignment = settings.bPrintAlignment;
    definition.bPrintHistoryLog = settings.bPrintHistoryLog;
    definition.bPrintStatistics = settings.bPrintStatistics;
    definition.bPrintMutations = settings.bPrintMutations;
    return TRUE;
}

BOOL CImpConfirmSequenceOutputObject::PrintReport()
{
    if (m_ownPageFormat == nullptr || m_printGate == nullptr)
        return FALSE;
    return PrintReport(*m_ownPageFormat, m_reportSettings);
}

void CImpConfirmSequenceOutputObject::GetDefaultPageFormat(CPageFormatDef& format)
{
    format.SetDefaultValues();
    format.m_headerLines[0] = DefaultHeaderLine1;
    format.m_headerLines[1] = DefaultHeaderLine2;
    format.m_headerLines[2].clear();
}

void CImpConfirmSequenceOutputObject::InitialProcessPageFormat(CPageFormatDef& format)
{
    for (std::string& line : format.m_headerLines)
        ExpandMacrosAndFormat(line);
    for (std::string& line : format.m_footerLines)
        ExpandMacrosAndFormat(line);
}

void CImpConfirmSequenceOutputObject::ExpandMacrosAndFormat(std::string& text)
{
    if (text.find(ReferenceMacro) != std::string::npos)
        ReplaceFirst(text, ReferenceMacro, OrBlanks(m_referenceName, 7));
    if (text.find(SystemMacro) != std::string::npos) {
        std::string system;
        CSystemManager().GetSystemIDString(system);
        ReplaceFirst(text, SystemMacro, system);
    }
    if (text.find(ResultMacro) != std::string::npos)
        ReplaceFirst(text, ResultMacro, OrBlanks(m_docName, 1));
    if (text.find(OperatorMacro) != std::string::npos) {
        std::string name;
        CSystemManager().GetOperatorName(name);
        ReplaceFirst(text, OperatorMacro, OrBlanks(name, 8));
    }
}

BOOL CImpConfirmSequenceOutputObject::GetTextOutput(COutputInfo*, std::string& text)
{
    text.clear();
    return TRUE;
}

BOOL CImpConfirmSequenceOutputObject::DoObjectPrintout()
{
    if (m_outputDefinition == nullptr)
        return FALSE;
    if (!StartNewPage(FALSE))
        return FALSE;
    m_startOnNewPage = FALSE;
    // A plain output definition chooses every element its two options allow.
    CConfirmSeqResultOutputDef definition;
    if (const auto* own = dynamic_cast<const CConfirmSeqResultOutputDef*>(m_outputDefinition))
        definition = *own;
    else
        definition = *m_outputDefinition;

    BOOL newPage = FALSE;
    BOOL ok = TRUE;
    if (definition.IsHeaderSelected()) {
        ok = PrintHeaderElement();
        newPage = TRUE;
    }
    COutputInfo* info = GetOutputInfoPtr();
    if (ok && definition.IsDataSelected()) {
        if (info != nullptr)
            info->m_textStringCounter = 0;
        if (ok && definition.bPrintStatistics) {
            BOOL samePage = FALSE;
            ok = DoStatPrintout(samePage);
            newPage = TRUE;
        }
        if (ok && definition.bPrintAlignment)
            ok = DoAlignmentSequencesPrintout(newPage);
        if (ok && definition.bPrintMutations)
            ok = DoMutationPrintout(newPage);
        if (ok && definition.bPrintHistoryLog) {
            BOOL samePage = FALSE;
            ok = DoHistoryLogPrintout(samePage);
        }
    } else if (!definition.IsDataSelected() && info != nullptr && info->m_pageOpen && m_printHandler != nullptr) {
        m_printHandler->EndPrintPage();
    }
    SignalStopOutput();
    return ok;
}

BOOL CImpConfirmSequenceOutputObject::PrintHeaderElement()
{
    BOOL ok = PrintHeading(0, "Header", nullptr);
    if (m_resultNames[0].empty() && m_resultNames[1].empty())
        return ok;
    CConfirmSeqHeaderOutput::Names names;
    names.sequenceCount = m_sequenceCount;
    for (int i = 0; i < 2; ++i) {
        names.results[i] = m_resultNames[i];
        names.projects[i] = m_projects[i];
        names.databases[i] = m_databases[i];
    }
    CObjHeader* header = m_result != nullptr ? m_result->GetObjHeader() : nullptr;
    CConfirmSeqHeaderOutput printer(header, GetConfirmSequenceOutputData(), std::move(names));
    return printer.PrintEmbeddedObject(*m_printHandler, *m_outputDefinition, GetOutputInfoPtr()) && ok;
}

template <class MakePrinter>
BOOL CImpConfirmSequenceOutputObject::PrintDataElement(BOOL newPage, MakePrinter makePrinter)
{
    if (newPage)
        SignalNewPage();
    TComSmartPtr<CImpConfirmSeqResult>& data = GetConfirmSequenceOutputData();
    COutputInfo* info = GetOutputInfoPtr();
    if (data.IsEmpty() || info == nullptr || m_printHandler == nullptr)
        return FALSE;
    const FontDef previous = m_printHandler->m_bodyFont;
    FontDef element = previous;
    element.m_faceName = ElementFace;
    element.m_size = ElementSize;
    m_printHandler->CreateBodyFont(element);
    auto printer = makePrinter(data, *info);
    // The handler is the running page format, with the element's body font in it.
    const BOOL ok = printer.PrintEmbeddedObject(*m_printHandler, *m_outputDefinition, info);
    FontDef restored = m_printHandler->m_bodyFont;
    restored.m_faceName = previous.m_faceName;
    restored.m_size = previous.m_size;
    m_printHandler->CreateBodyFont(restored);
    return ok;
}

BOOL CImpConfirmSequenceOutputObject::DoStatPrintout(BOOL& newPage)
{
    return PrintDataElement(newPage, [](const TComSmartPtr<CImpConfirmSeqResult>& data, COutputInfo&) {
        return CConfirmSeqStatOutput(data);
    });
}

BOOL CImpConfirmSequenceOutputObject::DoAlignmentSequencesPrintout(BOOL& newPage)
{
    TComSmartPtr<CImpConfirmSeqResult>& data = GetConfirmSequenceOutputData();
    if (!data.IsEmpty()) {
        ConfirmSeqAlignValues values;
        data->GetAlignmentValues(values);
        if (values.strSequence1.empty())
            return TRUE;
    }
    return PrintDataElement(newPage, [](const TComSmartPtr<CImpConfirmSeqResult>& data, COutputInfo& info) {
        if (info.m_pageNumber > 1)
            info.m_newPageNeeded = TRUE;
        return CConfirmSeqAlignOutput(data);
    });
}

BOOL CImpConfirmSequenceOutputObject::DoMutationPrintout(BOOL& newPage)
{
    return PrintDataElement(newPage, [](const TComSmartPtr<CImpConfirmSeqResult>& data, COutputInfo&) {
        return CConfirmSeqMutationOutput(data);
    });
}

BOOL CImpConfirmSequenceOutputObject::DoHistoryLogPrintout(BOOL& newPage)
{
    return PrintDataElement(newPage, [](const TComSmartPtr<CImpConfirmSeqResult>& data, COutputInfo&) {
        return CConfirmSeqHistoryLogOutput(data);
    });
}

HRESULT CImpConfirmSequenceOutputObject::_InternalQueryInterface(const platform::Guid& iid, void** out)
{
    return QueryConfirmRole(*this, m_result, iid, out);
}
