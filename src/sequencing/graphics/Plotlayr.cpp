#include "sequencing/graphics/Plotlayr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "sequencing/graphics/PlotWnd.h"
#include "sequencing/graphics/RangeRounding.h"
#include "system/toolbelt/display/GraphicsInfoArray.h"

using namespace platform::chartprop;

namespace {

constexpr double kLargest = 3.4e38;
constexpr std::size_t kTitleLength = 127;

enum ColorTableEntry : int {
    TitleEntry = 0,
    XLabelEntry = 1,
    YLabelEntry = 2,
    DeskEntry = 3,
    BackgroundEntry = 4,
    ForegroundEntry = 5,
    QualityEntry = 33,
};

// 0 label and unit on, 1 label only, 2 unit only, 3 neither.
std::int32_t LabelUnitCode(BOOL label, BOOL unit) { return label ? (unit ? 0 : 1) : (unit ? 2 : 3); }

} // namespace

struct CPlotLayer::SafeAxis {
    std::int32_t property;
    double fallback;
    std::int32_t scaleProperty; // written with 3 before the value; 0 for none
    bool zoom;
};

CPlotLayer::CPlotLayer(CPlotWnd* window) : m_window(window) {}

CPlotLayer::~CPlotLayer() = default;

ChartHandle CPlotLayer::GetChart() const { return m_window ? m_window->GetChart() : nullptr; }

// --- safe axis access ---

bool CPlotLayer::IsWithinDoubleTypeRange(double value) { return value > -kLargest && value < kLargest; }

double CPlotLayer::GetSafe(ChartHandle chart, const SafeAxis& axis) const
{
    if (chart == nullptr) {
        return axis.fallback;
    }
    const double value = chart->GetDouble(axis.property);
    return IsWithinDoubleTypeRange(value) ? value : axis.fallback;
}

void CPlotLayer::SetSafe(ChartHandle chart, const SafeAxis& axis, double value)
{
    if (chart == nullptr) {
        return;
    }
    if (!IsWithinDoubleTypeRange(value)) {
        value = axis.fallback;
    }
    if (axis.zoom && chart->GetInt(Zoomed) == 0) {
        return;
    }
    auto write = [&]() {
        if (axis.scaleProperty != 0) {
            chart->SetInt(axis.scaleProperty, 3);
        }
        chart->SetDouble(axis.property, value);
    };
    std::int32_t axes[4] = {};
    if (chart->GetArray(AxesInUse, axes) >= 2 && axes[1] > 0) {
        for (std::int32_t a = 0; a < 4; ++a) {
            chart->SetInt(WorkingAxis, a);
            write();
        }
    } else {
        write();
    }
}

#define VAZ_SAFE_AXIS(Name, property, fallback, scale, zoom)                                                    \
    double CPlotLayer::GetSafe##Name(ChartHandle chart) const                                                    \
    {                                                                                                            \
        return GetSafe(chart, SafeAxis{property, fallback, scale, zoom});                                       \
    }
VAZ_SAFE_AXIS(XMin, ManualMinX, 0.0, ManualScaleX, false)
VAZ_SAFE_AXIS(XMax, ManualMaxX, 300.0, ManualScaleX, false)
VAZ_SAFE_AXIS(YMin, ManualMinY, -1.0, ManualScaleY, false)
VAZ_SAFE_AXIS(YMax, ManualMaxY, 1.0, ManualScaleY, false)
VAZ_SAFE_AXIS(ZoomXMin, ZoomMinX, 0.0, 0, true)
VAZ_SAFE_AXIS(ZoomXMax, ZoomMaxX, 300.0, 0, true)
VAZ_SAFE_AXIS(ZoomYMin, ZoomMinY, -1.0, 0, true)
VAZ_SAFE_AXIS(ZoomYMax, ZoomMaxY, 1.0, 0, true)
#undef VAZ_SAFE_AXIS

