#include "sequencing/graphics/OgramView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/chart/PrintChartCanvas.h"
#include "sequencing/graphics/RangeRounding.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/sequence/DataChannelID.h"

using namespace platform::chartprop;

namespace {

struct CDataTypeString {
    const char* name;
    const char* fragmentName;
    int number;
};

constexpr CDataTypeString kDataTypeNames[] = {
    {"Dye A", "Dye 1", 0},
    {"Dye C", "Dye 2", 1},
    {"Dye G", "Dye 3", 2},
    {"Dye T", "Dye 4", 3},
    {"Current", "Current", 4},
    {"Voltage", "Voltage", 5},
    {"Temperature", "Temperature", 6},
    {"Total Current", "Total Current", 7},
    {"Inject Current", "Inject Current", 8},
    {"Inject Voltage", "Inject Voltage", 9},
    {"Total Inject Current", "Total Inject Current", 10},
};

constexpr int kInstrumentSource = 8;
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 250;

bool IsEmpty(const platform::PixelRect& rect)
{
    return rect.Width() <= 0 || rect.Height() <= 0;
}

// Every channel index of the set, ascending.
std::vector<int> Members(const CBitVector& channels)
{
    std::vector<int> indexes;
    for (int index = 0; index < 128; ++index) {
        if (channels[index]) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

} // namespace

COgramView::COgramView(COgramViewHost* host)
    : m_host(host), m_plotWnd(std::make_unique<CPlotWnd>(this)), m_channels(std::make_unique<CChannelIDList>()),
      m_colorTable(std::make_unique<CGraphicsInfoArray>())
{
}

COgramView::~COgramView()
{
    DisplayClose();
}

void COgramView::DisplayPlot(int) const
{
    if (m_plotWnd) {
        m_plotWnd->LayerPlot();
    }
}

void COgramView::DisplaySetPlotParms(const CPlotParameters& parameters)
{
    if (m_plotWnd) {
        m_plotWnd->SetPlotParameters(parameters);
    }
}

void COgramView::DisplayGetPlotParms(CPlotParameters& parameters) const
{
    if (m_plotWnd) {
        m_plotWnd->GetPlotParameters(parameters);
    }
    parameters.SetViewType(m_viewType);
}

void COgramView::DisplayClose()
{
    if (m_plotWnd) {
        m_plotWnd->DeletePlotWindow();
    }
}

void COgramView::SetConvertToMinutes(BOOL on)
{
    if (m_plotWnd) {
        m_plotWnd->SetConvertToMinutes(on);
    }
}

void COgramView::SetViewType(int viewType)
{
    m_viewType = viewType;
    if (ChartHandle chart = GetPlotHWnd()) {
        chart->SetInt(2425, viewType == 25 ? 1 : viewType == 26 ? 0 : 2);
    }
    if (m_plotWnd && m_plotWnd->GetLayer()) {
        m_plotWnd->GetLayer()->UpdateViewTitle(viewType);
    }
}

void COgramView::SetLiveUpdateApp(GraphicsAppType type)
{
    m_appType = type;
    m_plotWnd->SetAppType(type);
}

void COgramView::SetExcludeExtrapolation(BOOL on)
{
    m_excludeExtrapolation = on;
    m_plotWnd->SetExcludeExtrapolation(on);
}

void COgramView::SetPrinting(BOOL on)
{
    m_printing = on;
    m_plotWnd->SetPrinting(on);
}

bool COgramView::EnsureChart()
{
    if (!m_plotWnd) {
        m_plotWnd = std::make_unique<CPlotWnd>(this);
        m_plotWnd->SetPrinting(m_printing);
    }
    if (GetPlotHWnd() == nullptr) {
        ++m_chartCounter;
        m_plotWnd->CreatePlotWindow(this, &m_plotRect, "", m_chartCounter);
    }
    return GetPlotHWnd() != nullptr;
}

void COgramView::DisplayInit()
{
    if (IsEmpty(m_plotRect) && m_host != nullptr) {
        m_plotRect = m_host->ClientRect();
    }
    if (!EnsureChart()) {
        return;
    }
    if (!m_colorTableRead) {
        if (!m_plotWnd->IsPrinting()) {
            RequestColorTable();
        }
        m_colorTableRead = 1;
    }
    if (!m_parametersSet) {
        UpdateGraphInfoToParam();
    }
}

void COgramView::DisplaySetChannels(const CChannelIDList& channels)
{
    *m_channels = channels;
    CBitVector bits;
    m_channels->GetBitVector(bits);
    m_plotWnd->SetBitVector(bits);
}

void COgramView::DisplaySetOgramArray(const CBaseOgramDataArray* data)
{
    if (data == nullptr) {
        return;
    }
    m_traceData = std::make_unique<CBaseOgramDataArray>(*data);
}

void COgramView::DisplaySetScanOgramArray(const CBaseOgramDataArray* data)
{
    if (data == nullptr) {
        return;
    }
    m_scanData = std::make_unique<CBaseOgramDataArray>(*data);
}

void COgramView::SwitchToDisplayScanData(BOOL on)
{
    if (on && m_traceData) {
        m_savedData = std::make_unique<CBaseOgramDataArray>(*m_traceData);
    }
}

void COgramView::SwitchToDisplayInjectData(BOOL on, BOOL)
{
    if (on && m_savedData) {
        m_traceData = std::make_unique<CBaseOgramDataArray>(*m_savedData);
    }
}

void COgramView::SwitchToDisplaySeparationData(BOOL on, BOOL totalCurrent)
{
    SwitchToDisplayInjectData(on, totalCurrent);
}

BOOL COgramView::CreateChannelTrace(CBaseOgramData* data, int channel, int subset, bool aligned, double x1,
                                    double x2, double rate, BOOL changed)
{
    if (aligned) {
        return m_plotWnd->CreateAlignedOgrams(data, channel, subset, x1, x2, rate, 1, 0, 0.0f);
    }
    return m_plotWnd->CreateOgrams(data, channel, subset, 1, changed, rate, 0, 0.0f);
}

void COgramView::DisplayData(double x1, double x2)
{
    CBitVector bits;
    m_channels->GetBitVector(bits);
    const std::vector<int> channels = Members(bits);
    m_plotWnd->SetBitVector(bits);
    m_plotWnd->UpdateChanList(static_cast<int>(channels.size()));
    if (!m_plotWnd->AllocMem(0) || !m_traceData) {
        return;
    }
    const bool aligned = x1 != 0.0 || x2 != 0.0;
    LONG largest = 0;
    BOOL drawn = 1;
    int subset = 0;
    for (int channel : channels) {
        CBaseOgramDataArray::DataPtr& data = m_traceData->GetInterface(channel);
        if (data.Get() == nullptr) {
            continue;
        }
        double start = 0, stop = 0;
        LONG points = 0;
        if (data->GetRunTimePoints(start, stop, points, -1, m_excludeExtrapolation) != 0) {
            continue;
        }
        if (points < 1) {
            return;
        }
        const BOOL minutes = m_currentType == CURRENT_INJECT ? 0 : m_viewType == 2 ? 1 : data->IsXAxisTime();
        m_plotWnd->SetConvertToMinutes(minutes);
        const double from = aligned ? x1 : start;
        const double to = aligned ? x2 : stop;
        double rate = data->FindMinSampRate(from, to, -1);
        m_plotWnd->SetSampleDataRate(rate);
        m_plotWnd->SetRTSamplingTime(1.0 / rate);
        BOOL changed = 0;
        m_plotWnd->CompareAndSetSampleTime(from, to, rate, changed);
        if (aligned) {
            points = static_cast<LONG>(std::trunc((x2 - x1) * rate + 0.0001)) + 1;
        }
        if (points > largest) {
            largest = points;
            m_plotWnd->SetMaxAllocSize(largest);
        }
        drawn = CreateChannelTrace(data.Get(), channel, subset, aligned, x1, x2, rate, changed);
        ++subset;
    }
    if (drawn) {
        // The chart colours its lines by subset; each subset takes its channel's colour.
        m_plotWnd->GetLayer()->UpdateLineDetails(0);
        if (m_appType == GRAPHICS_FRAGMENT) {
            m_plotWnd->PlotFragmentData();
        } else {
            m_plotWnd->PlotCurrentData();
        }
        AfterDataPlotted();
    }
    RecomputeYAnnotation();
}

void COgramView::DisplayData(const CBaseOgramDataArray* data, double x1, double x2)
{
    if (data == nullptr) {
        return;
    }
    DisplaySetOgramArray(data);
    DisplayData(x1, x2);
}

void COgramView::DisplayNewDataPane(double x1, double x2)
{
    ChartHandle chart = GetPlotHWnd();
    if (!m_traceData || chart == nullptr || !m_plotWnd->ResetMem()) {
        return;
    }
    chart->SetArray(XData, static_cast<const float*>(nullptr), 0);
    chart->SetArray(YData, static_cast<const float*>(nullptr), 0);
    chart->SetArray(SubsetColors, static_cast<const std::int32_t*>(nullptr), 0);
    if (m_plotWnd->UpdateAlignedOgrams(x1, x2, 0, 0, m_plotWnd->GetSampleDataRate(), 2)) {
        m_plotWnd->PlotCurrentData();
        AfterDataPlotted();
        RecomputeYAnnotation();
    }
}

void COgramView::DisplayReady()
{
    m_traceData.reset();
    m_savedData.reset();
    m_scanData.reset();
    m_plotWnd->LayerClear();
    if (m_host != nullptr) {
        m_host->SetToolTipText({});
    }
}

void COgramView::RecomputeYAnnotation()
{
    m_yAnnotationLoc = m_plotWnd->CalcYAnnotationLoc();
}

void COgramView::UpdateGraphInfoToParam()
{
    if (!m_plotWnd || m_plotWnd->GetLayer() == nullptr) {
        return;
    }
    CBitVector bits;
    const bool scan = m_currentType == CURRENT_GALVO_SCAN;
    if (scan) {
        bits = m_plotWnd->GetBitVector();
    } else {
        m_channels->GetBitVector(bits);
    }
    CPlotParameters parameters;
    m_plotWnd->GetPlotParameters(parameters);
    const auto color = [this](int index) {
        const CColorInfo* entry = m_colorTable->GetAt(index);
        return entry != nullptr ? entry->m_color : FallbackGraphicsColor;
    };
    parameters.GetPlotInfo()->SetTitleColor(color(TITLEID));
    parameters.GetPlotInfo()->SetLabelXFcolor(color(XLABELID));
    parameters.GetPlotInfo()->SetLabelYFcolor(color(YLABELID));
    parameters.SetDeskBackgnd(color(DESKID));
    parameters.SetBackgndColor(color(GRAPHID));
    parameters.SetForegndColor(color(GRIDID));
    parameters.GetPlotInfo()->SetQualityColor(color(QUALITYID));
    const std::vector<int> channels = Members(bits);
    for (int channel : channels) {
        parameters.SetLineColor(channel, m_colorTable->LookUpChannelColor(channel, scan ? 1 : 0));
    }
    m_plotWnd->SetPlotParameters(parameters);
    if (!channels.empty()) {
        m_parametersSet = 1;
    }
}

void COgramView::SetPlotColors(const COLORREF* colors)
{
    std::copy(colors, colors + kPrintColorCount, m_printColors.begin());
    m_colorTable->SetStandardPrintColors(colors, CGraphicsInfoArray::StandardColorCount);
}

void COgramView::DisplayRandomDyeSubset(int mask)
{
    CPlotLayer* layer = m_plotWnd->GetLayer();
    if (layer == nullptr) {
        return;
    }
    for (int dye = 0; dye < 4; ++dye) {
        layer->SetDyeOn(dye, (mask >> dye) & 1);
    }
    std::vector<std::int32_t> shown;
    for (const auto& element : layer->Elements()) {
        const int type = SeqToYXChannel(element->GetChanNum()).nChannelType;
        if (type >= 0 && type <= 3 && ((mask >> type) & 1)) {
            shown.push_back(element->GetSubsetNum());
        }
    }
    ShowSubsets(shown);
}

void COgramView::ShowSubsets(const std::vector<std::int32_t>& subsets)
{
    ChartHandle chart = GetPlotHWnd();
    if (!subsets.empty() && chart != nullptr) {
        chart->SetArray(SubsetsToShow, subsets.data(), static_cast<std::int32_t>(subsets.size()));
        m_plotWnd->GetLayer()->ElementRefresh();
    }
}

void COgramView::ShowCurrentPageSubsets(bool scan)
{
    CPlotLayer* layer = m_plotWnd->GetLayer();
    const std::optional<std::array<bool, 9>> switches = m_host ? m_host->CurrentPageSwitches() : std::nullopt;
    if (layer == nullptr || !switches) {
        return;
    }
    const std::array<bool, 9>& on = *switches;
    for (int capillary = 0; capillary < 8; ++capillary) {
        layer->SetCurrOn(capillary, on[static_cast<std::size_t>(capillary)]);
    }
    layer->SetTotalCurrOn(on[8]);
    std::vector<std::int32_t> shown;
    for (const auto& element : layer->Elements()) {
        const YX_DATACHANNEL_ID id = SeqToYXChannel(element->GetChanNum());
        // The scan's two channels are data types 0 and 1 under the first two switches.
        const LONG index = scan ? id.nChannelType : id.nDataSource;
        const LONG last = scan ? 1 : 7;
        if (index >= 0 && index <= last && on[static_cast<std::size_t>(index)]) {
            shown.push_back(element->GetSubsetNum());
        }
    }
    ShowSubsets(shown);
}

int COgramView::GetColorCodeResourceID(int viewType) const
{
    if (m_appType != GRAPHICS_LIVE) {
        return 0;
    }
    if (viewType >= 13 && viewType <= 19) {
        return 5011 + (viewType - 13);
    }
    switch (viewType) {
    case 24: return 5018;
    case 25: return 5019;
    case 26: return 5020;
    default: return 5010;
    }
}

std::string COgramView::GetSubsetToolTips(int subset) const
{
    CPlotLayer* layer = m_plotWnd->GetLayer();
    const CLayerElement* element = layer != nullptr ? layer->GetElementBySubset(subset) : nullptr;
    return element != nullptr ? GetChanIDToolTips(element->GetChanNum()) : std::string();
}

std::string COgramView::GetChanIDToolTips(int channel) const
{
    const YX_DATACHANNEL_ID id = SeqToYXChannel(channel);
    const LONG source = id.nDataSource;
    const LONG type = id.nChannelType;
    if (source < 0 || type < 0 || type > 10) {
        return {};
    }
    const CDataTypeString& names = kDataTypeNames[type];
    if (source < kInstrumentSource && type <= 3) {
        if (m_currentType == CURRENT_GALVO_SCAN) {
            return type == 0 ? "Scan 1" : type == 1 ? "Scan 2" : std::string();
        }
        if (m_appType == GRAPHICS_FRAGMENT) {
            std::string name;
            CSystemManager system;
            if (system.GetDyeName(static_cast<int>(type), name)) {
                return name;
            }
            return names.fragmentName;
        }
        return names.name;
    }
    if (source < kInstrumentSource && (type == 4 || type == 8)) {
        if (m_host != nullptr && m_host->ActiveViewIsNotLive()) {
            return "Current";
        }
        return std::string("Current ") + static_cast<char>('A' + source);
    }
    if (source == kInstrumentSource && (type == 5 || type == 6 || type == 7 || type == 9 || type == 10)) {
        return m_appType == GRAPHICS_FRAGMENT ? names.fragmentName : names.name;
    }
    return {};
}

// --- zoom, pan and scrolling ---

void COgramView::DisplayUnzoom(BOOL all)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    const int mode = m_graphMode;
    const bool boxModes = mode == 0 || mode == 1 || mode == 2 || mode == 5 || mode == 6;
    if (boxModes) {
        chart->SetInt(ZoomStyle, 3);
    }
    m_plotWnd->PlotWndUnzoom(all);
    RecomputeYAnnotation();
    if (boxModes && mode != 0) {
        chart->SetInt(ZoomStyle, 0);
    }
    m_plotWnd->LayerRefresh(1);
}

void COgramView::GetValidZoomStartStopTime(double& start, double& stop) const
{
    CPlotRect range;
    m_plotWnd->GetHScrollRangeRect(range);
    start = range.GetXLeft();
    stop = range.GetXRight();
    if (m_plotWnd->GetConvertToMinutes()) {
        start *= 60.0;
        stop *= 60.0;
    }
    start = std::trunc(start + 0.5);
    stop = std::trunc(stop + 0.5);
    if (!m_traceData) {
        return;
    }
    CBitVector bits;
    m_channels->GetBitVector(bits);
    for (int channel : Members(bits)) {
        CBaseOgramDataArray::DataPtr& data = m_traceData->GetInterface(channel);
        double first = 0, last = 0;
        LONG points = 0;
        if (data.Get() == nullptr || data->GetRunTimePoints(first, last, points, -1, m_excludeExtrapolation) != 0) {
            continue;
        }
        start = std::max(start, std::trunc(first + 0.5));
        stop = std::min(stop, std::trunc(last + 0.5));
    }
}

void COgramView::ZoomOnce()
{
    m_plotWnd->PlotWndZoom();
    m_zoomApplied = 1;
}

BOOL COgramView::ZoomRateChanged(double& rate)
{
    double start = 0, stop = 0;
    GetValidZoomStartStopTime(start, stop);
    rate = m_plotWnd->GetSampleDataRate();
    BOOL changed = 0;
    m_plotWnd->CompareAndSetSampleTime(start, stop, rate, changed);
    return changed;
}

void COgramView::PerformSpecialZoom()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || (m_viewType == 24 && m_currentType == CURRENT_INJECT)) {
        return;
    }
    const bool zoomed = chart->GetInt(Zoomed) != 0;
    CPlotRect current;
    m_plotWnd->GetCurrentZoomRect(current);
    const double zx1 = m_plotWnd->GetSafeZoomXMin(chart);
    const double zx2 = m_plotWnd->GetSafeZoomXMax(chart);
    if (!zoomed || !m_plotWnd->GetSpecialZoomMode()) {
        if (!zoomed || (current.GetXLeft() <= zx1 && current.GetXRight() >= zx2)) {
            ZoomOnce();
        }
        double rate = 0;
        const BOOL changed = ZoomRateChanged(rate);
        if (changed && m_plotWnd->CleanAndReAllocMem()) {
            m_plotWnd->SetSpecialZoomMode(1);
            m_plotWnd->ReCreateOgrams(rate, changed);
        }
        return;
    }
    if (m_appType == GRAPHICS_LIVE) {
        ZoomOnce();
        return;
    }
    CPlotRect range;
    m_plotWnd->GetHScrollRangeRect(range);
    range.SetXLeft(zx1);
    range.SetXRight(zx2);
    m_plotWnd->SetHScrollRangeRect(range);
    if (current.GetXLeft() <= zx1 && current.GetXRight() >= zx2) {
        ZoomOnce();
    }
    double rate = 0;
    const BOOL changed = ZoomRateChanged(rate);
    if (changed) {
        m_plotWnd->SetSpecialZoomMode(1);
        if (!m_plotWnd->CleanAndReAllocMem()) {
            return;
        }
        m_plotWnd->ReCreateOgrams(rate, changed);
        m_plotWnd->UpdateCurrentZoomRect();
    } else {
        m_plotWnd->LayerZoomPlot();
        m_zoomApplied = 1;
    }
}

