// Documents, pages, header and footer of the print handler. Text lines, tabs and headings are in
// PrintHandlerText.cpp.
#include "system/toolbelt/output/PrintHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/Time32.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardDialogs.h"
#include "system/toolbelt/objects/DateTimeText.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintInfo.h"
#include "system/toolbelt/output/PrintStatusDialog.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace {

constexpr const char* kCaption = "Vedirazo";
constexpr double kDefaultTabInches = 0.5;

// The colours of a raised-outer, sunken-inner edge.
constexpr platform::RgbColor kEdgeLight{192, 192, 192};
constexpr platform::RgbColor kEdgeDark{0, 0, 0};

std::mutex g_logoLock;
std::optional<platform::RgbImage> g_logo;

int TextWidth(platform::PrintDevice* device, std::string_view text)
{
    return device->GetTextExtent(text).width;
}

int TextHeight(platform::PrintDevice* device, std::string_view text)
{
    return device->GetTextExtent(text).height;
}

void SelectFont(platform::PrintDevice* device, const platform::PrintFont& font)
{
    if (!(device->Font() == font)) {
        device->SetFont(font);
    }
}

void SelectAlign(platform::PrintDevice* device, platform::HorizontalAlign horizontal)
{
    const platform::TextAlign align{horizontal, platform::VerticalAlign::Top};
    if (!(device->GetTextAlign() == align)) {
        device->SetTextAlign(align);
    }
}

bool DrawAligned(platform::PrintDevice* device, platform::HorizontalAlign horizontal, int x, int y,
                 const std::string& text)
{
    SelectAlign(device, horizontal);
    return device->TextOut(x, y, text);
}

