// Text lines, tabs, indent, margins and headings of the print handler, and the text state of the
// printer device.
#include <algorithm>
#include <cmath>

#include "platform/base/FixedText.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintHandler.h"
#include "system/toolbelt/output/TextTrim.h"

namespace {

// The light grey of the boxed heading and its black outline.
constexpr platform::RgbColor kHeadingFill{192, 192, 192};
constexpr platform::Pen kHeadingPen{1, platform::PenStyle::Solid, {0, 0, 0}};
constexpr int kHeadingCorner = 10;

int TextWidth(platform::PrintDevice* device, std::string_view text)
{
    return device->GetTextExtent(text).width;
}

int LineHeight(platform::PrintDevice* device)
{
    return device->GetTextExtent("X").height;
}

// The tab-separated segments of a line (n tabs give n + 1 segments).
std::vector<std::string_view> Segments(std::string_view line)
{
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            segments.push_back(line.substr(start));
            return segments;
        }
        segments.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

void SetLeftAlign(platform::PrintDevice* device)
{
    const platform::TextAlign left{platform::HorizontalAlign::Left, platform::VerticalAlign::Top};
    if (!(device->GetTextAlign() == left)) {
        device->SetTextAlign(left);
    }
}

// Selects a font for the length of a scope and puts the previous font and alignment back.
class ScopedFont {
public:
    ScopedFont(platform::PrintDevice* device, const platform::PrintFont& font)
        : device_(device), font_(device->Font()), align_(device->GetTextAlign())
    {
        if (!(device_->Font() == font)) {
            device_->SetFont(font);
        }
        SetLeftAlign(device_);
    }
    ~ScopedFont()
    {
        if (!(device_->Font() == font_)) {
            device_->SetFont(font_);
        }
        if (!(device_->GetTextAlign() == align_)) {
            device_->SetTextAlign(align_);
        }
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    platform::PrintDevice* device_;
    platform::PrintFont font_;
    platform::TextAlign align_;
};

} // namespace

BOOL CPrintHandler::PrintOneLineFromTextString(std::string& text, BOOL& printed, BOOL indent, BOOL restore)
{
    COutputInfo* info = m_outputInfo;
    platform::PrintDevice* device = GetPrintDC();
    if (!info || !device || IsOutputCancelled()) {
        return FALSE;
    }
    VazTextContext previous;
    if (restore || m_bodyFontChanged) {
        previous = CreateTextContext();
    }
    const int height = LineHeight(device);
    printed = FALSE;
    BOOL result = TRUE;
    if (info->NeedNewPage(height)) {
        info->m_newPageNeeded = TRUE;
    } else {
        const int x = info->GetLeftEdge(indent);
        const std::string line = ExtractLineToFitPage(x, text);
        printed = !line.empty();
        result = PrintOneLine(x, line, indent);
    }
    if (restore) {
        SetTextContext(previous);
    }
    return result;
}

std::string CPrintHandler::ExtractLineToFitPage(int x, std::string& text)
{
    StripLineFeeds(text);
    if (!text.empty() && text.front() == '\r') {
        text.erase(0, 1);
        return {};
    }
    const std::size_t lineEnd = text.find('\r');
    std::string line = text.substr(0, lineEnd);
    while (!line.empty() && !DoesTextFitOnPage(x, line)) {
        RemoveWordFromEnd(line);
    }
    // The carriage return goes with a line taken whole; after a shortened line it stays in the
    // rest, so that the next line still ends there.
    const bool whole = lineEnd == std::string::npos || line.size() == lineEnd;
    text.erase(0, whole && lineEnd != std::string::npos ? lineEnd + 1 : line.size());
    CSTrimLeftAndRight(text);
    return line;
}

std::string CPrintHandler::ExtractLineToFitWidth(std::string& text, BOOL indent)
{
    if (!m_outputInfo || !GetPrintDC()) {
        return {};
    }
    return ExtractLineToFitWidth(text, GetPrintDC(), m_outputInfo->GetOutputWidth(indent));
}

std::string CPrintHandler::ExtractLineToFitWidth(std::string& text, platform::PrintDevice* device, int width)
{
    StripLineFeeds(text);
    if (!text.empty() && text.front() == '\r') {
        text.erase(0, 1);
        return {};
    }
    const std::size_t lineEnd = text.find('\r');
    std::string line = text.substr(0, lineEnd);
    while (!line.empty() && TextWidth(device, line) > width) {
        RemoveWordFromEnd(line);
    }
    const bool whole = lineEnd == std::string::npos || line.size() == lineEnd;
    text.erase(0, whole && lineEnd != std::string::npos ? lineEnd + 1 : line.size());
    platform::Trim(text);
    return line;
}

BOOL CPrintHandler::RemoveWordFromEnd(std::string& line)
{
    const std::size_t firstTab = line.find('\t');
    const std::size_t lastBreak = line.find_last_of(" \t");
    if (lastBreak == std::string::npos || lastBreak == firstTab) {
        DropLastCharacter(line);
    } else {
        line.erase(lastBreak);
    }
    return TRUE;
}

BOOL CPrintHandler::DoesTextFitOnPage(int x, const std::string& text)
{
    if (!m_outputInfo) {
        return TRUE;
    }
    BOOL right = FALSE;
    return GetNextXPos(x, text, right) <= m_outputInfo->GetRightEdge();
}

int CPrintHandler::GetNextXPos(int x, const std::string& text, BOOL& rightAligned)
{
    rightAligned = FALSE;
    platform::PrintDevice* device = GetPrintDC();
    const std::vector<std::string_view> segments = Segments(text);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!rightAligned && device) {
            x += TextWidth(device, segments[i]);
        }
        const bool tabFollows = i + 1 < segments.size();
        if (tabFollows || rightAligned) {
            x = GetNextTabstop(x, rightAligned);
        }
    }
    return x;
}