void CPlotLayer::SetSafeXMin(ChartHandle chart, double value) { SetSafe(chart, {ManualMinX, 0.0, ManualScaleX, false}, value); }
void CPlotLayer::SetSafeXMax(ChartHandle chart, double value) { SetSafe(chart, {ManualMaxX, 300.0, ManualScaleX, false}, value); }
void CPlotLayer::SetSafeYMin(ChartHandle chart, double value) { SetSafe(chart, {ManualMinY, -1.0, ManualScaleY, false}, value); }
void CPlotLayer::SetSafeYMax(ChartHandle chart, double value) { SetSafe(chart, {ManualMaxY, 1.0, ManualScaleY, false}, value); }
void CPlotLayer::SetSafeZoomYMin(ChartHandle chart, double value) { SetSafe(chart, {ZoomMinY, -1.0, 0, true}, value); }
void CPlotLayer::SetSafeZoomYMax(ChartHandle chart, double value) { SetSafe(chart, {ZoomMaxY, 1.0, 0, true}, value); }

void CPlotLayer::SetSafeZoomXMin(ChartHandle chart, double value)
{
    if (chart == nullptr || chart->GetInt(Zoomed) == 0) {
        return;
    }
    if (IsWithinDoubleTypeRange(value) && GetSafeXMin(chart) >= value) {
        SetSafeXMin(chart, value - 0.1);
        m_parameters.SetAxisX1(value);
    }
    SetSafe(chart, {ZoomMinX, 0.0, 0, true}, value);
}

void CPlotLayer::SetSafeZoomXMax(ChartHandle chart, double value)
{
    if (chart == nullptr || chart->GetInt(Zoomed) == 0) {
        return;
    }
    if (IsWithinDoubleTypeRange(value) && GetSafeXMax(chart) <= value) {
        SetSafeXMax(chart, value + 0.1);
        m_parameters.SetAxisX2(value);
    }
    SetSafe(chart, {ZoomMaxX, 300.0, 0, true}, value);
}

void CPlotLayer::WriteXRange(double x1, double x2)
{
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        return;
    }
    if (chart->GetInt(Zoomed) != 0) {
        SetSafeZoomXMin(chart, x1);
        SetSafeZoomXMax(chart, x2);
    } else {
        SetSafeXMin(chart, x1);
        SetSafeXMax(chart, x2);
    }
}

void CPlotLayer::WriteYRange(double y1, double y2)
{
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        return;
    }
    if (chart->GetInt(Zoomed) != 0) {
        SetSafeZoomYMin(chart, y1);
        SetSafeZoomYMax(chart, y2);
    } else {
        SetSafeYMin(chart, y1);
        SetSafeYMax(chart, y2);
    }
}

// --- parameters ---

