// The data side of the plot window: point buffers, trace elements, the plot paths, live update,
// scaling, the time unit and the sample rate.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sequencing/graphics/Ogram.h"
#include "sequencing/graphics/PlotWnd.h"
#include "sequencing/graphics/RangeRounding.h"
#include "system/toolbelt/sequence/BaseOgramDataArray.h"

using namespace platform::chartprop;

namespace {

constexpr LONG kRowBytes = 4800;
constexpr const char* kConstantVelocityLabel = "Constant Velocity Time (Minutes)";
constexpr int kLabelSize = 80;
constexpr int kTitleSize = 30;

} // namespace

// --- buffers ---

void CPlotWnd::UpdateChanList(int count)
{
    m_dataChannelCount = count;
    if (m_chart) {
        m_chart->SetInt(Subsets, count);
    }
}

BOOL CPlotWnd::AllocMem(int rows)
{
    if (rows == 0) {
        rows = m_dataChannelCount + m_compareSubsetCount;
    }
    if (rows <= 0) {
        return 0;
    }
    if (!m_xBuffer) {
        m_xBuffer = std::make_unique<CDynMem>(rows, kRowBytes);
    }
    if (!m_yBuffer) {
        m_yBuffer = std::make_unique<CDynMem>(rows, kRowBytes);
    }
    if (m_appType == GRAPHICS_FRAGMENT && m_compareSubsetCount >= 1 && !m_colorBuffer) {
        m_colorBuffer = std::make_unique<CDynMem>(rows, kRowBytes);
    }
    return 1;
}

void CPlotWnd::DeAllocMem()
{
    m_xBuffer.reset();
    m_yBuffer.reset();
    if (m_appType == GRAPHICS_FRAGMENT) {
        m_colorBuffer.reset();
    }
}

BOOL CPlotWnd::ResetMem()
{
    if (m_xBuffer && m_yBuffer) {
        m_xBuffer->ResetData();
        m_yBuffer->ResetData();
        m_pointCount = 0;
        return 1;
    }
    DeAllocMem();
    m_pointCount = 0;
    return AllocMem(0);
}

BOOL CPlotWnd::CleanAndReAllocMem()
{
    m_pointCount = 0;
    DeAllocMem();
    if (!AllocMem(0)) {
        return 0;
    }
    RemoveAllElements();
    if (m_chart) {
        for (std::int32_t property : {XData, YData, PointColors}) {
            m_chart->SetArray(property, static_cast<const float*>(nullptr), 0);
        }
    }
    LayerRefresh(1);
    return 1;
}

// --- trace elements ---

void CPlotWnd::RemoveAllElements()
{
    if (m_layer) {
        m_layer->RemoveAllElements();
    }
}

int CPlotWnd::GetDataSubset(int channel) const
{
    if (m_layer) {
        for (const auto& element : m_layer->Elements()) {
            if (element->GetChanNum() == channel) {
                return element->GetSubsetNum();
            }
        }
    }
    return -1;
}

int CPlotWnd::GetDataChannel(int subset) const
{
    const CLayerElement* element = m_layer ? m_layer->GetElementBySubset(subset) : nullptr;
    return element ? element->GetChanNum() : -1;
}

void CPlotWnd::SetXLabelText(const std::string& label)
{
    if (m_layer) {
        m_layer->GetPlotParameters().SetLabelX(label);
    }
    if (m_chart) {
        m_chart->SetText(XAxisLabel, label.c_str());
    }
}