void COgramView::DisplayXManualZoomScroll()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    const CPlotParameters& parameters = m_plotWnd->GetPlotParametersRef();
    const double x1 = parameters.GetAxisX1();
    const double x2 = parameters.GetAxisX2();
    double y1 = parameters.GetAxisY1();
    double y2 = parameters.GetAxisY2();
    ComputeNewMinMaxSigFig(y1, y2, 7);
    if (!parameters.GetXManualZoomScrollOn()) {
        if (m_appType == GRAPHICS_LIVE) {
            ShowLiveRange(x1, x2);
        } else {
            DisplayUnzoom(TRUE);
        }
        return;
    }
    if (chart->GetInt(Zoomed) != 0) {
        chart->StartZoom(x1, x2, y1, y2);
    }
    CPlotRect range;
    m_plotWnd->GetHScrollRangeRect(range);
    range.SetXLeft(x1);
    range.SetXRight(x2);
    m_plotWnd->SetHScrollRangeRect(range);
    PerformSpecialZoom();
}

void COgramView::ShowLiveRange(double x1, double x2)
{
    ChartHandle chart = GetPlotHWnd();
    const double scale = m_plotWnd->GetConvertToMinutes() ? 60.0 : 1.0;
    double start = x1 * scale;
    double stop = x2 * scale;
    if (m_traceData) {
        double first = 0, last = 0;
        LONG points = 0;
        CBitVector channels = m_plotWnd->GetBitVector();
        m_traceData->GetMinRunTimePoints(first, last, points, &channels, -1, m_excludeExtrapolation);
        if (start > first || !(stop > last)) {
            CPlotRect range;
            m_plotWnd->GetHScrollRangeRect(range);
            range.SetXLeft(x1);
            range.SetXRight(x2);
            m_plotWnd->SetHScrollRangeRect(range);
            m_plotWnd->SetSpecialZoomMode(1);
        } else {
            // The range covers all the data: the chart's own zoom ends and the whole run shows.
            if (IsViewZoomed()) {
                m_plotWnd->GetLayer()->DeletePlotRectList();
                chart->SendCommand(platform::chartprop::EndZoom);
                CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
                parameters.SetAxisX1(x1);
                parameters.SetAxisX2(x2);
                m_plotWnd->SetPlotParameters(parameters);
            }
            m_plotWnd->SetSpecialZoomMode(0);
            start = first;
            stop = last;
        }
    }
    double rate = m_plotWnd->GetSampleDataRate();
    BOOL changed = 1;
    m_plotWnd->CompareAndSetSampleTime(start, stop, rate, changed);
    if (m_plotWnd->CleanAndReAllocMem()) {
        m_plotWnd->ReCreateOgrams(rate, changed);
    }
}