void CPlotLayer::SetPlotParameters(const CPlotParameters& next)
{
    ChartHandle chart = GetChart();
    if (next == m_parameters || chart == nullptr) {
        if (chart == nullptr) {
            m_parameters = next;
        }
        UpdateLineDetails(1);
        return;
    }
    const CPlotParameters& now = m_parameters;
    if (next.GetBackgndColor() != now.GetBackgndColor()) {
        chart->SetInt(GraphBackColor, static_cast<std::int32_t>(next.GetBackgndColor()));
    }
    if (next.GetForegndColor() != now.GetForegndColor()) {
        chart->SetInt(GraphForeColor, static_cast<std::int32_t>(next.GetForegndColor()));
    }
    if (next.GetDeskBackgnd() != now.GetDeskBackgnd()) {
        chart->SetInt(DeskColor, static_cast<std::int32_t>(next.GetDeskBackgnd()));
        chart->SetInt(DeskHighlightColor, static_cast<std::int32_t>(next.GetDeskBackgnd()));
    }
    if (next.GetDeskForegnd() != now.GetDeskForegnd()) {
        chart->SetInt(DeskTextColor, static_cast<std::int32_t>(next.GetDeskForegnd()));
    }
    SetPlotInfo(*next.GetPlotInfo(), 0);
    if (next.GetXLabelOn() != now.GetXLabelOn() || next.GetXUnitOn() != now.GetXUnitOn()) {
        chart->SetInt(3029, LabelUnitCode(next.GetXLabelOn(), next.GetXUnitOn()));
    }
    if (next.GetYLabelOn() != now.GetYLabelOn() || next.GetYUnitOn() != now.GetYUnitOn()) {
        chart->SetInt(3027, LabelUnitCode(next.GetYLabelOn(), next.GetYUnitOn()));
    }
    if (next.GetQualityPlotType() != now.GetQualityPlotType()) {
        if (next.GetQualityPlotType() == 0) {
            chart->SetInt(PlottingMethod, 0);
        } else if (next.GetQualityPlotType() == 1) {
            chart->SetInt(PlottingMethod, 4);
        }
    }
    if (next.GetQualityScaleType() != now.GetQualityScaleType() && next.GetQualityScaleType() == 0) {
        chart->SetInt(3045, 1);
    }
    m_parameters = next;
    UpdateLineDetails(0);
    UpdateParamToGraphicsInfo(next);
    ElementRefresh();
}

void CPlotLayer::SetPlotInfo(const CPlotInfo& next, BOOL apply)
{
    CPlotInfo& now = *m_parameters.GetPlotInfo();
    if (next == now) {
        return;
    }
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        if (apply) {
            now = next;
        }
        return;
    }
    if (next.GetMainTitle() != now.GetMainTitle()) {
        chart->SetText(MainTitle, next.GetMainTitle().c_str());
    }
    if (next.GetTitlecolor() != now.GetTitlecolor()) {
        chart->SetInt(DeskTextColor, static_cast<std::int32_t>(next.GetTitlecolor()));
    }
    if (next.GetSubTitle() != now.GetSubTitle()) {
        chart->SetText(SubTitle, next.GetSubTitle().c_str());
    }
    if (next.GetTitleFont() != now.GetTitleFont()) {
        chart->SetText(TitleFont, next.GetTitleFont().c_str());
    }
    if (next.GetLabelX() != now.GetLabelX()) {
        chart->SetText(XAxisLabel, next.GetLabelX().c_str());
    }
    if (next.GetAxisX1() != now.GetAxisX1() || next.GetAxisX2() != now.GetAxisX2()) {
        WriteXRange(next.GetAxisX1(), next.GetAxisX2());
    }
    if (next.GetLabelXFcolor() != now.GetLabelXFcolor()) {
        chart->SetInt(XLabelColor, static_cast<std::int32_t>(next.GetLabelXFcolor()));
    }
    if (next.GetLabelXFont() != now.GetLabelXFont()) {
        chart->SetText(LabelFont, next.GetLabelXFont().c_str());
    }
    if (next.GetLabelXFsize() != now.GetLabelXFsize()) {
        chart->SetInt(2435, next.GetLabelXFsize());
    }
    if (next.GetLabelY() != now.GetLabelY()) {
        chart->SetText(YAxisLabel, (next.GetLabelY() + m_window->GetYLabelSuffix()).c_str());
    }
    double y1 = next.GetAxisY1(), y2 = next.GetAxisY2();
    const bool zoomed = chart->GetInt(Zoomed) != 0;
    if (y1 != now.GetAxisY1()) {
        ComputeNewMinMaxSigFig(y1, y2);
        zoomed ? SetSafeZoomYMin(chart, y1) : SetSafeYMin(chart, y1);
    }
    if (y2 != now.GetAxisY2()) {
        ComputeNewMinMaxSigFig(y1, y2);
        zoomed ? SetSafeZoomYMax(chart, y2) : SetSafeYMax(chart, y2);
    }
    if (next.GetLabelYFont() != now.GetLabelYFont()) {
        chart->SetText(LabelFont, next.GetLabelYFont().c_str());
    }
    if (next.GetLabelYFsize() != now.GetLabelYFsize()) {
        chart->SetInt(2435, next.GetLabelYFsize());
    }
    if (next.GetLabelYFcolor() != now.GetLabelYFcolor()) {
        chart->SetInt(YLabelColor, static_cast<std::int32_t>(next.GetLabelYFcolor()));
    }
    if (next.GetQualityColor() != now.GetQualityColor() && m_window->OwnerViewType() == 10) {
        const COLORREF quality = next.GetQualityColor();
        chart->SetArray(SubsetColors, &quality, 1);
    }
    if (apply) {
        now = next;
        UpdateLineDetails(0);
        UpdateParamToGraphicsInfo(m_parameters);
        ElementRefresh();
    }
}