BOOL CPlotWnd::AddElement(std::unique_ptr<COgram> element)
{
    char xLabel[kLabelSize] = {}, yLabel[kLabelSize] = {};
    element->GetXAxisLabel(xLabel, kLabelSize);
    element->GetYAxisLabel(yLabel, kLabelSize);
    if (m_owner != nullptr && m_owner->GetPrintPlotTitle().empty()) {
        char title[kTitleSize] = {}, subtitle[kTitleSize] = {};
        element->GetPlotTitle(title, subtitle, kTitleSize);
        const std::string main = title, sub = subtitle;
        m_owner->SetPlotTitle(main == "Sample Data" && sub.find("Filter") == std::string::npos ? sub : main);
    }
    if (!m_layer) {
        return 1;
    }
    m_layer->ElementAdd(std::move(element));
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    parameters.SetLabelX(xLabel);
    parameters.SetLabelY(yLabel);
    const int viewType = OwnerViewType();
    if (m_appType == GRAPHICS_FRAGMENT && (viewType == 2 || viewType == 5)) {
        parameters.SetLabelX(kConstantVelocityLabel);
    }
    if (m_chart) {
        m_chart->SetText(XAxisLabel, parameters.GetLabelX().c_str());
        m_chart->SetText(YAxisLabel, parameters.GetLabelY().c_str());
    }
    return 1;
}

BOOL CPlotWnd::CreateOgrams(CBaseOgramData* data, int channel, int subset, int, BOOL useAdjustRate, double rate,
                            BOOL placeholder, float migrationOffset)
{
    m_useAdjustRate = useAdjustRate;
    m_alignedMode = 0;
    m_migrationOffset = migrationOffset;
    if (data == nullptr) {
        return 0;
    }
    return AddElement(std::make_unique<COgram>(this, "ddali", data, channel, subset,
                                               GetPlotParametersRef().GetLineColor(channel), m_appType,
                                               m_excludeExtrapolation, m_convertToMinutes, useAdjustRate, rate,
                                               placeholder, migrationOffset));
}

BOOL CPlotWnd::CreateAlignedOgrams(CBaseOgramData* data, int channel, int subset, double start, double stop,
                                   double rate, int, BOOL placeholder, float migrationOffset)
{
    m_useAdjustRate = 1;
    m_alignedMode = 1;
    m_migrationOffset = migrationOffset;
    if (data == nullptr) {
        return 0;
    }
    return AddElement(std::make_unique<COgram>(this, "ddali", data, channel, subset,
                                               GetPlotParametersRef().GetLineColor(channel), start, stop, m_appType,
                                               m_excludeExtrapolation, m_convertToMinutes, 1, rate > 0.0 ? rate : 2.0,
                                               placeholder, migrationOffset));
}

BOOL CPlotWnd::UpdateAlignedOgrams(double a, double b, double, double, double rate, BOOL useAdjustRate)
{
    if (useAdjustRate) {
        m_useAdjustRate = 1;
    }
    m_alignedMode = 1;
    if (rate <= 0.0) {
        rate = 2.0;
    }
    if (m_layer) {
        for (const auto& element : m_layer->Elements()) {
            static_cast<COgram*>(element.get())->ReInitializeOgramData(a, b, rate, m_useAdjustRate);
        }
    }
    return 1;
}

