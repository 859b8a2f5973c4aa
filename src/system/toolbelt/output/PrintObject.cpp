#include "system/toolbelt/output/PrintObject.h"

#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintCancelFlag.h"
#include "system/toolbelt/output/PrintHandler.h"
#include "system/toolbelt/output/PrintInfo.h"
#include "system/toolbelt/output/PrintStatusDialog.h"
#include "system/toolbelt/output/TextTrim.h"

CPrintObject::CPrintObject()
{
    SetDefaultValues();
}

CPrintObject::CPrintObject(const CPrintObject& other)
    : COutputFunctions(other),
      m_pageFormat(other.m_pageFormat),
      m_outputDefinition(other.m_outputDefinition ? other.m_outputDefinition->CreateClone() : nullptr),
      m_docTitle(other.m_docTitle)
{
}

CPrintObject::~CPrintObject()
{
    delete m_outputDefinition;
    delete m_printHandler;
}

void CPrintObject::SetDefaultValues()
{
    m_embedded = FALSE;
    m_printFromView = FALSE;
    m_view = nullptr;
    if (m_printHandler) {
        m_printHandler->SetDefaultValues();
    }
    m_outputType = -1;
    m_docTitle = DefaultDocTitle;
}

BOOL CPrintObject::MakePrintHandler()
{
    if (!m_printHandler) {
        m_printHandler = new CPrintHandler;
    }
    return m_printHandler != nullptr;
}

void CPrintObject::ReplaceOutputDefinition(const CObjectOutputDef& definition)
{
    CObjectOutputDef* clone = definition.CreateClone();
    delete m_outputDefinition;
    m_outputDefinition = clone;
}

// ---- Page format and title ------------------------------------------------------------------

void CPrintObject::GetDefaultPageFormat(CPageFormatDef& format)
{
    format.SetDefaultValues();
    BOOL insert = FALSE;
    const std::string title = GetDefaultTitle(insert);
    if (insert) {
        InsertStringInMiddleOfLine1(format, title.c_str());
    } else {
        format.m_headerLines[0] = title;
    }
}

void CPrintObject::CreatePageFormatTitle(CPageFormatDef& format, const char* title)
{
    GetDefaultPageFormat(format);
    if (title) {
        InsertStringInMiddleOfLine1(format, title);
    }
}

void CPrintObject::InsertStringInMiddleOfLine1(CPageFormatDef& format, const char* text)
{
    if (!text) {
        return;
    }
    std::string left;
    std::string centre;
    std::string right;
    CPrintHandler::SplitHeaderLine(format.m_headerLines[0], left, centre, right);
    if (centre.empty()) {
        BOOL insert = FALSE;
        centre = GetDefaultTitle(insert);
        if (!insert) {
            left.clear();
            right.clear();
        }
    }
    format.m_headerLines[0] = left + "\t" + centre + "\t" + right;
}

// ---- Own printout ---------------------------------------------------------------------------

BOOL CPrintObject::PrintObject(const COutputDeviceDef& device, const char* title)
{
    CPageFormatDef format;
    CreatePageFormatTitle(format, title);
    // The default page format would drop the caller's printer, so it is set afterwards.
    format.m_device = device;
    CObjectOutputDef definition;
    return PrintObject(format, definition);
}

BOOL CPrintObject::PrintObject(CPageFormatDef& format, const CObjectOutputDef& definition)
{
    BOOL ok = StartPrintObject(format, definition, m_printFromView);
    if (ok) {
        ok = DoObjectPrintout();
    }
    const BOOL end = EndPrintObject();
    return end ? ok : FALSE;
}

BOOL CPrintObject::PrintEmbeddedObject(const CPageFormatDef& format, const CObjectOutputDef& definition,
                                       COutputInfo* info)
{
    m_printFromView = FALSE;
    BOOL ok = StartPrintEmbeddedObject(format, definition, info);
    if (ok) {
        ok = DoObjectPrintout();
    }
    const BOOL end = EndPrintEmbeddedObject();
    return end ? ok : FALSE;
}