void COgramView::OnHScroll(int code, int position)
{
    if (code < 0 || code > 7 || code == 4) {
        return;
    }
    PerformHScrolling(position);
}

void COgramView::PerformHScrolling(int position)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    const double fullMin = m_plotWnd->GetSafeXMin(chart);
    const double fullMax = m_plotWnd->GetSafeXMax(chart);
    const double width = m_plotWnd->GetSafeZoomXMax(chart) - m_plotWnd->GetSafeZoomXMin(chart);
    const double newMin = fullMin + position / static_cast<double>(kScrollRange) * (fullMax - fullMin - width);
    const double newMax = newMin + width;
    m_plotWnd->SetSafeZoomXMin(chart, newMin);
    m_plotWnd->SetSafeZoomXMax(chart, newMax);
    if (newMin < newMax) {
        CPlotRect range;
        m_plotWnd->GetHScrollRangeRect(range);
        range.SetXLeft(newMin);
        range.SetXRight(newMax);
        m_plotWnd->SetHScrollRangeRect(range);
        CPlotParameters& parameters = m_plotWnd->GetPlotParametersRef();
        parameters.SetAxisX1(newMin);
        parameters.SetAxisX2(newMax);
        CPlotRect current;
        m_plotWnd->GetCurrentZoomRect(current);
        current.SetXLeft(newMin);
        current.SetXRight(newMax);
        m_plotWnd->SetCurrentZoomRect(current);
    }
    if (m_plotWnd->GetSpecialZoomMode()) {
        m_plotWnd->LayerZoomPlot();
    } else if (m_host != nullptr) {
        m_host->InvalidateChart();
    }
}