void CPlotWnd::ReCreateOgrams(double rate, BOOL changed)
{
    CBaseOgramDataArray* dataSet = m_owner ? m_owner->GetIOGramDataArray() : nullptr;
    if (dataSet == nullptr) {
        return;
    }
    if (m_overlayMode == 0) {
        ReCreateStackOgrams(rate, changed);
        return;
    }
    int subset = 0;
    BOOL placeholder = m_compareSubsetCount > 0;
    const int channels = m_channels.GetNumberOfMembers();
    const bool assigned = m_owner->IsFragmentView() && channels > 4;
    double commonStart = 0.0, commonStop = 0.0;
    if (m_alignedMode) {
        LONG points = 0;
        dataSet->GetMinRunTimePoints(commonStart, commonStop, points, &m_channels, -1, m_excludeExtrapolation);
        changed = 1;
    }
    BOOL created = 0;
    for (int pass = 0; pass < 2; ++pass) {
        CBitVector walk = m_channels;
        for (int channel = walk.GetFirstSet(); channel >= 0; channel = walk.GetNextSet()) {
            CBaseOgramData* data = dataSet->GetInterface(channel).Get();
            if (data == nullptr) {
                continue;
            }
            const int viewType = OwnerViewType();
            SetConvertToMinutes(m_appType == GRAPHICS_FRAGMENT && (viewType == 2 || viewType == 5) ? 1
                                                                                                   : data->IsXAxisTime());
            const int target = assigned ? m_owner->GetAssignedSubset(channel, channels / 4) : subset;
            created = m_alignedMode ? CreateAlignedOgrams(data, channel, target, commonStart, commonStop, rate, 0,
                                                          placeholder, m_migrationOffset)
                                    : CreateOgrams(data, channel, target, 0, changed, rate, placeholder,
                                                   m_migrationOffset);
            if (!assigned) {
                ++subset;
            }
        }
        if (!(placeholder && subset + 1 < channels + m_compareSubsetCount)) {
            break;
        }
        placeholder = 0;
    }
    if (!created) {
        return;
    }
    PlotRecreated();
}

void CPlotWnd::ReCreateStackOgrams(double rate, BOOL changed)
{
    CBaseOgramDataArray* dataSet = m_owner ? m_owner->GetIOGramDataArray() : nullptr;
    if (dataSet == nullptr) {
        return;
    }
    BOOL placeholder = m_compareSubsetCount > 0;
    int k = 0;
    BOOL created = 0;
    CBitVector walk = m_channels;
    for (int channel = walk.GetFirstSet(); channel >= 0; channel = walk.GetNextSet()) {
        CBaseOgramData* data = dataSet->GetInterface(channel).Get();
        if (data == nullptr) {
            break;
        }
        SetConvertToMinutes(data->IsXAxisTime());
        CreateOgrams(data, channel, 2 * k, 0, changed, rate, placeholder, m_migrationOffset);
        created = CreateOgrams(data, channel, 2 * k + 1, 0, changed, rate, 0, m_migrationOffset);
        placeholder = 1;
        ++k;
    }
    if (!created) {
        return;
    }
    PlotRecreated();
}

void CPlotWnd::PlotRecreated()
{
    m_resend = 1;
    if (m_specialZoomMode) {
        LayerZoomPlot();
    } else if (m_appType == GRAPHICS_LIVE) {
        LayerPlot();
    } else if (m_appType == GRAPHICS_ANALYSIS) {
        PlotCurrentData();
    } else {
        PlotFragmentData();
    }
}

bool CPlotWnd::ReAllocAndRecreate(double rate, BOOL changed)
{
    if (!CleanAndReAllocMem()) {
        return false;
    }
    ReCreateOgrams(rate, changed);
    return true;
}

// --- plot paths ---

LONG CPlotWnd::LongestElementPoints() const
{
    LONG longest = 0;
    if (m_layer) {
        for (const auto& element : m_layer->Elements()) {
            longest = std::max(longest, element->TotalPoints());
        }
    }
    return longest;
}

void CPlotWnd::SendRows(int subsets, LONG first, LONG count, bool bySubset, bool colors)
{
    const std::size_t total = static_cast<std::size_t>(subsets) * static_cast<std::size_t>(count);
    std::vector<float> xs(total, 0.0f), ys(total, kNoDataValue);
    std::vector<DWORD> pointColors(colors ? total : 0, 0);
    for (int s = 0; s < subsets; ++s) {
        const CLayerElement* element = m_layer->GetElementBySubset(s);
        const float* x = element ? element->XValues() : nullptr;
        const float* y = element ? element->YValues() : nullptr;
        const DWORD* c = element ? element->PointColors() : nullptr;
        const LONG held = element ? element->TotalPoints() : 0;
        for (LONG i = 0; i < count; ++i) {
            const std::size_t at = bySubset ? static_cast<std::size_t>(s) * count + i
                                            : static_cast<std::size_t>(i) * subsets + s;
            const LONG from = first + i;
            // A row shorter than the longest keeps -9999 (no line) beyond its end.
            if (x != nullptr && y != nullptr && from < held) {
                xs[at] = x[from];
                ys[at] = y[from];
            } else if (x != nullptr && held > 0) {
                xs[at] = x[held - 1];
            }
            if (colors && c != nullptr && from < held) {
                pointColors[at] = c[from];
            }
        }
    }
    m_chart->SetArray(XData, xs.data(), static_cast<std::int32_t>(total));
    m_chart->SetArray(YData, ys.data(), static_cast<std::int32_t>(total));
    if (colors) {
        m_chart->SetArray(PointColors, pointColors.data(), static_cast<std::int32_t>(total));
    }
}