void CPlotLayer::UpdateLineDetails(BOOL refresh)
{
    if (m_elements.empty() || m_window == nullptr) {
        return;
    }
    const int subsets = m_window->GetDataChanCount() + m_window->GetCompareSubSetChan();
    std::vector<COLORREF> colors(static_cast<std::size_t>(std::max(subsets, 0)), 0);
    std::vector<std::int32_t> styles(colors.size(), 0);
    for (int s = 0; s < subsets; ++s) {
        const CLayerElement* element = GetElementBySubset(s);
        if (element != nullptr && element->GetChanNum() >= 0 && element->GetChanNum() < CPlotParameters::LineCount) {
            const CLineInfo& line = m_parameters.GetLineInfo(element->GetChanNum());
            colors[static_cast<std::size_t>(s)] = line.GetColor();
            styles[static_cast<std::size_t>(s)] = line.GetStyle();
        }
    }
    if (ChartHandle chart = GetChart()) {
        chart->SetArray(SubsetColors, colors.data(), subsets);
        chart->SetArray(LineTypes, styles.data(), subsets);
        if (refresh) {
            ElementImageRefresh();
        }
    }
}

void CPlotLayer::UpdateParamToGraphicsInfo(const CPlotParameters& parameters)
{
    CPlotOwnerView* owner = m_window ? m_window->GetOwnerView() : nullptr;
    if (owner == nullptr) {
        return;
    }
    if (!m_printing && !owner->RequestColorTable()) {
        return;
    }
    CGraphicsInfoArray* table = owner->GetGraphicsInfoArray();
    if (table == nullptr || table->GetSize() == 0) {
        return;
    }
    CGraphicsInfoArray copy(*table);
    auto put = [&copy](int entry, COLORREF color) {
        if (CColorInfo* info = copy.GetAt(entry)) {
            info->m_color = color;
        }
    };
    const CPlotInfo& info = *parameters.GetPlotInfo();
    put(TitleEntry, info.GetTitlecolor());
    put(XLabelEntry, info.GetLabelXFcolor());
    put(YLabelEntry, info.GetLabelYFcolor());
    put(DeskEntry, parameters.GetDeskBackgnd());
    put(BackgroundEntry, parameters.GetBackgndColor());
    put(ForegroundEntry, parameters.GetForegndColor());
    put(QualityEntry, info.GetQualityColor());
    const bool currentType2 = owner->GetCurrentType() == 2;
    for (int channel = 0; channel < CPlotParameters::LineCount; ++channel) {
        if (m_window->GetBitVector() != channel) {
            continue;
        }
        const int source = channel / 11, type = channel % 11;
        int entry = -1;
        switch (type) {
        case 0: entry = currentType2 ? 30 : 6; break;
        case 1: entry = currentType2 ? 31 : 7; break;
        case 2: entry = 8; break;
        case 3: entry = 9; break;
        case 4:
        case 8: entry = source <= 7 ? 11 + source : -1; break;
        case 5:
        case 9: entry = 20; break;
        case 6: entry = 21; break;
        default: break;
        }
        if (entry >= 0) {
            put(entry, parameters.GetLineColor(channel));
        }
    }
    *table = copy;
}