int COgramView::ScrollPosition() const
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr || chart->GetInt(Zoomed) == 0) {
        return 0;
    }
    const double fullMin = m_plotWnd->GetSafeXMin(chart);
    const double span = m_plotWnd->GetSafeXMax(chart) - fullMin -
                        (m_plotWnd->GetSafeZoomXMax(chart) - m_plotWnd->GetSafeZoomXMin(chart));
    if (span <= 0.0) {
        return 0;
    }
    const double position = (m_plotWnd->GetSafeZoomXMin(chart) - fullMin) / span * kScrollRange;
    return static_cast<int>(std::lround(std::clamp(position, 0.0, static_cast<double>(kScrollRange))));
}

void COgramView::GetAxisValues(double& x1, double& x2, double& y1, double& y2) const
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    if (chart->GetInt(Zoomed) != 0) {
        x1 = m_plotWnd->GetSafeZoomXMin(chart);
        x2 = m_plotWnd->GetSafeZoomXMax(chart);
        y1 = m_plotWnd->GetSafeZoomYMin(chart);
        y2 = m_plotWnd->GetSafeZoomYMax(chart);
    } else {
        x1 = m_plotWnd->GetSafeXMin(chart);
        x2 = m_plotWnd->GetSafeXMax(chart);
        y1 = m_plotWnd->GetSafeYMin(chart);
        y2 = m_plotWnd->GetSafeYMax(chart);
    }
}