BOOL CPrintObject::StartPrintObject(CPageFormatDef& format, const CObjectOutputDef& definition, BOOL printFromView)
{
    m_printFromView = printFromView;
    if (!MakePrintHandler()) {
        return FALSE;
    }
    m_outputType = 0;
    m_embedded = FALSE;
    m_pageFormat = format;
    InitialProcessPageFormat(m_pageFormat);
    ReplaceOutputDefinition(definition);
    OnInitializeOutputObject();
    BOOL ok = m_printHandler->PreparePrintDocument(m_pageFormat, printFromView);
    if (ok) {
        COutputInfo* info = GetOutputInfoPtr();
        // Without a user interface there is no main window to disable while printing.
        info->m_mainWindowWasEnabled = FALSE;
        if (printFromView) {
            CreateStatusDlg();
        }
        ok = m_printHandler->StartPrintDocument();
    }
    if (ok) {
        OnStartOutput(GetOutputInfoPtr(), m_startOnNewPage);
        if (printFromView) {
            *PrintCancelFlagOfThread() = 0;
        }
    }
    return ok;
}

BOOL CPrintObject::StartPrintEmbeddedObject(const CPageFormatDef& format, const CObjectOutputDef& definition,
                                            COutputInfo* info)
{
    if (!info) {
        return FALSE;
    }
    m_printFromView = info->m_printFromView;
    if (!MakePrintHandler()) {
        return FALSE;
    }
    m_outputType = 0;
    m_embedded = TRUE;
    m_pageFormat = format;
    InitialProcessPageFormat(m_pageFormat);
    ReplaceOutputDefinition(definition);
    OnInitializeOutputObject();
    m_printHandler->StartPrintOutput(m_pageFormat, info);
    OnStartOutput(info, m_startOnNewPage);
    return !IsOutputCancelled();
}

BOOL CPrintObject::EndPrintObject()
{
    const BOOL result = m_printHandler ? m_printHandler->EndPrintDocument(FALSE) : TRUE;
    if (m_printFromView) {
        if (COutputInfo* info = GetOutputInfoPtr()) {
            info->m_mainWindowWasEnabled = FALSE;
        }
        DeleteStatusDlg();
    }
    if (m_printHandler) {
        m_printHandler->ReleasePrintDocument();
    }
    return result;
}

BOOL CPrintObject::EndPrintEmbeddedObject()
{
    return m_printHandler ? m_printHandler->EndPrintEmbeddedOutput() : FALSE;
}

// ---- Print loop -----------------------------------------------------------------------------

BOOL CPrintObject::DoObjectPrintout()
{
    if (IsOutputCancelled()) {
        return FALSE;
    }
    COutputInfo* info = GetOutputInfoPtr();
    if (!info || !m_printHandler) {
        return FALSE;
    }
    if (m_startOnNewPage && info->m_pageOpen) {
        info->m_newPageNeeded = TRUE;
    }
    BOOL ok = TRUE;
    BOOL more = TRUE;
    while (ok && more) {
        if (IsNewPageRequired(info)) {
            ok = StartNewPage(TRUE);
            more = !IsOutputEnded(info);
        }
        if (ok && more) {
            ok = PrintNextBlock(more);
            if (more) {
                more = !IsOutputEnded(info);
            }
        }
    }
    if (ok && !m_printFromView && IsNewPageRequired(info)) {
        ok = m_printHandler->EndPrintPage();
    }
    return ok;
}

BOOL CPrintObject::PrintNextBlock(BOOL& /*more*/)
{
    if (IsOutputCancelled() || !m_printHandler) {
        return FALSE;
    }
    COutputInfo* info = m_printHandler->GetOutputInfo();
    BOOL ok = OutputGraphics(info);
    if (!ok) {
        return FALSE;
    }
    if (IsNewPageRequired(info) || IsOutputEnded(info)) {
        return ok && !IsOutputCancelled();
    }
    if (IsTextOutputRequired(info)) {
        ok = PrintTextBlock(FALSE);
    }
    return ok && !IsOutputCancelled();
}