void CPlotWnd::UpdateYDataRange(int subsets)
{
    for (int s = 0; s < subsets; ++s) {
        const CLayerElement* element = m_layer->GetElementBySubset(s);
        const float* y = element ? element->YValues() : nullptr;
        for (LONG i = 0; y != nullptr && i < element->TotalPoints(); ++i) {
            if (y[i] == kNoDataValue) {
                continue;
            }
            if (y[i] < m_yDataMin) {
                m_yDataMin = y[i];
            } else if (y[i] > m_yDataMax) {
                m_yDataMax = y[i];
            }
        }
    }
}

void CPlotWnd::PlotCurrentData()
{
    const LONG n = LongestElementPoints();
    if (!m_layer || !m_chart || m_dataChannelCount * n < 1) {
        return;
    }
    m_chart->SetInt(ArraysBySubset, 1);
    m_chart->SetInt(Subsets, m_dataChannelCount);
    m_chart->SetInt(Points, n);
    SendRows(m_dataChannelCount, 0, n, true, m_appType == GRAPHICS_FRAGMENT && m_colorBuffer != nullptr);
    ScaleAndShow(m_dataChannelCount);
}

void CPlotWnd::PlotFragmentData()
{
    const LONG n = LongestElementPoints();
    const int subsets = m_dataChannelCount + m_compareSubsetCount;
    if (!m_layer || !m_chart || subsets * n < 1) {
        return;
    }
    m_chart->SetInt(ArraysBySubset, 1);
    m_chart->SetInt(Subsets, subsets);
    m_chart->SetInt(Points, n);
    SendRows(subsets, 0, n, true, m_colorBuffer != nullptr);
    if (m_compareSubsetCount > 0) {
        m_chart->SetInt(PlottingMethod, 4);
        m_chart->SetInt(ShadeMethod, 4);
        m_chart->SetInt(ShadeSubsetOrder, 0);
    }
    SetXLabelText(kConstantVelocityLabel);
    ScaleAndShow(subsets);
}

void CPlotWnd::ScaleAndShow(int subsets)
{
    if (m_printing) {
        LayerScalePlot(1, 1);
        COLORREF colors[CPlotParameters::LineCount];
        GetPlotParametersRef().GetLineColors(colors, m_dataChannelCount);
        m_chart->SetArray(SubsetColors, colors, std::min(m_dataChannelCount, CPlotParameters::LineCount));
        m_layer->ThreadSafePEInitResetImage(m_chart.get());
        return;
    }
    UpdateYDataRange(subsets);
    LayerScalePlot(1, 1);
    LayerRefresh(1);
}