void COgramView::SetAxisValues(double x1, double x2, double y1, double y2)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    ComputeNewMinMaxSigFig(y1, y2, 7);
    if (chart->GetInt(Zoomed) != 0) {
        m_plotWnd->SetSafeZoomXMin(chart, x1);
        m_plotWnd->SetSafeZoomXMax(chart, x2);
        m_plotWnd->SetSafeZoomYMin(chart, y1);
        m_plotWnd->SetSafeZoomYMax(chart, y2);
    } else {
        m_plotWnd->SetSafeXMin(chart, x1);
        m_plotWnd->SetSafeXMax(chart, x2);
        m_plotWnd->SetSafeYMin(chart, y1);
        m_plotWnd->SetSafeYMax(chart, y2);
    }
}

void COgramView::DoBeginPanMode()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    double point[2] = {0, 0};
    chart->GetArray(GraphPoint, point);
    m_panAnchorX = point[0];
    m_panAnchorY = point[1];
    m_panStarted = 1;
    chart->SetArray(VerticalMarkX, &m_panAnchorX, 1);
    chart->SetArray(HorizontalMarkY, &m_panAnchorY, 1);
    chart->SetInt(MouseMode, 5);
    m_plotWnd->LayerRefresh(1);
}

void COgramView::DoPanMode()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    std::int32_t pixel[2] = {0, 0};
    chart->GetArray(CursorPosition, pixel);
    double x = 0, y = 0;
    std::int32_t axis = 0;
    chart->Convert(&axis, &pixel[0], &pixel[1], &x, &y, false, false, 0);
    if (m_panStarted) {
        if (!m_panMove) {
            MoveToPanDestination(0, 0);
            return;
        }
        ComputePanDestination(x, y);
    } else {
        m_panStarted = 1;
    }
    m_panAnchorX = x;
    m_panAnchorY = y;
}