void CPlotLayer::UpdateViewTitle(int viewType)
{
    ChartHandle chart = GetChart();
    if (chart == nullptr || viewType == 10) {
        return;
    }
    const bool live = m_window->GetAppType() == GRAPHICS_LIVE;
    const std::string viewTitle = m_window->GetOwnerView() ? m_window->GetOwnerView()->GetMainTitle() : std::string();
    std::string title = " ";
    switch (viewType) {
    case 2: title = viewTitle.empty() ? "Fragment Data" : viewTitle; break;
    case 4: title = viewTitle.empty() ? "Analyzed Data" : viewTitle; break;
    case 5: title = viewTitle.empty() ? "Analyzed Data 2" : viewTitle; break;
    case 11: title = "Base Sequence"; break;
    case 12: title = live ? " " : "Raw Data"; break;
    case 24: title = live ? " " : "Current"; break;
    case 25: title = live ? " " : "Voltage"; break;
    case 26: title = live ? " " : "Temperature"; break;
    default: break;
    }
    CPlotInfo& info = *m_parameters.GetPlotInfo();
    info.SetMainTitle(title);
    chart->SetText(MainTitle, title.substr(0, kTitleLength).c_str());
    chart->SetText(SubTitle, info.GetSubTitle().substr(0, kTitleLength).c_str());
}

void CPlotLayer::PlotInfoUpdate()
{
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        return;
    }
    SetSafeXMin(chart, m_parameters.GetAxisX1());
    SetSafeXMax(chart, m_parameters.GetAxisX2());
    double y1 = m_parameters.GetAxisY1(), y2 = m_parameters.GetAxisY2();
    ComputeNewMinMaxSigFig(y1, y2);
    SetSafeYMin(chart, y1);
    SetSafeYMax(chart, y2);
    chart->SetText(XAxisLabel, m_parameters.GetLabelX().c_str());
    chart->SetText(YAxisLabel, m_parameters.GetLabelY().c_str());
}

// --- elements ---

void CPlotLayer::ElementAdd(std::unique_ptr<CLayerElement> element)
{
    if (!element) {
        return;
    }
    for (auto& held : m_elements) {
        if (held->GetSubsetNum() == element->GetSubsetNum()) {
            held = std::move(element);
            return;
        }
    }
    m_elements.push_back(std::move(element));
}

void CPlotLayer::ElementDelete(CLayerElement* element)
{
    m_elements.remove_if([element](const auto& held) { return held.get() == element; });
}

CLayerElement* CPlotLayer::GetElementBySubset(int subset) const
{
    for (const auto& held : m_elements) {
        if (held->GetSubsetNum() == subset) {
            return held.get();
        }
    }
    return nullptr;
}

void CPlotLayer::CombineDataPoints(bool shared, double& start, double& stop, LONG& points) const
{
    start = stop = 0.0;
    points = 0;
    bool first = true;
    for (const auto& element : m_elements) {
        double s = 0, e = 0;
        LONG n = 0;
        element->GetDataPoints(s, e, n);
        start = first ? s : shared ? std::max(start, s) : std::min(start, s);
        stop = first ? e : shared ? std::min(stop, e) : std::max(stop, e);
        points = first ? n : shared ? std::min(points, n) : std::max(points, n);
        first = false;
    }
}

// --- refresh ---

void CPlotLayer::ElementRefresh()
{
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        return;
    }
    ThreadSafePEInitResetImage(chart);
    m_window->Repaint(nullptr);
    if (m_window->GetAppType() == GRAPHICS_LIVE && m_window->GetOwnerView()) {
        m_window->GetOwnerView()->ValidateColorCodeRect();
    }
}

