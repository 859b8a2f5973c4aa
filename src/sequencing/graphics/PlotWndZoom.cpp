// The plot window's zoom stack, scroll range, annotation positions, shaded and highlighted peaks.
#include <algorithm>
#include <vector>

#include "sequencing/graphics/PlotWnd.h"
#include "system/toolbelt/sequence/BaseOgramDataArray.h"

using namespace platform::chartprop;

namespace {

constexpr COLORREF kAddPeakColor = 0xFF00FF;

} // namespace

void CPlotWnd::GetPlotAxisRect(double& xMin, double& xMax, double& yMin, double& yMax) const
{
    xMin = GetSafeXMin(m_chart.get());
    xMax = GetSafeXMax(m_chart.get());
    yMin = GetSafeYMin(m_chart.get());
    yMax = GetSafeYMax(m_chart.get());
}

void CPlotWnd::GetPlotZoomRect(double& xMin, double& xMax, double& yMin, double& yMax) const
{
    xMin = GetSafeZoomXMin(m_chart.get());
    xMax = GetSafeZoomXMax(m_chart.get());
    yMin = GetSafeZoomYMin(m_chart.get());
    yMax = GetSafeZoomYMax(m_chart.get());
}

void CPlotWnd::UpdateCurrentZoomRect()
{
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    GetPlotZoomRect(xMin, xMax, yMin, yMax);
    m_currentZoomRect = CPlotRect(xMin, xMax, yMin, yMax);
    if (m_layer) {
        CPlotParameters parameters = m_layer->GetPlotParameters();
        parameters.SetAxisX1(xMin);
        parameters.SetAxisX2(xMax);
        parameters.SetAxisY1(yMin);
        parameters.SetAxisY2(yMax);
        SetPlotParms(parameters);
    }
    m_scrollRangeRect = m_currentZoomRect;
}

void CPlotWnd::PlotWndZoom()
{
    if (!m_layer) {
        return;
    }
    std::unique_ptr<CPlotRect> pushed;
    if (!m_layer->IsPlotLayerZoomed()) {
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        GetPlotAxisRect(xMin, xMax, yMin, yMax);
        pushed = std::make_unique<CPlotRect>(xMin, xMax, yMin, yMax);
    } else {
        pushed = std::make_unique<CPlotRect>(m_currentZoomRect);
    }
    pushed->RectUsedSpecialZoom(m_specialZoomMode);
    pushed->SetZoomSampleRate(1.0 / m_samplingTime);
    m_zoomPushedLast = pushed.get();
    m_layer->PlotZoom(std::move(pushed));
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    if (m_appType != GRAPHICS_LIVE) {
        parameters.SetAutoScaleX(0);
    }
    parameters.SetAutoScaleY(0);
    UpdateCurrentZoomRect();
}

void CPlotWnd::PrepareUnzoomRange(double dataMin, double dataMax, double& rate, BOOL& changed)
{
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    if (m_appType == GRAPHICS_LIVE) {
        if (parameters.GetAutoScaleX()) {
            m_specialZoomMode = 0;
        }
    } else {
        parameters.SetAutoScaleX(1);
    }
    parameters.SetAutoScaleY(1);
    const double unit = m_convertToMinutes ? 60.0 : 1.0;
    double x1 = parameters.GetAxisX1() * unit, x2 = parameters.GetAxisX2() * unit;
    if (x1 <= dataMin && x2 >= dataMax) {
        if (dataMin >= dataMax) {
            x1 = m_xDataMin * unit;
            x2 = m_xDataMax * unit;
        } else {
            x1 = dataMin;
            x2 = dataMax;
        }
    }
    changed = 0;
    CompareAndSetSampleTime(x1, x2, rate, changed);
}

void CPlotWnd::ApplyChartRangeToParameters()
{
    m_chart->SetInt(ManualScaleX, 0);
    m_chart->SetInt(ManualScaleY, 0);
    m_chart->Reinitialize();
    const platform::ChartRange range = m_chart->VisibleRange();
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    parameters.SetAxisX1(range.xMin);
    parameters.SetAxisX2(range.xMax);
    parameters.SetAxisY1(range.yMin);
    parameters.SetAxisY2(range.yMax);
    LayerRefresh(1);
}