void COgramView::ComputePanDestination(double x, double y)
{
    MoveToPanDestination(x - m_panAnchorX, y - m_panAnchorY);
}

void COgramView::MoveToPanDestination(double dx, double dy)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    GetAxisValues(x1, x2, y1, y2);
    x1 -= dx;
    x2 -= dx;
    y1 -= dy;
    y2 -= dy;
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    if (m_panMove) {
        SetAxisValues(x1, x2, y1, y2);
        m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
        if (m_host != nullptr) {
            m_host->InvalidateChart();
        }
        return;
    }
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    parameters.SetAxisX1(x1);
    parameters.SetAxisX2(x2);
    parameters.SetAxisY1(y1);
    parameters.SetAxisY2(y2);
    m_plotWnd->SetPlotParameters(parameters);
    if (chart->GetInt(Zoomed) != 0) {
        CPlotRect current;
        m_plotWnd->GetCurrentZoomRect(current);
        if (x1 < x2) {
            current.SetXLeft(x1);
            current.SetXRight(x2);
            CPlotRect range;
            m_plotWnd->GetHScrollRangeRect(range);
            range.SetXLeft(x1);
            range.SetXRight(x2);
            m_plotWnd->SetHScrollRangeRect(range);
        }
        if (y1 < y2) {
            current.SetYBottom(y1);
            current.SetYTop(y2);
        }
        m_plotWnd->SetCurrentZoomRect(current);
        if (m_plotWnd->GetSpecialZoomMode()) {
            m_plotWnd->LayerZoomPlot();
        }
    }
}