void CPlotLayer::ElementRefreshPartial()
{
    ChartHandle chart = GetChart();
    if (chart == nullptr) {
        return;
    }
    const CPlotRect& update = m_window->GetUpdateRect();
    const double margin = m_window->GetConvertToMinutes() ? 0.05 : 3.0;
    std::int32_t axis = 0, left = 0, top = 0, right = 0, bottom = 0;
    double x = update.GetXLeft() - margin, y = update.GetYTop();
    ResetPEGraphImage(chart);
    chart->Convert(&axis, &left, &top, &x, &y, false, false, 1);
    x = update.GetXRight() + margin;
    y = update.GetYBottom();
    chart->Convert(&axis, &right, &bottom, &x, &y, false, false, 1);
    const platform::PixelRect rect{std::min(left, right), std::min(top, bottom), std::max(left, right) + 1,
                                   std::max(top, bottom) + 1};
    m_window->Repaint(&rect);
    if (m_window->GetAppType() == GRAPHICS_LIVE && m_window->GetOwnerView()) {
        m_window->GetOwnerView()->ValidateColorCodeRect();
    }
}

void CPlotLayer::ResetPEGraphImage(ChartHandle chart)
{
    if (chart == nullptr) {
        return;
    }
    if (m_printing) {
        chart->ResetImage(0, 1);
    } else {
        chart->ResetImage(0, 0);
    }
}

int CPlotLayer::WaitForSafeToPaint(ChartHandle chart) const
{
    if (chart == nullptr) {
        return 0;
    }
    while (chart->GetInt(Drawing) != 0) {
    }
    return 1;
}

void CPlotLayer::ThreadSafePEInitResetImage(ChartHandle chart)
{
    if (WaitForSafeToPaint(chart) == 0) {
        return;
    }
    chart->Reinitialize();
    ResetPEGraphImage(chart);
}

// --- zoom stack ---

void CPlotLayer::PlotZoom(std::unique_ptr<CPlotRect> rect)
{
    if (rect) {
        m_zoomStack.push_front(std::move(rect));
    }
}

BOOL CPlotLayer::PlotUnZoom(double& rate)
{
    if (m_zoomStack.empty()) {
        return 0;
    }
    const std::unique_ptr<CPlotRect> head = std::move(m_zoomStack.front());
    m_zoomStack.pop_front();
    rate = head->GetZoomSampleRate();
    double y1 = head->GetYBottom(), y2 = head->GetYTop();
    ComputeNewMinMaxSigFig(y1, y2);
    m_parameters.SetAxisX1(head->GetXLeft());
    m_parameters.SetAxisX2(head->GetXRight());
    m_parameters.SetAxisY1(y1);
    m_parameters.SetAxisY2(y2);
    ChartHandle chart = GetChart();
    if (m_zoomStack.empty()) {
        if (chart != nullptr) {
            chart->SetInt(Zoomed, 0);
            SetSafeXMin(chart, head->GetXLeft());
            SetSafeXMax(chart, head->GetXRight());
            SetSafeYMin(chart, y1);
            SetSafeYMax(chart, y2);
        }
        m_parameters.SetXManualZoomScrollOn(0);
        return 1;
    }
    if (chart != nullptr && chart->GetInt(Zoomed) != 0) {
        SetSafeZoomXMin(chart, head->GetXLeft());
        SetSafeZoomXMax(chart, head->GetXRight());
        SetSafeZoomYMin(chart, y1);
        SetSafeZoomYMax(chart, y2);
    }
    return 0;
}

void CPlotLayer::DeletePlotRectList()
{
    if (m_zoomStack.empty()) {
        return;
    }
    const CPlotRect& oldest = *m_zoomStack.back();
    m_parameters.SetAxisX1(oldest.GetXLeft());
    m_parameters.SetAxisX2(oldest.GetXRight());
    m_parameters.SetAxisY1(oldest.GetYBottom());
    m_parameters.SetAxisY2(oldest.GetYTop());
    m_zoomStack.clear();
}