void CPlotWnd::PlotWndUnzoom(BOOL all)
{
    if (!m_layer) {
        return;
    }
    double rate = m_sampleDataRate;
    double dataMin = 0.0, dataMax = 0.0;
    LONG points = 0;
    if (CBaseOgramDataArray* dataSet = m_owner ? m_owner->GetIOGramDataArray() : nullptr) {
        dataSet->GetMinRunTimePoints(dataMin, dataMax, points, nullptr, -1, m_excludeExtrapolation);
    }
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    // The two outcomes of a return to the full range.
    auto backToFullRange = [&]() -> bool {
        BOOL changed = 0;
        PrepareUnzoomRange(dataMin, dataMax, rate, changed);
        if (!changed) {
            m_scrollRangeRect.SetXLeft(GetSafeXMin(m_chart.get()));
            m_scrollRangeRect.SetXRight(GetSafeXMax(m_chart.get()));
            LayerZoomPlot();
            return true;
        }
        if (!CleanAndReAllocMem()) {
            return false;
        }
        if (m_appType == GRAPHICS_LIVE) {
            if (m_sampleDataRate != rate) {
                m_specialZoomMode = 0;
            } else {
                m_scrollRangeRect.SetXLeft(parameters.GetAxisX1());
                m_scrollRangeRect.SetXRight(parameters.GetAxisX2());
                m_specialZoomMode = 1;
            }
        } else {
            m_specialZoomMode = 0;
        }
        ReCreateOgrams(rate, changed);
        return true;
    };

    if (all) {
        if (m_chart) {
            m_chart->SendCommand(EndZoom);
        }
        m_layer->DeletePlotRectList();
        m_zoomPushedLast = nullptr;
        parameters.SetXManualZoomScrollOn(0);
        backToFullRange();
        return;
    }
    double levelRate = 0.0;
    if (m_layer->PlotUnZoom(levelRate)) {
        m_zoomPushedLast = nullptr;
        if (!backToFullRange()) {
            return;
        }
        if (OwnerViewType() == 10 && m_chart) {
            ApplyChartRangeToParameters();
        }
        return;
    }
    m_zoomPushedLast = m_layer->ZoomStack().empty() ? nullptr : m_layer->ZoomStack().front().get();
    if (1.0 / m_samplingTime == levelRate) {
        UpdateCurrentZoomRect();
        LayerZoomPlot();
    } else if (CleanAndReAllocMem()) {
        UpdateCurrentZoomRect();
        m_specialZoomMode = 1;
        ReCreateOgrams(levelRate, 1);
    }
}

// --- annotations ---

void CPlotWnd::ShownYRange(double& yMin, double& yMax) const
{
    const bool zoomed = m_chart && m_chart->GetInt(Zoomed) != 0;
    yMin = zoomed ? GetSafeZoomYMin(m_chart.get()) : GetSafeYMin(m_chart.get());
    yMax = zoomed ? GetSafeZoomYMax(m_chart.get()) : GetSafeYMax(m_chart.get());
}

double CPlotWnd::CalcYAnnotationLoc() const
{
    double yMin = 0, yMax = 0;
    ShownYRange(yMin, yMax);
    const double d = (yMax - yMin) * 0.02;
    return m_yAnnotationTop ? yMax - 4 * d : yMin + d;
}

double CPlotWnd::CalcOffsetToShowBothAnnot() const
{
    double yMin = 0, yMax = 0;
    ShownYRange(yMin, yMax);
    return (yMax - yMin) * 0.06;
}

void CPlotWnd::CalcYPlotRange(double& y1, double& y2, double& y3, double& y4) const
{
    double yMin = 0, yMax = 0;
    ShownYRange(yMin, yMax);
    const double d = (yMax - yMin) * 0.02;
    y1 = yMax - d;
    y2 = yMax - 1.5 * d;
    y3 = yMax - 2 * d;
    y4 = yMax - 2.5 * d;
}

void CPlotWnd::ShowAverageLabel(BOOL on)
{
    m_yLabelSuffix = on ? " - Averaged" : "";
    if (m_chart) {
        m_chart->SetText(YAxisLabel, (GetPlotParametersRef().GetLabelY() + m_yLabelSuffix).c_str());
    }
}

void CPlotWnd::ChannelSubsets(int channel, int subsets, int& shade, int& trace) const
{
    if (m_overlayMode == 1) {
        shade = channel;
        trace = channel + subsets / 2;
    } else {
        shade = 2 * channel;
        trace = 2 * channel + 1;
    }
}

void CPlotWnd::ResetShadePeak()
{
    if (!m_chart) {
        return;
    }
    const int subsets = m_chart->GetInt(Subsets), points = m_chart->GetInt(Points);
    std::vector<float> ys(static_cast<std::size_t>(std::max(m_chart->ArrayCount(YData), 0)));
    m_chart->GetArray(YData, ys.data());
    for (int channel = 0; channel < subsets / 2; ++channel) {
        int shade = 0, trace = 0;
        ChannelSubsets(channel, subsets, shade, trace);
        for (int p = 0; p < points; ++p) {
            const auto at = static_cast<std::size_t>(m_chart->SubsetPointIndex(shade, p));
            if (at < ys.size()) {
                ys[at] = kNoDataValue;
            }
        }
    }
    m_chart->SetArray(YData, ys.data(), static_cast<std::int32_t>(ys.size()));
}