int CPrintHandler::GetNextTabstop(int x, BOOL& rightAligned)
{
    rightAligned = FALSE;
    for (const int stop : m_tabStops) {
        if (std::abs(stop) > x) {
            rightAligned = stop < 0;
            return std::abs(stop);
        }
    }
    const double step = std::fabs(m_defaultTab);
    if (step > 0.001) {
        const double stops = std::trunc(x / step + 0.00001) + 1.0;
        return static_cast<int>(step * stops + 0.5);
    }
    return x;
}

BOOL CPrintHandler::PrintOneLine(int x, const std::string& line, BOOL /*indent*/)
{
    COutputInfo* info = m_outputInfo;
    platform::PrintDevice* device = GetPrintDC();
    if (!info || !device || IsOutputCancelled()) {
        return FALSE;
    }
    const int y = info->m_currentY;
    const int height = LineHeight(device);
    BOOL right = FALSE;
    BOOL result = TRUE;
    const std::vector<std::string_view> segments = Segments(line);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string_view segment = segments[i];
        const int stop = GetNextTabstop(x, right);
        if (right) {
            if (!segment.empty() && !IsOutputDisabled()) {
                platform::TextBox box;
                box.horizontal = platform::HorizontalAlign::Right;
                box.clip = true;
                result = device->DrawText({x, y, stop, y + height}, segment, box);
            }
            x = stop;
        } else if (segment.empty()) {
            x = stop;
        } else {
            if (!IsOutputDisabled()) {
                SetLeftAlign(device);
                result = device->TextOut(x, y, segment);
            }
            x += TextWidth(device, segment);
            if (i + 1 < segments.size()) {
                x = GetNextTabstop(x, right);
            }
        }
    }
    info->m_currentY += height;
    return result;
}

BOOL CPrintHandler::PrintTextInRectangle(platform::PrintDevice* device, const platform::PrintRect& rect,
                                         const std::string& text)
{
    const int width = rect.Width();
    if (TextWidth(device, text) <= width) {
        return device->TextOut(rect.left, rect.top, text);
    }
    BOOL result = TRUE;
    int y = rect.top;
    std::string_view rest = text;
    while (result && !rest.empty()) {
        // The longest start of rest that fits, by bisection over its length.
        std::size_t low = 0;
        std::size_t high = rest.size();
        std::size_t best = 0;
        while (low <= high) {
            const std::size_t middle = (low + high) / 2;
            const int w = TextWidth(device, rest.substr(0, middle));
            if (w == width) {
                best = middle;
                break;
            }
            if (w < width) {
                best = middle;
                low = middle + 1;
            } else {
                if (middle == 0) {
                    break;
                }
                high = middle - 1;
            }
        }
        // Never split a character.
        while (best > 0 && best < rest.size() && (static_cast<unsigned char>(rest[best]) & 0xC0) == 0x80) {
            --best;
        }
        if (best < 1) {
            break;
        }
        result = device->TextOut(rect.left, y, rest.substr(0, best));
        y += device->GetTextExtent(rest.substr(0, best)).height;
        rest.remove_prefix(best);
    }
    return result;
}