void CPlotWnd::SendNewestBatch(LONG batch)
{
    const bool colors = m_appType == GRAPHICS_FRAGMENT && m_colorBuffer != nullptr;
    // The chart grows by the batch: its point count comes first, so the new points have a place.
    if (m_chart->GetInt(Points) < m_pointCount) {
        m_chart->SetInt(Points, m_pointCount);
    }
    for (LONG p = m_pointCount - batch; p < m_pointCount; ++p) {
        for (int s = 0; s < m_dataChannelCount; ++s) {
            const CLayerElement* element = m_layer->GetElementBySubset(s);
            if (element == nullptr || element->XValues() == nullptr) {
                continue;
            }
            const LONG from = element->TotalPoints() - (m_pointCount - p);
            if (from < 0) {
                continue;
            }
            m_chart->SetElementBySubsetPoint(XData, s, p, element->XValues() + from);
            m_chart->SetElementBySubsetPoint(YData, s, p, element->YValues() + from);
            if (colors && element->PointColors() != nullptr) {
                const std::int32_t color = static_cast<std::int32_t>(element->PointColors()[from]);
                m_chart->SetElementBySubsetPoint(PointColors, s, p, &color);
            }
        }
    }
}

bool CPlotWnd::SendLivePoints(LONG total, LONG batch, bool& whole)
{
    whole = false;
    if (!m_resend) {
        SendNewestBatch(batch);
        return true;
    }
    if (m_pointCount > total) {
        if (CleanAndReAllocMem()) {
            ReCreateOgrams(1.0 / m_samplingTime, 0);
        }
        return false;
    }
    m_resend = 0;
    m_chart->SetInt(ArraysBySubset, 0);
    m_chart->SetInt(Subsets, m_dataChannelCount);
    m_chart->SetInt(Points, m_pointCount);
    SendRows(m_dataChannelCount, total - m_pointCount, m_pointCount, false,
             m_appType == GRAPHICS_FRAGMENT && m_colorBuffer != nullptr);
    whole = true;
    return true;
}

void CPlotWnd::LayerPlot()
{
    if (!m_layer || !m_chart || m_layer->GetElementPtr() == nullptr) {
        return;
    }
    const LONG n = LongestElementPoints();
    if (m_dataChannelCount * n < 1) {
        return;
    }
    const LONG batch = m_layer->GetElementPtr()->LastAppendCount();
    m_pointCount += batch;
    bool whole = false;
    if (!SendLivePoints(n, batch, whole)) {
        return;
    }
    const BOOL changed = LayerScalePlot(1, 1);
    LayerRefresh(changed || whole);
}

BOOL CPlotWnd::GetStartStopDataIndex(LONG points, LONG& start, LONG& stop) const
{
    const CLayerElement* element = m_layer ? m_layer->GetElementBySubset(0) : nullptr;
    const float* x = element ? element->XValues() : nullptr;
    points = element ? std::min(points, element->TotalPoints()) : 0;
    if (x == nullptr || points < 1) {
        return 0;
    }
    bool foundStart = false, foundStop = false;
    const double left = m_scrollRangeRect.GetXLeft(), right = m_scrollRangeRect.GetXRight();
    if (x[0] >= left) {
        start = 0;
        foundStart = true;
    } else {
        for (LONG i = 0; i < points; ++i) {
            if (x[i] > left) {
                start = i;
                foundStart = true;
                break;
            }
        }
    }
    if (x[points - 1] <= right) {
        stop = points - 1;
        foundStop = true;
    } else {
        for (LONG i = 0; i < points; ++i) {
            if (x[i] > right) {
                stop = i;
                foundStop = true;
                break;
            }
        }
    }
    return foundStart && foundStop;
}

void CPlotWnd::LayerZoomPlot()
{
    const LONG n = LongestElementPoints();
    const int subsets = m_dataChannelCount + m_compareSubsetCount;
    if (!m_layer || !m_chart || subsets * n < 1) {
        return;
    }
    LONG start = 0, stop = 0;
    if (!GetStartStopDataIndex(n, start, stop) || stop < start) {
        return;
    }
    m_pointCount = stop - start + 1;
    m_chart->SetInt(ArraysBySubset, 0);
    m_chart->SetInt(Subsets, subsets);
    m_chart->SetInt(Points, m_pointCount);
    for (std::int32_t property : {XData, YData, PointColors}) {
        m_chart->SetArray(property, static_cast<const float*>(nullptr), 0);
    }
    SendRows(subsets, start, m_pointCount, false, m_appType == GRAPHICS_FRAGMENT && m_colorBuffer != nullptr);
    if (m_appType == GRAPHICS_LIVE) {
        m_resend = 0;
    }
    const int viewType = OwnerViewType();
    if (m_appType == GRAPHICS_FRAGMENT && (viewType == 2 || viewType == 5)) {
        SetXLabelText(kConstantVelocityLabel);
    }
    LayerRefresh(1);
}

