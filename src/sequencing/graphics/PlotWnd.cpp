#include "sequencing/graphics/PlotWnd.h"

#include <mutex>

#include "platform/base/Format.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"

using namespace platform::chartprop;

namespace {

constexpr UINT kTaskModalQuestion = 0x00002000 | 0x00000020; // MB_TASKMODAL | MB_ICONQUESTION

CPlotWnd::ChartFactory& Factory()
{
    static CPlotWnd::ChartFactory factory;
    return factory;
}

// Property numbers of the fixed look that the chart keeps for its callers.
void WriteFixedLook(platform::ChartModel& chart, const CPlotParameters& defaults, int dataChannels, bool printing,
                    bool live)
{
    chart.SetInt(Subsets, dataChannels);
    chart.SetInt(2155, 1);
    chart.SetInt(3252, 100000);
    const std::int32_t minusOne = -1;
    chart.SetArray(2624, &minusOne, 1);
    chart.SetInt(2425, 2);
    chart.SetInt(3251, 100000);
    chart.SetInt(DeskColor, 0xC0C0C0);
    chart.SetInt(2250, 0xC0C0C0);
    chart.SetInt(DeskTextColor, 0);
    chart.SetInt(GraphBackColor, 0xFFFFFF);
    chart.SetInt(GraphForeColor, 0);
    chart.SetInt(2230, 0);
    chart.SetInt(DeskHighlightColor, 0xC0C0C0);
    chart.SetInt(XLabelColor, 0);
    chart.SetInt(YLabelColor, 0);
    COLORREF colors[8];
    defaults.GetLineColors(colors, 8);
    chart.SetArray(SubsetColors, colors, 8);
    std::int32_t lineTypes[8];
    std::fill(std::begin(lineTypes), std::end(lineTypes), printing ? 6 : 0);
    chart.SetArray(LineTypes, lineTypes, 8);
    const std::int32_t pointTypes[8] = {73, 73, 73, 73, 73, 73, 73, 73};
    chart.SetArray(PointTypes, pointTypes, 8);
    const std::int32_t zeros[4] = {};
    chart.SetArray(LineTypes, zeros, 4);
    chart.SetInt(3269, 0);
    chart.SetText(TitleFont, "Arial");
    chart.SetText(LabelFont, "Arial");
    chart.SetInt(2530, 1);
    chart.SetDouble(2634, static_cast<double>(0.83f));
    const std::pair<std::int32_t, std::int32_t> integers[] = {
        {3022, 1}, {3648, 1}, {2180, 0}, {ZoomStyle, 3}, {2623, 1}, {2165, 0}, {AllowZooming, 1}, {3210, 1},
        {3229, 1}, {3205, 1}, {GridLines, 1}, {TickCountX, 1}, {3232, 1}, {3233, 1}, {3234, 1}, {3642, 3},
        {2170, 0}, {2638, 0}, {2175, 0}, {3260, 0}, {3652, 1}, {3290, 1}, {3223, 1}, {2621, 1}, {3110, 0},
        {PlottingMethod, 0}, {2620, 3}, {2622, 1}, {MouseMode, 0}, {2632, 0}, {2240, 0}, {3415, 1}, {3100, 3},
        {3610, 1}, {3045, 1}};
    for (const auto& [property, value] : integers) {
        chart.SetInt(property, value);
    }
    const double noData = -9999.0;
    chart.SetArray(3656, &noData, 1);
    chart.SetArray(3268, &noData, 1);
    chart.SetInt(3057, 0);
    chart.SetDouble(2635, static_cast<double>(live ? 0.51f : 1.2f));
}

} // namespace

int CPlotWnd::FullGraphMode()
{
    static std::once_flag once;
    static int mode = 0;
    std::call_once(once, [] {
        CSystemManager system;
        mode = static_cast<int>(system.GetVAZSystemProfileInt("VAZGraph", "FullGraphMode", 0));
    });
    return mode;
}

void CPlotWnd::SetChartFactory(ChartFactory factory) { Factory() = std::move(factory); }

CPlotWnd::CPlotWnd(CPlotOwnerView* owner)
    : m_owner(owner), m_defaultParameters(std::make_unique<CPlotParameters>())
{
    if (owner != nullptr) {
        m_appType = owner->IsLiveUpdateApp();
        m_excludeExtrapolation = owner->GetExcludeExtrapolation();
    }
    FullGraphMode();
}

CPlotWnd::~CPlotWnd() = default;

ChartHandle CPlotWnd::CreatePlotWindow(void* parent, const platform::PixelRect* rect, const char* name, int id)
{
    m_name = name != nullptr && *name != '\0' ? std::string(name) : platform::Format("w%ld", id);
    m_parent = parent;
    m_controlId += id;
    platform::PixelRect area = rect != nullptr ? *rect : platform::PixelRect{};
    if (area.Width() <= 0 || area.Height() <= 0) {
        area = {0, 0, 800, 500};
    }
    m_chart = Factory() ? Factory()() : std::make_unique<platform::ChartModel>();
    if (!m_chart) {
        platform::CurrentPrompter().MessageBox("Chart window could not be created", "", kTaskModalQuestion);
        return nullptr;
    }
    m_chart->SetWindowSize(area.Width(), area.Height());
    m_alignedMode = 0;
    LayerAdd();
    return m_chart.get();
}