BOOL CPrintObject::PrintTextBlock(BOOL single)
{
    if (IsOutputCancelled() || !m_printHandler) {
        return FALSE;
    }
    COutputInfo* info = m_printHandler->GetOutputInfo();
    if (!info) {
        return FALSE;
    }
    BOOL ok = TRUE;
    BOOL more = TRUE;
    BOOL printed = FALSE;
    BOOL continuation = FALSE;
    BOOL last = FALSE;
    // A stop asked for while a string is handed out waits until the whole string is printed.
    BOOL savedStop = FALSE;
    const VazTextContext previous = m_printHandler->CreateTextContext();
    while (ok && more) {
        if (m_pendingText.empty()) {
            savedStop = FALSE;
            last = GetTextOutput(info, m_pendingText);
            printed = FALSE;
            continuation = FALSE;
        }
        savedStop = savedStop || info->m_stop;
        info->m_stop = FALSE;
        ok = m_printHandler->PrintOneLineFromTextString(m_pendingText, printed, continuation, single);
        if (IsOutputCancelled()) {
            ok = FALSE;
            break;
        }
        if (continuation) {
            CSTrimLeftTabs(m_pendingText);
        }
        if (m_pendingText.empty()) {
            info->m_stop = savedStop;
            ++info->m_textStringCounter;
            more = !single && last && !IsOutputEnded(info);
        } else if (printed) {
            continuation = TRUE;
        }
        if (IsNewPageRequired(info)) {
            if (info->m_pageOpen) {
                ok = m_printHandler->EndPrintPage();
            }
            if (IsOutputEnded(info)) {
                m_pendingText.clear();
                more = FALSE;
            } else if (ok && more) {
                OnStartNewPage(info);
                ok = m_printHandler->StartPrintPage();
                if (ok) {
                    OnTopOfPage(info);
                }
            }
        }
    }
    if (ok) {
        m_printHandler->SetTextContext(previous);
    }
    return ok;
}

BOOL CPrintObject::PrintTextBlock(const std::string& text)
{
    if (text.empty()) {
        return TRUE;
    }
    m_pendingText = text;
    return PrintTextBlock(TRUE);
}

BOOL CPrintObject::StartNewPage(BOOL checkEnd)
{
    if (IsOutputCancelled() || !m_printHandler) {
        return FALSE;
    }
    COutputInfo* info = GetOutputInfoPtr();
    if (!info) {
        return FALSE;
    }
    const BOOL ok = info->m_pageOpen ? m_printHandler->EndPrintPage() : TRUE;
    if (!ok || (checkEnd && IsOutputEnded(info))) {
        return ok;
    }
    OnStartNewPage(info);
    const BOOL started = m_printHandler->StartPrintPage();
    if (started) {
        OnTopOfPage(info);
    }
    return started;
}

void CPrintObject::SignalNewPage()
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        info->m_newPageNeeded = TRUE;
    }
}

void CPrintObject::SignalStopOutput()
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        info->m_stop = TRUE;
    }
}

BOOL CPrintObject::PrintHeading(UINT level, const char* title, const char* text)
{
    COutputInfo* info = m_printHandler ? m_printHandler->GetOutputInfo() : nullptr;
    if (!info) {
        return FALSE;
    }
    if (info->NeedNewPage()) {
        const BOOL started = StartNewPage(FALSE);
        if (!started || IsOutputEnded(info)) {
            return started;
        }
    }
    BOOL result = m_printHandler->PrintHeading(level, title, text);
    const BOOL needed = info->m_newPageNeeded;
    info->m_newPageNeeded = FALSE;
    if (result && needed) {
        result = StartNewPage(FALSE);
        if (result && !IsOutputEnded(info)) {
            return m_printHandler->PrintHeading(level, title, text);
        }
    }
    return result;
}

// ---- Layout forwarders ----------------------------------------------------------------------

void CPrintObject::SetIndent(int logicalUnits)
{
    if (m_printHandler) {
        m_printHandler->SetIndent(logicalUnits);
    }
}