void CPlotWnd::LayerUpdatePlot()
{
    if (!m_layer || !m_chart || m_layer->GetElementPtr() == nullptr) {
        return;
    }
    double from = 0.0, to = 0.0;
    LONG common = 0;
    m_layer->GetMinDataPoints(from, to, common);
    double rangeStart = 0.0, rangeStop = 0.0;
    LONG total = 0;
    bool first = true;
    for (const auto& held : m_layer->Elements()) {
        auto* element = static_cast<COgram*>(held.get());
        double start = 0.0, stop = 0.0;
        const UPDATE_IOGRAM_DATA_RES result = element->UpdateOgramData(from, to, start, stop);
        if (result == UPDATE_IOGRAM_NOTHING_NEW || result == UPDATE_IOGRAM_DATA_FAILED) {
            return;
        }
        const LONG batch = element->LastAppendCount();
        if (first) {
            rangeStart = start;
            rangeStop = stop;
            total = element->TotalPoints();
            m_pointCount += batch;
            first = false;
            continue;
        }
        rangeStart = std::min(rangeStart, start);
        rangeStop = std::max(rangeStop, stop);
        total = std::max(total, element->TotalPoints());
        const LONG firstBatch = m_layer->GetElementPtr()->LastAppendCount();
        if (batch > firstBatch) {
            m_pointCount += batch - firstBatch;
        }
    }
    if (m_dataChannelCount * m_pointCount <= 0) {
        return;
    }
    if (m_specialZoomMode) {
        LayerZoomPlot();
        return;
    }
    bool whole = false;
    if (!SendLivePoints(total, m_layer->GetElementPtr()->LastAppendCount(), whole)) {
        return;
    }
    const double unit = m_convertToMinutes ? 60.0 : 1.0;
    m_updateRect.SetXLeft(rangeStart / unit);
    m_updateRect.SetXRight(rangeStop / unit);
    const BOOL changed = LayerScalePlot(1, 1);
    if (!changed) {
        m_updateRect.SetYBottom(GetPlotParametersRef().GetAxisY1());
        m_updateRect.SetYTop(GetPlotParametersRef().GetAxisY2());
    }
    LayerRefresh(changed || whole);
}

void CPlotWnd::LayerRefresh(BOOL full)
{
    if (!m_layer) {
        return;
    }
    if (full) {
        m_layer->ElementRefresh();
    } else {
        m_layer->ElementRefreshPartial();
    }
}

// --- scaling ---