void COgramView::DoEndPanMode()
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    chart->SetArray(VerticalMarkX, static_cast<const double*>(nullptr), 0);
    chart->SetArray(HorizontalMarkY, static_cast<const double*>(nullptr), 0);
    chart->SetInt(MouseMode, 0);
    std::int32_t pixel[2] = {0, 0};
    chart->GetArray(CursorPosition, pixel);
    double x = 0, y = 0;
    std::int32_t axis = 0;
    chart->Convert(&axis, &pixel[0], &pixel[1], &x, &y, false, false, 0);
    const double dx = x - m_panAnchorX;
    const double dy = y - m_panAnchorY;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    GetAxisValues(x1, x2, y1, y2);
    m_lastPanX = x2 != x1 ? dx / (x2 - x1) : 0.0;
    m_lastPanY = y2 != y1 ? dy / (y2 - y1) : 0.0;
    MoveToPanDestination(dx, dy);
}

void COgramView::ConfigureGraphMode(int a, int b, int c, int d, int e, int f)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    chart->SetInt(AllowZooming, a);
    chart->SetInt(3205, b);
    chart->SetInt(3210, c);
    chart->SetInt(3229, d);
    chart->SetInt(3233, e);
    chart->SetInt(3234, e);
    chart->SetInt(ZoomStyle, f);
    m_plotWnd->GetLayer()->ResetPEGraphImage(chart);
    if (m_host != nullptr) {
        m_host->InvalidateChart();
    }
}

void COgramView::SetUpGraphMode()
{
    switch (m_graphMode) {
    case 1: ConfigureGraphMode(1, 1, 0, 0, 0, 0); break;
    case 2: ConfigureGraphMode(0, 1, 0, 1, 0, 0); break;
    case 3:
    case 4: ConfigureGraphMode(1, 0, 1, 0, 0, 0); break;
    case 5: ConfigureGraphMode(0, 1, 0, 0, 1, 0); break;
    case 6: ConfigureGraphMode(0, 1, 1, 0, 0, 0); break;
    default: ConfigureGraphMode(1, 0, 1, 1, 0, 3); break;
    }
    if (m_host != nullptr) {
        m_host->GraphModeChanged(m_graphMode);
    }
}

void COgramView::OnChartNotification(int code)
{
    ChartHandle chart = GetPlotHWnd();
    if (chart == nullptr) {
        return;
    }
    switch (code) {
    case MouseNotice: {
        platform::HotSpotRecord spot;
        chart->GetArray(HotSpotData, reinterpret_cast<std::uint8_t*>(&spot));
        if (m_graphMode == 0 && spot.kind == HotSpotSubset && m_host != nullptr) {
            m_host->SetToolTipText(GetSubsetToolTips(spot.data1));
        } else if (m_graphMode == 1) {
            m_panMove = 1;
            if (!m_panStarted) {
                DoBeginPanMode();
            } else {
                DoPanMode();
            }
        }
        break;
    }
    case ZoomFinished:
        if (!m_zoomApplied) {
            m_plotWnd->PlotWndZoom();
        }
        m_zoomApplied = 0;
        RecomputeYAnnotation();
        break;
    case HotSpotLeft:
        if (m_host != nullptr) {
            m_host->SetToolTipText({});
        }
        break;
    case ButtonReleased:
        if (m_graphMode == 1 && m_panStarted) {
            m_panMove = 0;
            m_panStarted = 0;
            DoEndPanMode();
        }
        break;
    default: break;
    }
}

void COgramView::AutoScaleView()
{
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    parameters.SetAutoScaleX(1);
    parameters.SetAutoScaleY(1);
    m_plotWnd->SetPlotParameters(parameters);
    if (IsViewZoomed()) {
        DisplayUnzoom(TRUE);
    } else {
        m_plotWnd->LayerScalePlot(1, 1);
    }
}

// --- pictures and printing ---