// ---- Indent, margins and tabs ---------------------------------------------------------------

void CPrintHandler::SetIndent(int logicalUnits)
{
    if (m_outputInfo && logicalUnits >= 0) {
        m_outputInfo->m_indent = logicalUnits;
    }
}

void CPrintHandler::SetIndent(double inches)
{
    if (m_outputInfo) {
        m_outputInfo->m_indent = inches > 0 ? InchesToLP(inches, inches).x : 0;
    }
}

void CPrintHandler::SetIndent(const char* text)
{
    if (!m_outputInfo) {
        return;
    }
    if (!text) {
        m_outputInfo->m_indent = 0;
        return;
    }
    const int left = m_outputInfo->GetLeftEdge(FALSE);
    BOOL right = FALSE;
    m_outputInfo->m_indent = GetNextXPos(left, text, right) - left;
}

void CPrintHandler::SetLeftMargin(int logicalUnits)
{
    if (m_outputInfo && logicalUnits >= 0) {
        m_outputInfo->m_leftMargin = logicalUnits;
    }
}

void CPrintHandler::SetLeftMargin(double inches)
{
    if (m_outputInfo) {
        m_outputInfo->m_leftMargin = inches > 0 ? InchesToLP(inches, inches).x : 0;
    }
}

void CPrintHandler::SetRightMargin(int logicalUnits)
{
    if (m_outputInfo && logicalUnits >= 0) {
        m_outputInfo->m_rightMargin = logicalUnits;
    }
}

void CPrintHandler::SetRightMargin(double inches)
{
    if (m_outputInfo) {
        m_outputInfo->m_rightMargin = inches > 0 ? InchesToLP(inches, inches).x : 0;
    }
}

void CPrintHandler::SetDefaultTab(double inches)
{
    if (m_outputInfo) {
        m_defaultTab = inches >= 0 ? GetXLPperInch() * inches : 0.0;
    }
}

void CPrintHandler::SetTabStops(const double* inches, int count)
{
    if (!m_outputInfo) {
        return;
    }
    m_tabStops.clear();
    if (count <= 0 || !inches) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const double value = std::fabs(inches[i]);
        const int stop = InchesToLP(value, value).x;
        m_tabStops.push_back(inches[i] < 0 ? -stop : stop);
    }
}

// ---- Headings -------------------------------------------------------------------------------

BOOL CPrintHandler::PrintHeading(UINT level, const char* title, const char* text)
{
    switch (level) {
    case 0:
        return PrintHeading0(title, text);
    case 1:
        return PrintHeading1(title, text);
    default:
        return PrintHeadingDefault(title, text);
    }
}

BOOL CPrintHandler::PrintHeadingDefault(const char* title, const char* text)
{
    if (!GetPrintDC() || !m_outputInfo) {
        return FALSE;
    }
    std::string line = std::string(title ? title : "") + ": " + (text ? text : "");
    BOOL printed = FALSE;
    return PrintOneLineFromTextString(line, printed, FALSE, TRUE);
}

// Headings are set in the body font, two points larger and bold.
std::optional<platform::PrintFont> CPrintHandler::CreateHeadingFont(platform::PrintDevice* device, bool underline)
{
    FontDef definition = m_bodyFont;
    definition.m_size += 20;
    definition.m_weight = 700;
    if (underline) {
        definition.m_underline = 1;
    }
    std::optional<platform::PrintFont> font;
    CreateHandlerFont(font, definition, device);
    return font;
}