void CPlotWnd::ShowShadedPeak(double x1, double x2, int channel, BOOL keep)
{
    if (!m_chart) {
        return;
    }
    const int subsets = m_chart->GetInt(Subsets), points = m_chart->GetInt(Points);
    std::vector<float> xs(static_cast<std::size_t>(std::max(m_chart->ArrayCount(XData), 0)));
    std::vector<float> ys(static_cast<std::size_t>(std::max(m_chart->ArrayCount(YData), 0)));
    m_chart->GetArray(XData, xs.data());
    m_chart->GetArray(YData, ys.data());
    int shade = 0, trace = 0;
    ChannelSubsets(channel, subsets, shade, trace);
    for (int p = 0; p < points; ++p) {
        const auto from = static_cast<std::size_t>(m_chart->SubsetPointIndex(trace, p));
        const auto to = static_cast<std::size_t>(m_chart->SubsetPointIndex(shade, p));
        if (from >= xs.size() || from >= ys.size() || to >= ys.size()) {
            continue;
        }
        if (x1 <= xs[from] && xs[from] <= x2) {
            ys[to] = keep ? ys[from] : kNoDataValue;
        }
    }
    m_chart->SetArray(YData, ys.data(), static_cast<std::int32_t>(ys.size()));
}

void CPlotWnd::ShowAddPeak(double x1, double x2, int channel)
{
    if (!m_chart || !m_colorBuffer) {
        return;
    }
    const int subsets = m_chart->GetInt(Subsets), points = m_chart->GetInt(Points);
    std::vector<float> xs(static_cast<std::size_t>(std::max(m_chart->ArrayCount(XData), 0)));
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(std::max(m_chart->ArrayCount(PointColors), 0)));
    m_chart->GetArray(XData, xs.data());
    m_chart->GetArray(PointColors, colors.data());
    int shade = 0, trace = 0;
    ChannelSubsets(channel, subsets, shade, trace);
    // Only the channel's own trace points are marked, never a neighbouring subset's.
    for (int p = 0; p < points; ++p) {
        const auto at = static_cast<std::size_t>(m_chart->SubsetPointIndex(trace, p));
        if (at < xs.size() && at < colors.size() && xs[at] > x1 && xs[at] <= x2) {
            colors[at] = kAddPeakColor;
        }
    }
    m_chart->SetArray(PointColors, colors.data(), static_cast<std::int32_t>(colors.size()));
}

void CPlotWnd::ResetHighLitePeak()
{
    if (!m_chart || !m_colorBuffer) {
        return;
    }
    if (m_chart->GetInt(ArraysBySubset) != 0) {
        const auto count = m_colorBuffer->GetTotalUsage() / 4;
        m_chart->SetArray(PointColors, reinterpret_cast<const std::uint32_t*>(m_colorBuffer->GetStrPtr()), count);
        return;
    }
    const int subsets = m_chart->GetInt(Subsets), points = m_chart->GetInt(Points);
    std::vector<std::uint32_t> subsetColors(static_cast<std::size_t>(std::max(subsets, 0)), 0);
    std::vector<std::uint32_t> all(static_cast<std::size_t>(m_chart->ArrayCount(SubsetColors)));
    m_chart->GetArray(SubsetColors, all.data());
    std::copy_n(all.begin(), std::min(all.size(), subsetColors.size()), subsetColors.begin());
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(std::max(subsets * points, 0)));
    for (int p = 0; p < points; ++p) {
        for (int s = 0; s < subsets; ++s) {
            colors[static_cast<std::size_t>(p) * subsets + s] = subsetColors[static_cast<std::size_t>(s)];
        }
    }
    m_chart->SetArray(PointColors, colors.data(), static_cast<std::int32_t>(colors.size()));
}

void CPlotWnd::UpdateHiteLiteDataColor(int dataKind, COLORREF color)
{
    if (!m_colorBuffer) {
        return;
    }
    const int channel = dataKind == 7 ? 1 : dataKind == 8 ? 2 : dataKind == 9 ? 3 : 0;
    const int subsets = m_dataChannelCount + m_compareSubsetCount;
    if (subsets <= 0) {
        return;
    }
    int shade = 0, trace = 0;
    ChannelSubsets(channel, subsets, shade, trace);
    const LONG points = m_colorBuffer->GetTotalUsage() / 4 / subsets;
    DWORD* block = reinterpret_cast<DWORD*>(m_colorBuffer->GetStrPtr());
    for (int subset : {shade, trace}) {
        if (subset >= subsets) {
            continue;
        }
        DWORD* row = block + static_cast<std::size_t>(subset) * points;
        std::fill(row, row + points, color);
    }
}