bool COgramView::PlotMetaFileData(const CBaseOgramDataArray* data, const CChannelIDList& channels, double x1,
                                  double x2, double y1, double y2)
{
    if (data == nullptr) {
        return false;
    }
    DisplaySetChannels(channels);
    if (IsEmpty(m_plotRect)) {
        m_plotRect = {0, 0, kPictureWidth, kPictureHeight};
    }
    if (!EnsureChart()) {
        return false;
    }
    CBaseOgramDataArray set(*data);
    CBitVector bits;
    m_channels->GetBitVector(bits);
    const std::vector<int> members = Members(bits);
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    if (!members.empty()) {
        CBaseOgramDataArray::DataPtr& first = set.GetInterface(members.front());
        if (first.Get() != nullptr) {
            if (m_plotTitle.empty()) {
                char title[51] = {}, subtitle[51] = {};
                first->GetTitleStrings(title, subtitle, 50);
                if (title[0] != '\0') {
                    parameters.GetPlotInfo()->SetMainTitle(title);
                }
            } else {
                parameters.GetPlotInfo()->SetMainTitle(m_plotTitle);
            }
            m_plotWnd->SetConvertToMinutes(first->IsXAxisTime());
        }
    }
    const double scale = m_plotWnd->GetConvertToMinutes() ? 60.0 : 1.0;
    parameters.SetAutoScaleX(0);
    parameters.SetManAxisX1(x1 / scale);
    parameters.SetManAxisX2(x2 / scale);
    parameters.SetAxisX1(x1 / scale);
    parameters.SetAxisX2(x2 / scale);
    for (int channel : members) {
        parameters.SetLineColor(channel, m_printColors[static_cast<std::size_t>(channel)]);
    }
    if (y2 > y1) {
        parameters.SetAutoScaleY(0);
        parameters.SetManAxisY1(y1);
        parameters.SetManAxisY2(y2);
        parameters.SetAxisY1(y1);
        parameters.SetAxisY2(y2);
    }
    m_plotWnd->SetPlotParameters(parameters);
    m_plotWnd->SetDefaultPlotParameters(parameters);
    ChartHandle chart = GetPlotHWnd();
    chart->SetInt(DeskColor, 0xFFFFFF);
    chart->SetInt(2355, 0xFFFFFF);
    DisplayData(&set, x1, x2);
    return true;
}

bool COgramView::PlotMetaFileData(double x1, double x2)
{
    if (!m_traceData) {
        return false;
    }
    if (IsEmpty(m_plotRect)) {
        m_plotRect = {0, 0, kPictureWidth, kPictureHeight};
    }
    if (GetPlotHWnd() == nullptr) {
        return false;
    }
    CPlotParameters parameters(m_plotWnd->GetPlotParametersRef());
    const double scale = m_plotWnd->GetConvertToMinutes() ? 60.0 : 1.0;
    parameters.SetAutoScaleX(0);
    parameters.SetManAxisX1(x1 / scale);
    parameters.SetManAxisX2(x2 / scale);
    parameters.SetAxisX1(x1 / scale);
    parameters.SetAxisX2(x2 / scale);
    m_plotWnd->SetPlotParameters(parameters);
    DisplayNewDataPane(x1, x2);
    return true;
}

std::unique_ptr<platform::ChartPicture> COgramView::GetPaneMetafile(const CBaseOgramDataArray* data,
                                                                    const CChannelIDList& channels, double x1,
                                                                    double x2, double y1, double y2)
{
    m_plotWnd->DeAllocMem();
    if (!PlotMetaFileData(data, channels, x1, x2, y1, y2)) {
        return nullptr;
    }
    DrawPictureMarks();
    return RecordPicture();
}

std::unique_ptr<platform::ChartPicture> COgramView::RecordPicture()
{
    if (m_plotRect.bottom < 1) {
        m_plotRect.bottom = 800;
    }
    ChartHandle chart = GetPlotHWnd();
    chart->ResetImage(m_plotRect.Width(), m_plotRect.Height());
    return std::make_unique<platform::ChartPicture>(
        platform::ChartPicture::Record(*chart, m_plotRect.Width(), m_plotRect.Height()));
}

BOOL COgramView::PrintChartInto(platform::PrintDevice& device, const platform::PrintRect& target)
{
    m_plotWnd->LayerRefresh(1);
    return platform::PrintChart(*GetPlotHWnd(), device, target) ? 1 : 0;
}

std::unique_ptr<platform::ChartPicture> COgramView::GetPaneMetafile(const CBaseOgramDataArray* data,
                                                                    const CChannelIDList& channels, double x1,
                                                                    double x2, const platform::PixelRect& rect,
                                                                    double y1, double y2)
{
    m_plotRect = IsEmpty(rect) ? platform::PixelRect{0, 0, 800, 250} : rect;
    return GetPaneMetafile(data, channels, x1, x2, y1, y2);
}

std::unique_ptr<platform::ChartPicture> COgramView::GetPaneMetafile(double x1, double x2)
{
    ChartHandle chart = GetPlotHWnd();
    if (!m_traceData || chart == nullptr || (x1 == 0.0 && x2 == 0.0) || !PlotMetaFileData(x1, x2)) {
        return nullptr;
    }
    return RecordPicture();
}

BOOL COgramView::CreatePaneDC(platform::PrintDevice& device, const platform::PrintRect& target,
                              const CBaseOgramDataArray* data, const CChannelIDList& channels, double x1, double x2)
{
    if (!PlotMetaFileData(data, channels, x1, x2, 0, 0)) {
        return 0;
    }
    DrawPictureMarks();
    return PrintChartInto(device, target);
}