BOOL CPlotWnd::LayerScalePlot(BOOL scaleX, BOOL scaleY)
{
    if (!m_layer || !m_chart) {
        return 0;
    }
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    const bool zoomed = m_chart->GetInt(Zoomed) != 0;
    const bool live = m_appType == GRAPHICS_LIVE;
    const double unit = m_convertToMinutes ? 60.0 : 1.0;
    double x1 = parameters.GetAxisX1(), x2 = parameters.GetAxisX2();
    BOOL changed = 0;
    bool scroll = false;
    CBaseOgramDataArray* dataSet = m_owner ? m_owner->GetIOGramDataArray() : nullptr;

    if (scaleX) {
        const int autoX = parameters.GetAutoScaleX();
        if (!autoX && live) {
            if (dataSet == nullptr) {
                return 0;
            }
            m_scrollRangeRect.SetXLeft(x1);
            m_scrollRangeRect.SetXRight(x2);
            double start = x1 * unit, stop = x2 * unit;
            double dataStart = 0.0, dataStop = 0.0;
            LONG points = 0;
            dataSet->GetMinRunTimePoints(dataStart, dataStop, points, &m_channels, -1, m_excludeExtrapolation);
            if (dataStart >= start && dataStop < stop) {
                start = dataStart;
                stop = dataStop;
            }
            double rate = m_sampleDataRate;
            BOOL rateChanged = 0;
            CompareAndSetSampleTime(start, stop, rate, rateChanged);
            if (rateChanged) {
                if (!ReAllocAndRecreate(rate, rateChanged)) {
                    return 0;
                }
            } else {
                LayerZoomPlot();
            }
        } else if (!autoX) {
            parameters.SetAxisX1(x1);
            parameters.SetAxisX2(x2);
            if (zoomed && dataSet != nullptr) {
                double dataStart = 0.0, dataStop = 0.0;
                LONG points = 0;
                dataSet->GetMinRunTimePoints(dataStart, dataStop, points, &m_channels, -1, m_excludeExtrapolation);
                if (dataStop > dataStart) {
                    x1 = dataStart / unit;
                    x2 = dataStop / unit;
                } else {
                    x1 = m_xDataMin;
                    x2 = m_xDataMax;
                }
            }
            parameters.SetManAxisX1(x1);
            parameters.SetManAxisX2(x2);
            changed = 1;
        } else {
            for (const auto& element : m_layer->Elements()) {
                const double m = element->XMax();
                const bool recompute = m > x2 || !live || autoX > 1 || (x2 - m) > (m_convertToMinutes ? 5.0 : 300.0) ||
                                       (x2 - x1) > (m_convertToMinutes ? 10.0 : 600.0);
                if (!recompute) {
                    continue;
                }
                if (live) {
                    const double big = m_convertToMinutes ? 10.0 : 600.0, small = m_convertToMinutes ? 5.0 : 300.0;
                    x2 = m_convertToMinutes ? std::trunc(m / 5.0) * 5.0 + 5.0
                                            : (std::trunc(m / 60.0 / 5.0) * 5.0 + 5.0) * 60.0;
                    if (autoX <= 1) {
                        if (x2 - x1 > big) {
                            x1 = x2 - big;
                        }
                        if (x1 > x2) {
                            x1 = 0.0;
                        }
                    } else {
                        x1 = 0.0;
                    }
                    if (zoomed) {
                        x1 = autoX <= 1 && x2 >= big ? x2 - small : 0.0;
                    }
                    if (m >= (m_convertToMinutes ? 10.0 : 600.0)) {
                        scroll = true;
                    }
                    const int currentType = OwnerCurrentType();
                    if (m_owner != nullptr && (currentType == 0 || currentType == 2)) {
                        x1 = m_xDataMin;
                        x2 = m_xDataMax + m_samplingTime;
                    }
                } else {
                    x1 = element->XMin();
                    x2 = element->XMax();
                }
                parameters.SetAxisX1(x1);
                parameters.SetAxisX2(x2);
                changed = 1;
            }
        }
        if (changed) {
            if (m_chart->GetInt(Zoomed) == 0) {
                m_layer->SetSafeXMin(m_chart.get(), x1);
                m_layer->SetSafeXMax(m_chart.get(), x2);
            } else if (!live) {
                m_layer->SetSafeZoomXMin(m_chart.get(), x1);
                m_layer->SetSafeZoomXMax(m_chart.get(), x2);
            }
            if (scroll && live) {
                m_scrollRangeRect.SetXLeft(x1);
                m_scrollRangeRect.SetXRight(x2);
                double rate = m_sampleDataRate;
                BOOL rateChanged = 0;
                CompareAndSetSampleTime(x1 * unit, x2 * unit, rate, rateChanged);
                if (rateChanged) {
                    if (!CleanAndReAllocMem()) {
                        return 0;
                    }
                    m_specialZoomMode = 1;
                    ReCreateOgrams(rate, rateChanged);
                    m_specialZoomMode = 0;
                } else {
                    LayerZoomPlot();
                }
            }
        }
    }

    if (!scaleY) {
        return changed;
    }
    double y1 = parameters.GetAxisY1(), y2 = parameters.GetAxisY2();
    double low = y1, high = y2;
    if (!parameters.GetAutoScaleY()) {
        ComputeNewMinMaxSigFig(low, high);
        if (zoomed) {
            m_layer->SetSafeZoomYMin(m_chart.get(), low);
            m_layer->SetSafeZoomYMax(m_chart.get(), high);
        } else {
            m_layer->SetSafeYMin(m_chart.get(), low);
            m_layer->SetSafeYMax(m_chart.get(), high);
        }
        return changed;
    }
    if (zoomed) {
        low = m_yDataMin;
        high = m_yDataMax;
        if (low == high) {
            low -= 1.0;
            high += 1.0;
        }
        ComputeNewMinMaxSigFig(low, high);
        m_layer->SetSafeZoomYMin(m_chart.get(), low);
        m_layer->SetSafeZoomYMax(m_chart.get(), high);
    } else {
        m_chart->SetInt(ManualScaleY, 0);
        m_chart->Reinitialize();
        low = m_layer->GetSafeYMin(m_chart.get());
        high = m_layer->GetSafeYMax(m_chart.get());
        if (low >= m_yDataMin) {
            const double lowered = m_yDataMin - (high - m_yDataMin) * 2 * 0.02;
            if (!(low <= lowered)) {
                low = lowered;
                m_layer->SetSafeYMin(m_chart.get(), low);
            }
        }
        ComputeNewMinMaxSigFig(low, high);
    }
    if (low != y1 || high != y2) {
        parameters.SetAxisY1(low);
        parameters.SetAxisY2(high);
        changed = 1;
    }
    return changed;
}