void CPrintObject::SetIndent(double inches)
{
    if (m_printHandler) {
        m_printHandler->SetIndent(inches);
    }
}

void CPrintObject::SetIndent(const char* text)
{
    if (m_printHandler) {
        m_printHandler->SetIndent(text);
    }
}

void CPrintObject::SetLeftMargin(int logicalUnits)
{
    if (m_printHandler) {
        m_printHandler->SetLeftMargin(logicalUnits);
    }
}

void CPrintObject::SetLeftMargin(double inches)
{
    if (m_printHandler) {
        m_printHandler->SetLeftMargin(inches);
    }
}

void CPrintObject::SetRightMargin(int logicalUnits)
{
    if (m_printHandler) {
        m_printHandler->SetRightMargin(logicalUnits);
    }
}

void CPrintObject::SetRightMargin(double inches)
{
    if (m_printHandler) {
        m_printHandler->SetRightMargin(inches);
    }
}

void CPrintObject::SetDefaultTab(double inches)
{
    if (m_printHandler) {
        m_printHandler->SetDefaultTab(inches);
    }
}

void CPrintObject::SetTabStops(double* inches, int count)
{
    if (m_printHandler) {
        m_printHandler->SetTabStops(inches, count);
    }
}

void CPrintObject::GetOutputRect(platform::PrintRect& rect, LONG& y)
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        rect = info->m_outputRect;
        y = info->m_currentY;
    }
}

void CPrintObject::SetOutputRect(const platform::PrintRect& rect, LONG y, BOOL fixed)
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        info->m_outputRect = rect;
        info->m_currentY = y;
        info->m_outputRectFixed = fixed;
    }
}

void CPrintObject::SetOutputRect(const platform::PrintRect& rect, BOOL fixed)
{
    SetOutputRect(rect, rect.top, fixed);
}

COutputInfo* CPrintObject::GetOutputInfoPtr()
{
    return m_printHandler ? m_printHandler->GetOutputInfo() : nullptr;
}

// ---- State ----------------------------------------------------------------------------------

BOOL CPrintObject::IsPrintPreview()
{
    return m_printHandler ? m_printHandler->IsPrintPreview() : FALSE;
}

void CPrintObject::DrawHeaderRule(COutputInfo& info)
{
    info.m_currentY += 10;
    if (!IsOutputDisabled() && info.m_printDevice != nullptr) {
        const platform::Pen pen{3, platform::PenStyle::Solid, platform::RgbColor{}};
        info.m_printDevice->DrawLine({info.m_outputRect.left, info.m_currentY},
                                     {info.m_outputRect.right, info.m_currentY}, pen);
    }
    info.m_currentY += 10;
}

BOOL CPrintObject::IsOutputDisabled()
{
    return m_printHandler ? m_printHandler->IsOutputDisabled() : FALSE;
}

BOOL CPrintObject::IsOutputCancelled()
{
    return m_printHandler ? m_printHandler->IsOutputCancelled() : FALSE;
}

platform::PrintDevice* CPrintObject::GetPrintDC()
{
    COutputInfo* info = m_printHandler ? m_printHandler->GetOutputInfo() : nullptr;
    return info ? info->m_printDevice : nullptr;
}

BOOL CPrintObject::IsPastLastPage(COutputInfo* info)
{
    if (!info) {
        info = GetOutputInfoPtr();
    }
    if (!info || !info->m_printInfo) {
        return FALSE;
    }
    const UINT lastPage = info->IsPrintPreview() ? info->m_printInfo->m_currentPage : info->GetToPage();
    return lastPage < info->m_pageNumber;
}

// ---- Status dialog --------------------------------------------------------------------------