BOOL CPrintHandler::PrintHeading1(const char* title, const char* text)
{
    platform::PrintDevice* device = GetPrintDC();
    COutputInfo* info = m_outputInfo;
    if (!device || !info) {
        return FALSE;
    }
    std::optional<platform::PrintFont> font = CreateHeadingFont(device, /*underline=*/true);
    if (!font) {
        return FALSE;
    }
    ScopedFont selected(device, *font);
    const std::string line = std::string(title ? title : "") + ": " + (text ? text : "");
    const int height = device->GetTextExtent(line).height;
    if (info->NeedNewPage(height)) {
        info->m_newPageNeeded = TRUE;
        return TRUE;
    }
    BOOL result = TRUE;
    if (!IsOutputDisabled()) {
        result = device->TextOut(info->m_outputRect.left, info->m_currentY, line);
    }
    info->m_currentY += height;
    return result;
}

BOOL CPrintHandler::PrintHeading0(const char* title, const char* text)
{
    platform::PrintDevice* device = GetPrintDC();
    COutputInfo* info = m_outputInfo;
    if (!device || !info) {
        return FALSE;
    }
    std::optional<platform::PrintFont> font = CreateHeadingFont(device, /*underline=*/false);
    if (!font) {
        return FALSE;
    }
    ScopedFont selected(device, *font);
    const std::string titleText = title ? title : "";
    const std::string bodyText = text ? text : "";
    const std::string label = titleText + ": ";
    const int labelWidth = TextWidth(device, label);
    const platform::PrintSize full = device->GetTextExtent(titleText + bodyText);
    const int height = full.height;
    int pad = 2 * height;
    const platform::PrintRect output = info->m_outputRect;
    const int width = output.Width();
    int lines = 1;
    const int available = width - labelWidth - pad;
    if (width < full.width + 2 * height && available > 0) {
        lines = (full.width + available - 1) / available;
    }
    const int boxHeight = (lines + 2) * height;
    if (info->IsAtTopOfPage()) {
        pad = 0;
    }
    if (info->NeedNewPage(boxHeight + pad + height)) {
        info->m_newPageNeeded = TRUE;
        return TRUE;
    }
    const int y = info->m_currentY;
    const platform::PrintRect box{output.left, y + pad, output.right, y + pad + boxHeight};
    BOOL result = TRUE;
    if (!IsOutputDisabled()) {
        device->DrawRoundedRectangle(box, {kHeadingCorner, kHeadingCorner}, &kHeadingPen, &kHeadingFill);
        result = device->TextOut(box.left + height, box.top + height, label);
        if (result) {
            result = PrintTextInRectangle(
                device,
                {box.left + height + labelWidth, box.top + height, box.right - 2 * height, box.bottom - 2 * height},
                bodyText);
        }
    }
    info->m_currentY = box.bottom + height;
    return result;
}

// ---- Text state -----------------------------------------------------------------------------

VazTextContext CPrintHandler::GetTextContext()
{
    VazTextContext context;
    platform::PrintDevice* device = GetPrintDC();
    if (!device) {
        return context;
    }
    context.m_valid = TRUE;
    context.m_font = device->Font();
    context.m_textAlign = device->GetTextAlign();
    context.m_textColor = device->TextColor();
    return context;
}

void CPrintHandler::SetTextContext(const VazTextContext& context)
{
    platform::PrintDevice* device = GetPrintDC();
    if (!context.m_valid || !device) {
        return;
    }
    if (!(device->Font() == context.m_font)) {
        device->SetFont(context.m_font);
    }
    if (!(device->GetTextAlign() == context.m_textAlign)) {
        device->SetTextAlign(context.m_textAlign);
    }
    if (!(device->TextColor() == context.m_textColor)) {
        device->SetTextColor(context.m_textColor);
    }
}

VazTextContext CPrintHandler::CreateTextContext()
{
    const VazTextContext previous = GetTextContext();
    platform::PrintDevice* device = GetPrintDC();
    if (!device) {
        return previous;
    }
    if (m_bodyDeviceFont && !(device->Font() == *m_bodyDeviceFont)) {
        device->SetFont(*m_bodyDeviceFont);
    }
    SetLeftAlign(device);
    if (m_outputInfo) {
        m_outputInfo->m_textContext = GetTextContext();
    }
    m_bodyFontChanged = FALSE;
    return previous;
}