// A double edge, raised outside and sunken inside, one unit per line.
void DrawBumpEdge(platform::PrintDevice* device, const platform::PrintRect& rect)
{
    const platform::Pen light{1, platform::PenStyle::Solid, kEdgeLight};
    const platform::Pen dark{1, platform::PenStyle::Solid, kEdgeDark};
    auto box = [&](const platform::PrintRect& r, const platform::Pen& topLeft, const platform::Pen& bottomRight) {
        device->DrawLine({r.left, r.top}, {r.right - 1, r.top}, topLeft);
        device->DrawLine({r.left, r.top}, {r.left, r.bottom - 1}, topLeft);
        device->DrawLine({r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, bottomRight);
        device->DrawLine({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, bottomRight);
    };
    box(rect, light, dark);
    box({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, dark, light);
}

void ReplaceFirst(std::string& text, std::string_view what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

CPrintHandler::CPrintHandler() = default;

void CPrintHandler::SplitHeaderLine(const std::string& line, std::string& left, std::string& centre,
                                    std::string& right)
{
    left.clear();
    centre.clear();
    right.clear();
    const std::size_t firstTab = line.find('\t');
    if (firstTab == std::string::npos) {
        left = line;
        return;
    }
    left = line.substr(0, firstTab);
    centre = line.substr(firstTab + 1);
    const std::size_t secondTab = centre.find('\t');
    if (secondTab != std::string::npos) {
        right = centre.substr(secondTab + 1);
        centre.erase(secondTab);
    }
}

void CPrintHandler::DropLastCharacter(std::string& text)
{
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

CPrintHandler::~CPrintHandler()
{
    ReleaseResources();
    if (m_ownsOutputInfo) {
        delete m_outputInfo;
    }
}

void CPrintHandler::SetDefaultValues()
{
    CPageFormatDef::SetDefaultValues();
    if (m_outputInfo) {
        m_outputInfo->SetDefaultValues();
    }
    m_pagesPrinted = 0;
    m_tabStops.clear();
    m_defaultTab = 0.0;
}

void CPrintHandler::SetLogo(std::optional<platform::RgbImage> logo)
{
    std::lock_guard lock(g_logoLock);
    g_logo = std::move(logo);
}

void CPrintHandler::ReplaceOutputInfo(COutputInfo* info, BOOL owned)
{
    std::lock_guard lock(m_lock);
    if (m_ownsOutputInfo && m_outputInfo != info) {
        delete m_outputInfo;
    }
    m_outputInfo = info;
    m_ownsOutputInfo = info ? owned : FALSE;
}

void CPrintHandler::DeleteOutputInfo()
{
    ReplaceOutputInfo(nullptr, FALSE);
}

// ---- Document -------------------------------------------------------------------------------

BOOL CPrintHandler::PreparePrintDocument(CPageFormatDef& format, BOOL interactive)
{
    ReplaceOutputInfo(new COutputInfo(EXPORT_TYPE_PRINTER), TRUE);
    COutputInfo* info = m_outputInfo;
    if (!info || !info->m_printInfo || !info->m_printInfo->m_printDialog) {
        return FALSE;
    }
    CPrintInfo* printInfo = info->m_printInfo;
    CPrintDialogInfo& dialog = *printInfo->m_printDialog;

    for (int i = 0; i < LineCount; ++i) {
        Format(format.m_headerLines[i], FALSE);
        Format(format.m_footerLines[i], FALSE);
    }
    CPageFormatDef::operator=(format);

    info->SetDefaultValues();
    info->m_printFromView = interactive;
    info->m_newPageNeeded = TRUE;
    info->m_stop = FALSE;
    info->m_outputRectFixed = FALSE;
    dialog.m_flags &= ~CPrintDialogInfo::PromptUser;

    if (m_device.m_driverName.empty() && m_device.m_printerName.empty() && m_device.m_portName.empty()) {
        if (interactive) {
            dialog.m_flags |= CPrintDialogInfo::PromptUser;
        }
    } else {
        DWORD error = 0;
        dialog.m_device = CurrentPrinterAccess().OpenPrinter(m_device, error);
        if (!dialog.m_device) {
            const std::string message =
                error == COutputDeviceDef::InvalidPrinterError
                    ? platform::Format("OpenPrinter FAILED\nInvalid printer %s", m_device.m_printerName)
                    : platform::Format("OpenPrinter FAILED: %lu", error);
            platform::CurrentPrompter().MessageBox(message, kCaption, MB_OK);
            return FALSE;
        }
    }
    if (!OnPreparePrinting(printInfo, m_device)) {
        return FALSE;
    }
    info->m_printDevice = dialog.m_device.get();
    OnBeginPrinting(info->m_printDevice, printInfo);
    return TRUE;
}

BOOL CPrintHandler::OnPreparePrinting(CPrintInfo* printInfo, COutputDeviceDef& device)
{
    return DoPreparePrinting(printInfo, device);
}

BOOL CPrintHandler::DoPreparePrinting(CPrintInfo* printInfo, COutputDeviceDef& device)
{
    CPrintDialogInfo& dialog = *printInfo->m_printDialog;
    auto runDialog = [&]() -> bool {
        platform::PrintSetupRequest request;
        request.printerName = device.m_printerName;
        request.allowPageRange = (dialog.m_flags & CPrintDialogInfo::PromptUser) != 0;
        request.minPage = static_cast<int>(std::min<UINT>(dialog.m_minPage, 0x7FFFFFFF));
        request.maxPage = static_cast<int>(std::min<UINT>(dialog.m_maxPage, 0x7FFFFFFF));
        request.fromPage = static_cast<int>(std::min<UINT>(dialog.m_fromPage, 0x7FFFFFFF));
        request.toPage = static_cast<int>(std::min<UINT>(dialog.m_toPage, 0x7FFFFFFF));
        const auto choice = platform::CurrentStandardDialogs().SetUpPrint(request);
        if (!choice) {
            return false;
        }
        COutputDeviceDef chosen = device;
        chosen.m_printerName = choice->printerName;
        chosen.m_driverName.clear();
        chosen.m_portName.clear();
        chosen.m_outputFileName = choice->outputFile;
        DWORD error = 0;
        dialog.m_device = CurrentPrinterAccess().OpenPrinter(chosen, error);
        if (!dialog.m_device) {
            return false;
        }
        if (!choice->allPages) {
            dialog.m_fromPage = static_cast<UINT>(std::max(choice->fromPage, 1));
            dialog.m_toPage = static_cast<UINT>(std::max(choice->toPage, 1));
        }
        device.m_printerName = dialog.m_device->DeviceName();
        device.m_portName.clear();
        device.m_outputFileName = choice->outputFile;
        return true;
    };

    if (!printInfo->m_preview && !printInfo->m_direct && (dialog.m_flags & CPrintDialogInfo::PromptUser)) {
        dialog.m_fromPage = dialog.m_minPage;
        dialog.m_toPage = dialog.m_maxPage;
        if (!runDialog()) {
            return FALSE;
        }
    } else {
        if (!dialog.m_device) {
            DWORD error = 0;
            COutputDeviceDef defaultPrinter;
            dialog.m_device = CurrentPrinterAccess().OpenPrinter(defaultPrinter, error);
            if (!dialog.m_device && !runDialog()) {
                return FALSE;
            }
            if (!dialog.m_device) {
                return FALSE;
            }
            device.m_printerName = dialog.m_device->DeviceName();
        }
        dialog.m_fromPage = dialog.m_minPage;
        dialog.m_toPage = dialog.m_maxPage;
    }
    printInfo->m_pageDescription = CPrintInfo::PreviewPageDescription;
    return TRUE;
}

void CPrintHandler::OnBeginPrinting(platform::PrintDevice* device, CPrintInfo* printInfo)
{
    if (printInfo) {
        printInfo->m_userData = nullptr;
    }
    CreateResources(device);
}

void CPrintHandler::OnEndPrinting(platform::PrintDevice* /*device*/)
{
    ReleaseResources();
}

void CPrintHandler::ClampPageRange(CPrintInfo* printInfo)
{
    CPrintDialogInfo& dialog = *printInfo->m_printDialog;
    dialog.m_toPage = std::clamp(dialog.m_toPage, dialog.m_minPage, std::max(dialog.m_minPage, dialog.m_maxPage));
    dialog.m_fromPage = std::clamp(dialog.m_fromPage, dialog.m_minPage, std::max(dialog.m_minPage, dialog.m_maxPage));
}

BOOL CPrintHandler::StartPrintDocument()
{
    COutputInfo* info = m_outputInfo;
    if (!info || !info->m_printDevice || !info->m_printInfo) {
        return FALSE;
    }
    const std::string outputFile = m_device.m_outputFileName.substr(0, OutputFileLength);
    if (!info->m_printDevice->StartDoc(DocumentName, outputFile)) {
        OnEndPrinting(info->m_printDevice);
        info->DeletePrintDC();
        platform::CurrentPrompter().MessageBox(PrintStartFailure, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    ClampPageRange(info->m_printInfo);
    SetDefaultTab(kDefaultTabInches);
    return TRUE;
}

BOOL CPrintHandler::EndPrintDocument(BOOL abort)
{
    COutputInfo* info = m_outputInfo;
    if (!info) {
        return FALSE;
    }
    if (!info->m_printDevice) {
        return TRUE;
    }
    if (abort || info->m_error) {
        return FALSE;
    }
    const BOOL result = FinalEndPrintPage(TRUE);
    if (result) {
        info->m_printDevice->EndDoc();
    }
    return result;
}

void CPrintHandler::ReleasePrintDocument()
{
    if (GetPrintDC()) {
        OnEndPrinting(GetPrintDC());
    }
    DeleteOutputInfo();
}

BOOL CPrintHandler::StartPrintFromView(platform::PrintDevice* device, CPrintInfo* printInfo, CPageFormatDef& format)
{
    if (!device || !printInfo) {
        return FALSE;
    }
    ReplaceOutputInfo(new COutputInfo(device, printInfo), TRUE);
    if (!printInfo->m_printDialog) {
        return FALSE;
    }
    for (int i = 0; i < LineCount; ++i) {
        Format(format.m_headerLines[i], FALSE);
        Format(format.m_footerLines[i], FALSE);
    }
    CPageFormatDef::operator=(format);
    COutputInfo* info = m_outputInfo;
    info->SetDefaultValues();
    info->m_printFromView = TRUE;
    info->m_newPageNeeded = TRUE;
    info->m_stop = FALSE;
    info->m_outputRectFixed = FALSE;
    OnBeginPrinting(device, printInfo);
    ClampPageRange(printInfo);
    SetDefaultTab(kDefaultTabInches);
    return TRUE;
}

BOOL CPrintHandler::EndPrintFromView()
{
    if (!m_outputInfo || !m_outputInfo->m_printDevice) {
        return FALSE;
    }
    OnEndPrinting(m_outputInfo->m_printDevice);
    DeleteOutputInfo();
    return TRUE;
}

void CPrintHandler::StartPrintOutput(const CPageFormatDef& format, COutputInfo* info)
{
    CPageFormatDef::operator=(format);
    ReplaceOutputInfo(info, FALSE);
    if (!info || IsOutputCancelled()) {
        return;
    }
    info->m_stop = FALSE;
    if (!info->m_printDevice) {
        return;
    }
    CreateResources(info->m_printDevice);
    info->m_indent = 0;
    info->m_leftMargin = 0;
    info->m_rightMargin = 0;
    SetDefaultTab(kDefaultTabInches);
    m_tabStops.clear();
    info->m_textStringCounter = 0;
    info->m_pagesOfOutput = 0;
    info->m_headerOn = TRUE;
    info->m_footerOn = TRUE;
    info->m_outputRectFixed = FALSE;
}

BOOL CPrintHandler::EndPrintEmbeddedOutput()
{
    if (!m_outputInfo || !m_outputInfo->m_printDevice) {
        return FALSE;
    }
    ReleaseResources();
    m_outputInfo->m_stop = FALSE;
    ReplaceOutputInfo(nullptr, FALSE);
    return TRUE;
}

// ---- Pages ----------------------------------------------------------------------------------

BOOL CPrintHandler::StartPrintPage()
{
    COutputInfo* info = m_outputInfo;
    if (!info || !info->m_printInfo || !info->m_printDevice) {
        return FALSE;
    }
    if (IsOutputCancelled()) {
        return FALSE;
    }
    if (info->m_pageOpen && !EndPrintPage()) {
        info->m_error = TRUE;
        return FALSE;
    }
    info->m_headerPrinted = FALSE;
    info->m_footerPrinted = FALSE;
    ++info->m_pageNumber;
    ++info->m_pagesOfOutput;
    if (info->m_printFromView && info->m_statusDialog) {
        info->m_statusDialog->SetPage(info->m_pageNumber);
    }
    BOOL pastEnd = FALSE;
    const BOOL inRange = CheckFromToPages(info->m_pageNumber, pastEnd);
    info->m_outputDisabled = !inRange;
    if (pastEnd) {
        info->m_newPageNeeded = FALSE;
        info->m_stop = TRUE;
        return TRUE;
    }
    if (!info->m_devicePageStarted && !info->m_outputDisabled && !IsPrintPreview()) {
        info->m_devicePageStarted = TRUE;
        if (!StartPageAndRestoreDC(TRUE)) {
            info->m_error = TRUE;
            return FALSE;
        }
    }
    info->m_pageOpen = TRUE;
    ComputeOutputRect(info->m_printDevice);
    BOOL result = TRUE;
    if (info->m_headerOn && !info->m_headerPrinted) {
        result = PrintHeader();
        info->m_headerPrinted = result;
    }
    info->m_newPageNeeded = FALSE;
    return result;
}

BOOL CPrintHandler::StartPageAndRestoreDC(BOOL restore)
{
    platform::PrintDevice* device = GetPrintDC();
    if (!device) {
        return TRUE;
    }
    if (!device->StartPage()) {
        return FALSE;
    }
    if (restore && m_outputInfo->m_textContext.m_valid) {
        SetTextContext(m_outputInfo->m_textContext);
    }
    return TRUE;
}

BOOL CPrintHandler::CheckFromToPages(UINT page, BOOL& pastEnd)
{
    pastEnd = FALSE;
    std::uint64_t from = m_outputInfo ? m_outputInfo->GetFromPage() : 1;
    std::uint64_t to = m_outputInfo ? m_outputInfo->GetToPage() : 0xFFFFFFFFu;
    const bool preview = IsPrintPreview();
    if (preview) {
        from = to = m_outputInfo->m_printInfo->m_currentPage;
    }
    if (page < from) {
        return FALSE;
    }
    if (page <= to) {
        return TRUE;
    }
    if (preview ? page > to + 1 : page > to) {
        pastEnd = TRUE;
    }
    return FALSE;
}

BOOL CPrintHandler::EndPrintPage()
{
    COutputInfo* info = m_outputInfo;
    if (!info) {
        return FALSE;
    }
    if (info->m_stop) {
        return TRUE;
    }
    if (IsOutputCancelled()) {
        return FALSE;
    }
    BOOL pastEnd = FALSE;
    const BOOL nextInRange = CheckFromToPages(info->m_pageNumber + 1, pastEnd);
    if (pastEnd) {
        info->m_stop = TRUE;
        return TRUE;
    }
    const BOOL result = PrintFooter();
    ++m_pagesPrinted;
    info->m_pageOpen = FALSE;
    info->m_newPageNeeded = TRUE;
    if (info->m_devicePageStarted) {
        info->m_textContext = GetTextContext();
    }
    if (!IsPrintPreview() && !info->m_outputDisabled && info->m_devicePageStarted) {
        if (!info->m_printDevice) {
            return FALSE;
        }
        info->m_devicePageStarted = FALSE;
        if (!info->m_printDevice->EndPage()) {
            info->m_error = TRUE;
            return FALSE;
        }
    }
    if (IsOutputCancelled()) {
        return FALSE;
    }
    info->m_outputDisabled = !nextInRange;
    return result;
}

BOOL CPrintHandler::FinalEndPrintPage(BOOL endDevicePage)
{
    COutputInfo* info = m_outputInfo;
    if (!info || info->m_error || !info->m_pageOpen) {
        return TRUE;
    }
    const BOOL result = IsOutputCancelled() ? TRUE : PrintFooter();
    ++m_pagesPrinted;
    info->m_pageOpen = FALSE;
    if (result && endDevicePage && info->m_devicePageStarted) {
        if (!info->m_printDevice) {
            return FALSE;
        }
        info->m_devicePageStarted = FALSE;
        if (!info->m_printDevice->EndPage()) {
            info->m_error = TRUE;
            return FALSE;
        }
    }
    return result;
}

BOOL CPrintHandler::NeedNewPage()
{
    return m_outputInfo ? m_outputInfo->NeedNewPage() : FALSE;
}

BOOL CPrintHandler::NeedNewPage(int height)
{
    return m_outputInfo ? m_outputInfo->NeedNewPage(height) : FALSE;
}

void CPrintHandler::ComputeOutputRect(platform::PrintDevice* device)
{
    COutputInfo* info = m_outputInfo;
    if (!info || !device) {
        return;
    }
    const platform::PrintRect printable = device->PrintableArea();
    platform::PrintRect page{0, 0, printable.Width(), printable.Height()};
    const platform::PrintPoint inset = InchesToLP(0.125, 0.125);
    page.left += inset.x;
    page.right -= inset.x;
    page.top += inset.y;
    page.bottom -= inset.y;
    info->m_pageRect = page;
    if (info->m_printInfo) {
        info->m_printInfo->m_drawRect = page;
    }
    const BOOL fixed = info->m_outputRectFixed;
    platform::PrintRect& output = info->m_outputRect;
    if (!fixed) {
        output = page;
    }
    info->m_currentY = output.top;
    const int band = InchesToLP(0.5, 0.5).y;
    const int extra = static_cast<int>(std::lround(band / 3.0));
    if (info->m_headerOn) {
        if (!fixed) {
            output.top += band;
            for (int i = 1; i < LineCount; ++i) {
                if (!m_headerLines[i].empty()) {
                    output.top += extra;
                }
            }
        }
        info->m_currentY = output.top + extra;
    }
    if (info->m_footerOn && !fixed) {
        output.bottom -= band;
        for (int i = 1; i < LineCount; ++i) {
            if (!m_footerLines[i].empty()) {
                output.bottom -= extra;
            }
        }
    }
    info->m_bodyTop = info->m_currentY;
    info->m_bodyBottom = output.bottom;
}

// ---- Header and footer ----------------------------------------------------------------------

BOOL CPrintHandler::PrintLogo(platform::PrintDevice* device, const platform::PrintRect& rect)
{
    std::lock_guard lock(g_logoLock);
    if (!device || !g_logo || g_logo->width <= 0 || g_logo->height <= 0) {
        return FALSE;
    }
    device->DrawImage(rect, *g_logo);
    return TRUE;
}

BOOL CPrintHandler::PrintHeader()
{
    COutputInfo* info = m_outputInfo;
    platform::PrintDevice* device = GetPrintDC();
    if (!info || !device) {
        return FALSE;
    }
    if (IsOutputDisabled()) {
        return TRUE;
    }
    const platform::PrintFont previousFont = device->Font();
    const platform::TextAlign previousAlign = device->GetTextAlign();
    if (m_headerDeviceFont) {
        SelectFont(device, *m_headerDeviceFont);
    }
    const platform::PrintRect page = info->m_pageRect;
    platform::PrintRect rect = info->m_outputRect;
    const int band = rect.top - page.top;
    const int gap = HeaderGap;
    if (PrintLogo(device, {page.left, page.top, page.left + band, page.top + band})) {
        rect.left += band + 2 * gap;
    }
    rect.right -= gap;

    struct Parts {
        std::string left, centre, right;
    };
    std::vector<Parts> lines;
    int height = 0;
    for (const std::string& line : m_headerLines) {
        if (line.empty()) {
            continue;
        }
        Parts parts;
        const std::string joined =
            GetFormattedString(line, device, rect.Width(), parts.left, parts.centre, parts.right, TRUE);
        height = std::max(height, TextHeight(device, joined));
        lines.push_back(std::move(parts));
    }
    const int count = static_cast<int>(lines.size());
    if (count > 0) {
        const int sum = page.top + rect.top;
        int y = 0;
        int step = 0;
        if (count == 1) {
            y = (sum - height + 1) / 2;
        } else if (count == 2) {
            y = (2 * sum - 5 * height + 1) / 4;
            step = 3 * height / 2;
        } else {
            y = (2 * sum - 7 * height + 1) / 4;
            step = 5 * height / 4;
        }
        const int centreX = (rect.left + rect.right) / 2;
        for (const Parts& parts : lines) {
            if (!IsOutputDisabled()) {
                if (!parts.left.empty()) {
                    DrawAligned(device, platform::HorizontalAlign::Left, rect.left, y, parts.left);
                }
                if (!parts.centre.empty()) {
                    DrawAligned(device, platform::HorizontalAlign::Center, centreX, y, parts.centre);
                }
                if (!parts.right.empty()) {
                    DrawAligned(device, platform::HorizontalAlign::Right, rect.right, y, parts.right);
                }
            }
            y += step;
        }
    }
    if (!IsOutputDisabled()) {
        DrawBumpEdge(device, {rect.left - gap, page.top, rect.right + gap, rect.top});
    }
    SelectFont(device, previousFont);
    if (!(device->GetTextAlign() == previousAlign)) {
        device->SetTextAlign(previousAlign);
    }
    return TRUE;
}

BOOL CPrintHandler::PrintFooter()
{
    COutputInfo* info = m_outputInfo;
    platform::PrintDevice* device = GetPrintDC();
    if (!info || !device) {
        return FALSE;
    }
    if (IsOutputDisabled() || !info->m_footerOn || info->m_footerPrinted) {
        return TRUE;
    }
    const platform::PrintFont previousFont = device->Font();
    const platform::TextAlign previousAlign = device->GetTextAlign();
    auto restore = [&](BOOL result) {
        SelectFont(device, previousFont);
        if (!(device->GetTextAlign() == previousAlign)) {
            device->SetTextAlign(previousAlign);
        }
        return result;
    };
    if (m_footerDeviceFont) {
        SelectFont(device, *m_footerDeviceFont);
    }
    const platform::PrintRect rect = info->m_outputRect;
    int y = rect.bottom;
    if (IsOutputCancelled()) {
        return restore(FALSE);
    }
    struct Parts {
        std::string left, centre, right;
        int height = 0;
    };
    std::vector<Parts> lines;
    for (const std::string& line : m_footerLines) {
        if (IsOutputCancelled()) {
            return restore(FALSE);
        }
        if (line.empty()) {
            continue;
        }
        Parts parts;
        const std::string joined =
            GetFormattedString(line, device, rect.Width(), parts.left, parts.centre, parts.right, TRUE);
        parts.height = TextHeight(device, joined);
        lines.push_back(std::move(parts));
    }
    const int centreX = (rect.left + rect.right) / 2;
    for (const Parts& parts : lines) {
        if (IsOutputCancelled()) {
            return restore(FALSE);
        }
        y += parts.height;
        if (!parts.left.empty()) {
            DrawAligned(device, platform::HorizontalAlign::Left, rect.left, y, parts.left);
        }
        if (!parts.centre.empty()) {
            DrawAligned(device, platform::HorizontalAlign::Center, centreX, y, parts.centre);
        }
        if (!parts.right.empty()) {
            DrawAligned(device, platform::HorizontalAlign::Right, rect.right, y, parts.right);
        }
    }
    device->DrawLine({rect.left, rect.bottom}, {rect.right, rect.bottom},
                     m_pen.value_or(platform::Pen{PenWidth, platform::PenStyle::Solid, {}}));
    info->m_footerPrinted = TRUE;
    return restore(TRUE);
}

std::string CPrintHandler::GetFormattedString(const std::string& line)
{
    platform::PrintDevice* device = GetPrintDC();
    if (!device || !m_outputInfo) {
        std::string text = line;
        Format(text, TRUE);
        return text;
    }
    std::string left;
    std::string centre;
    std::string right;
    return GetFormattedString(line, device, m_outputInfo->m_outputRect.Width(), left, centre, right, TRUE);
}

std::string CPrintHandler::GetFormattedString(const std::string& line, platform::PrintDevice* device, int width,
                                              std::string& left, std::string& centre, std::string& right,
                                              BOOL format)
{
    SplitHeaderLine(line, left, centre, right);
    return GetFormattedString(left, centre, right, device, width, format);
}

std::string CPrintHandler::GetFormattedString(std::string& left, std::string& centre, std::string& right,
                                              platform::PrintDevice* device, int width, BOOL format)
{
    if (format) {
        Format(left, TRUE);
        Format(centre, TRUE);
        Format(right, TRUE);
    }
    const int centreWidth = TextWidth(device, centre);
    const int rightWidth = TextWidth(device, right);
    const int leftWidth = TextWidth(device, left);
    int leftSpace = 0;
    int rightSpace = 0;
    int leftPad = 0;
    int rightPad = 0;
    if (centreWidth >= 2) {
        leftSpace = rightSpace = (width - centreWidth) / 2;
        leftPad = rightPad = 2;
    } else {
        centre.clear();
        if (!right.empty() && rightWidth + leftWidth < width) {
            leftSpace = leftWidth;
            rightSpace = width - leftWidth;
        } else if (!right.empty()) {
            rightSpace = std::min(width, rightWidth);
            leftSpace = width - rightSpace;
            leftPad = 2;
        } else {
            leftSpace = std::min(width, leftWidth);
        }
    }
    if (leftSpace < 1) {
        left.clear();
    } else {
        LeftFit(left, leftSpace, device, leftPad);
    }
    if (rightSpace < 1) {
        right.clear();
    } else {
        RightFit(right, rightSpace, device, rightPad);
    }
    return left + centre + right;
}

void CPrintHandler::LeftFit(std::string& text, int width, platform::PrintDevice* device, int pad)
{
    const int padWidth = pad > 0 ? pad * (TextWidth(device, "  ") / 2) : 0;
    if (width - padWidth >= TextWidth(device, text)) {
        return;
    }
    const int room = width - padWidth - TextWidth(device, "...");
    while (!text.empty() && TextWidth(device, text) > room) {
        DropLastCharacter(text);
    }
    text += "...";
}

void CPrintHandler::RightFit(std::string& text, int width, platform::PrintDevice* device, int pad)
{
    // Both sides give way at the end of their text.
    LeftFit(text, width, device, pad);
}

void CPrintHandler::Format(std::string& text, BOOL page)
{
    if (text.find("%Date") != std::string::npos) {
        const std::string format = "%a " + CVazDateTime::DateTimeFormatString();
        ReplaceFirst(text, "%Date", platform::Time32::GetCurrentTime().Format(format.c_str()));
    }
    if (page) {
        const UINT pageNumber = m_outputInfo ? m_outputInfo->m_pageNumber : 0;
        ReplaceFirst(text, "%Page", platform::Format("%i", pageNumber));
    }
}

// ---- Fonts, units and state -----------------------------------------------------------------

void CPrintHandler::CreateHandlerFont(std::optional<platform::PrintFont>& font, const FontDef& definition,
                                      platform::PrintDevice* device)
{
    if (!device) {
        device = GetPrintDC();
    }
    if (!device) {
        return;
    }
    font.reset();
    const int size = static_cast<int>(static_cast<double>(definition.m_size) * device->DotsPerInch().height / 72.0);
    platform::PrintFont created;
    created.face = definition.m_faceName;
    created.height = static_cast<int>(std::abs(size) / 10.0 + 0.5);
    created.weight = definition.m_weight;
    created.italic = (definition.m_italic & 0xFF) != 0;
    created.underline = (definition.m_underline & 0xFF) != 0;
    font = created;
}

void CPrintHandler::CreateBodyFont(const FontDef& definition)
{
    m_bodyFont = definition;
    CreateHandlerFont(m_bodyDeviceFont, m_bodyFont, nullptr);
    m_bodyFontChanged = TRUE;
}

void CPrintHandler::CreateHeaderFont(const FontDef& definition)
{
    m_headerFont = definition;
    CreateHandlerFont(m_headerDeviceFont, m_headerFont, nullptr);
}

void CPrintHandler::CreateFooterFont(const FontDef& definition)
{
    m_footerFont = definition;
    CreateHandlerFont(m_footerDeviceFont, m_footerFont, nullptr);
}

void CPrintHandler::CreateResources(platform::PrintDevice* device)
{
    if (!m_bodyDeviceFont) {
        CreateHandlerFont(m_bodyDeviceFont, m_bodyFont, device);
    }
    if (!m_headerDeviceFont) {
        CreateHandlerFont(m_headerDeviceFont, m_headerFont, device);
    }
    if (!m_footerDeviceFont) {
        CreateHandlerFont(m_footerDeviceFont, m_footerFont, device);
    }
    if (!m_pen) {
        m_pen = platform::Pen{PenWidth, platform::PenStyle::Solid, {}};
    }
}

void CPrintHandler::ReleaseResources()
{
    m_bodyDeviceFont.reset();
    m_headerDeviceFont.reset();
    m_footerDeviceFont.reset();
    m_pen.reset();
}

// The printer's dots are its logical units, so a logical inch is its resolution.
double CPrintHandler::GetXLPperInch()
{
    platform::PrintDevice* device = GetPrintDC();
    return device ? static_cast<double>(device->DotsPerInch().width) : 1.0;
}

double CPrintHandler::GetYLPperInch()
{
    platform::PrintDevice* device = GetPrintDC();
    return device ? static_cast<double>(device->DotsPerInch().height) : 1.0;
}

platform::PrintPoint CPrintHandler::InchesToLP(double x, double y)
{
    if (!GetPrintDC()) {
        return {0, 0};
    }
    return {static_cast<int>(x * GetXLPperInch() + 0.5), static_cast<int>(y * GetYLPperInch() + 0.5)};
}

platform::PrintDevice* CPrintHandler::GetPrintDC()
{
    return m_outputInfo ? m_outputInfo->m_printDevice : nullptr;
}

BOOL CPrintHandler::IsOutputCancelled()
{
    if (!m_outputInfo || !m_outputInfo->m_cancelFlag || *m_outputInfo->m_cancelFlag == 0) {
        return FALSE;
    }
    m_outputInfo->m_stop = TRUE;
    return TRUE;
}

BOOL CPrintHandler::IsOutputDisabled()
{
    if (!m_outputInfo) {
        return FALSE;
    }
    return IsOutputCancelled() || m_outputInfo->m_outputDisabled;
}

BOOL CPrintHandler::IsPrintPreview()
{
    return m_outputInfo ? m_outputInfo->IsPrintPreview() : FALSE;
}

BOOL CPrintHandler::IsPrintFromView()
{
    return m_outputInfo ? m_outputInfo->m_printFromView : FALSE;
}