CPrintStatusDialog* CPrintObject::CreateStatusDlg()
{
    COutputInfo* info = GetOutputInfoPtr();
    PrintStatusRequest request;
    if (m_printHandler) {
        const COutputDeviceDef& device = m_printHandler->m_device;
        request.printerName = device.m_printerName.empty() ? "Default Printer" : device.m_printerName;
        request.portName = device.m_portName.empty() ? "Default Port" : device.m_portName;
    }
    request.documentTitle = (m_docTitle.empty() ? std::string(DefaultDocTitle) : m_docTitle).substr(0, StatusTitleLength);
    *PrintCancelFlagOfThread() = 0;
    request.cancelFlag = PrintCancelFlagOfThread();
    request.pageNumber = info ? info->m_pageNumber : 0;
    std::unique_ptr<CPrintStatusDialog> dialog = CreatePrintStatusDialog(request);
    if (!dialog || !info) {
        return nullptr;
    }
    delete info->m_statusDialog;
    info->m_statusDialog = dialog.release();
    return info->m_statusDialog;
}

void CPrintObject::DeleteStatusDlg()
{
    if (COutputInfo* info = GetOutputInfoPtr()) {
        delete info->m_statusDialog;
        info->m_statusDialog = nullptr;
    }
}

// ---- Printing from a view -------------------------------------------------------------------

void CPrintObject::SetPrintFromView(BOOL printFromView, CWnd* view, const char* title)
{
    m_printFromView = printFromView;
    m_view = view;
    m_docTitle = title ? title : DefaultDocTitle;
}

BOOL CPrintObject::OnBeginPrintingFromView(platform::PrintDevice* device, CPrintInfo* printInfo, const char* title)
{
    m_printFromView = TRUE;
    CPageFormatDef format;
    CreatePageFormatTitle(format, title);
    CObjectOutputDef definition;
    return OnBeginPrintingFromView(device, printInfo, format, definition);
}

BOOL CPrintObject::OnBeginPrintingFromView(platform::PrintDevice* device, CPrintInfo* printInfo,
                                           CPageFormatDef& format, const CObjectOutputDef& definition)
{
    m_printFromView = TRUE;
    if (!MakePrintHandler()) {
        return FALSE;
    }
    m_outputType = 0;
    *PrintCancelFlagOfThread() = 0;
    m_embedded = FALSE;
    m_pageFormat = format;
    InitialProcessPageFormat(m_pageFormat);
    ReplaceOutputDefinition(definition);
    OnInitializeOutputObject();
    const BOOL ok = m_printHandler->StartPrintFromView(device, printInfo, m_pageFormat);
    if (COutputInfo* info = GetOutputInfoPtr()) {
        OnStartOutput(info, m_startOnNewPage);
        info->m_devicePageStarted = TRUE;
    }
    if (ok) {
        *PrintCancelFlagOfThread() = 0;
    }
    if (printInfo) {
        printInfo->SetMaxPage(ViewMaxPage);
    }
    return ok;
}

BOOL CPrintObject::OnPrintFromView(platform::PrintDevice* /*device*/, CPrintInfo* printInfo)
{
    m_printFromView = TRUE;
    COutputInfo* info = GetOutputInfoPtr();
    if (!info || !printInfo) {
        return FALSE;
    }
    info->SetDefaultValues();
    info->m_printFromView = TRUE;
    info->m_newPageNeeded = TRUE;
    info->m_stop = FALSE;
    info->m_outputRectFixed = FALSE;
    info->m_devicePageStarted = TRUE;
    if (printInfo->m_preview) {
        info->m_outputDisabled = printInfo->m_currentPage > 1;
    }
    BOOL result = DoObjectPrintout();
    if (result) {
        result = m_printHandler->FinalEndPrintPage(FALSE);
    }
    if (!printInfo->m_preview) {
        printInfo->m_continuePrinting = FALSE;
    }
    if (printInfo->GetMaxPage() == ViewMaxPage || printInfo->GetMaxPage() < info->m_pageNumber) {
        printInfo->SetMaxPage(info->m_pageNumber);
    }
    return result;
}

BOOL CPrintObject::OnEndPrintingFromView()
{
    m_printFromView = TRUE;
    if (m_printHandler && GetOutputInfoPtr()) {
        return m_printHandler->EndPrintFromView();
    }
    return FALSE;
}