// --- time unit and sample rate ---

void CPlotWnd::SetConvertToMinutes(BOOL on)
{
    if (!m_layer || (on != 0) == (m_convertToMinutes != 0)) {
        return;
    }
    CPlotParameters& parameters = m_layer->GetPlotParameters();
    const double factor = on ? 1.0 / 60.0 : 60.0;
    const double x1 = parameters.GetAxisX1() * factor, x2 = parameters.GetAxisX2() * factor;
    parameters.SetAxisX1(x1);
    parameters.SetAxisX2(x2);
    m_layer->WriteXRange(x1, x2);
    m_convertToMinutes = on;
}

void CPlotWnd::CompareAndSetSampleTime(double start, double stop, double& rate, BOOL& changed)
{
    if (OwnerViewType() == 10) {
        changed = 0;
        return;
    }
    const double entryRate = rate;
    const double limit = m_appType == GRAPHICS_LIVE ? 600.0 : 1200.0;
    const LONG factor = std::max<LONG>(1, static_cast<LONG>(((stop - start) * rate - 1.0) / limit));
    const double newRate = rate / factor;
    if (changed) {
        rate = newRate;
    }
    if (std::fabs(newRate - 1.0 / m_samplingTime) > 0.001) {
        changed = 1;
        rate = newRate;
        m_samplingTime = 1.0 / newRate;
    } else {
        changed = 0;
    }
    if (factor > 1 && rate == entryRate && rate == 1.0 / m_samplingTime) {
        changed = 1;
        rate = newRate;
        m_samplingTime = 1.0 / newRate;
    }
    if (FullGraphMode() == 1) {
        rate = entryRate;
    }
}

LONG CPlotWnd::ComputeNumberOfPoints(double start, double stop, double rate)
{
    return std::abs(static_cast<LONG>((stop - start) * rate) + 1);
}