void CPlotWnd::DeletePlotWindow()
{
    if (m_chart) {
        m_chart.reset();
        m_controlId -= 1;
    }
}

CPlotLayer* CPlotWnd::LayerAdd()
{
    if (!m_layer) {
        m_layer = std::make_unique<CPlotLayer>(this);
        m_layer->SetPlotParameters(*m_defaultParameters);
        m_layer->SetPrinting(m_printing);
    }
    if (!m_chart) {
        return m_layer.get();
    }
    WriteFixedLook(*m_chart, *m_defaultParameters, m_dataChannelCount, m_printing, m_appType == GRAPHICS_LIVE);
    if (m_owner != nullptr && m_owner->IsViewAllowPEGraphKeyControl()) {
        for (std::int32_t property : {2180, 2170, 2165, 2638, 3260}) {
            m_chart->SetInt(property, 1);
        }
    }
    SetConvertToMinutes(1);
    m_layer->PlotInfoUpdate();
    m_layer->UpdateViewTitle(OwnerViewType());
    const float zero = 0.0f;
    for (std::int32_t property : {XData, YData}) {
        for (std::int32_t i = 0; i < 4; ++i) {
            m_chart->SetElement(property, i, &zero);
        }
    }
    m_layer->ElementRefresh();
    return m_layer.get();
}

void CPlotWnd::LayerClear()
{
    m_xBuffer.reset();
    m_yBuffer.reset();
    if (m_appType == GRAPHICS_FRAGMENT) {
        m_colorBuffer.reset();
    }
    m_resend = 1;
    m_pointCount = 0;
    m_samplingTime = 0.5;
    m_yDataMin = 999999.0;
    m_yDataMax = 0.0;
    if (!m_chart || !m_layer) {
        return;
    }
    for (std::int32_t property : {XData, YData, PointColors}) {
        m_chart->SetArray(property, static_cast<const float*>(nullptr), 0);
    }
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    parameters.SetLabelX("Time (Minutes)");
    parameters.SetLabelY("Activity (cnts)");
    m_chart->SetText(XAxisLabel, "Time (Minutes)");
    m_chart->SetText(YAxisLabel, "Activity (cnts)");
    m_chart->SendCommand(EndZoom);
    m_layer->DeletePlotRectList();
    m_zoomPushedLast = nullptr;
    if (parameters.GetAutoScaleX()) {
        parameters.SetAxisX1(0.0);
        parameters.SetAxisX2(5.0);
        m_layer->SetSafeXMin(m_chart.get(), 0.0);
        m_layer->SetSafeXMax(m_chart.get(), 5.0);
    }
    m_layer->RemoveAllElements();
    m_layer->ElementRefresh();
}

void CPlotWnd::Repaint(const platform::PixelRect* rect)
{
    if (m_repaint) {
        m_repaint(rect);
    }
}

void CPlotWnd::SetPlotParameters(const CPlotParameters& parameters)
{
    if (m_layer) {
        m_layer->SetPlotParameters(parameters);
    }
}

CPlotParameters& CPlotWnd::GetPlotParametersRef()
{
    return m_layer ? m_layer->GetPlotParameters() : *m_defaultParameters;
}

const CPlotParameters& CPlotWnd::GetPlotParametersRef() const
{
    return m_layer ? m_layer->GetPlotParameters() : *m_defaultParameters;
}

void CPlotWnd::SetDefaultPlotParameters(const CPlotParameters& parameters)
{
    if (!m_defaultParameters) {
        m_defaultParameters = std::make_unique<CPlotParameters>();
    }
    *m_defaultParameters = parameters;
}

void CPlotWnd::SetPrinting(BOOL on)
{
    m_printing = on;
    if (m_layer) {
        m_layer->SetPrinting(on);
    }
}

#define VAZ_SAFE_FORWARD(Name, fallback)                                                                         \
    double CPlotWnd::GetSafe##Name(ChartHandle chart) const                                                      \
    {                                                                                                            \
        return m_layer ? m_layer->GetSafe##Name(chart) : (fallback);                                             \
    }                                                                                                            \
    void CPlotWnd::SetSafe##Name(ChartHandle chart, double value)                                                \
    {                                                                                                            \
        if (m_layer) {                                                                                           \
            m_layer->SetSafe##Name(chart, value);                                                                \
        }                                                                                                        \
    }
VAZ_SAFE_FORWARD(XMin, 0.0)
VAZ_SAFE_FORWARD(XMax, 300.0)
VAZ_SAFE_FORWARD(YMin, -1.0)
VAZ_SAFE_FORWARD(YMax, 1.0)
VAZ_SAFE_FORWARD(ZoomXMin, 0.0)
VAZ_SAFE_FORWARD(ZoomXMax, 300.0)
VAZ_SAFE_FORWARD(ZoomYMin, -1.0)
VAZ_SAFE_FORWARD(ZoomYMax, 1.0)
#undef VAZ_SAFE_FORWARD
