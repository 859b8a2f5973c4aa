#pragma once
// The plot window's one layer: the plot parameters the chart shows (applied property by
// property), the trace elements (one a subset), the zoom stack, and the chart's axis ranges
// read and written through "safe" accessors that never let a value outside +-3.4e38 through.
#include <deque>
#include <list>
#include <memory>

#include "platform/chart/ChartModel.h"
#include "sequencing/graphics/LayerElement.h"
#include "sequencing/graphics/PlotParameters.h"
#include "sequencing/graphics/PlotRect.h"

class CPlotWnd;

using ChartHandle = platform::ChartModel*;

class CPlotLayer {
public:
    explicit CPlotLayer(CPlotWnd* window = nullptr);
    CPlotLayer(const CPlotLayer&) = delete;
    CPlotLayer& operator=(const CPlotLayer&) = delete;
    virtual ~CPlotLayer();

    ChartHandle GetChart() const;

    // --- parameters ---
    void SetPlotParameters(const CPlotParameters& parameters);
    CPlotParameters& GetPlotParameters() { return m_parameters; }
    const CPlotParameters& GetPlotParameters() const { return m_parameters; }
    // Leaves record unchanged (callers rely on nothing else).
    void GetPlotInfo(CPlotInfo&) const {}
    void SetPlotInfo(const CPlotInfo& info, BOOL apply);
    void UpdateLineDetails(BOOL refresh);
    void UpdateParamToGraphicsInfo(const CPlotParameters& parameters);
    void UpdateViewTitle(int viewType);
    void PlotInfoUpdate();
    void PlotInfoSetX1(double value) { m_parameters.SetAxisX1(value); }
    void PlotInfoSetX2(double value) { m_parameters.SetAxisX2(value); }
    void PlotInfoSetY1(double value) { m_parameters.SetAxisY1(value); }
    void PlotInfoSetY2(double value) { m_parameters.SetAxisY2(value); }

    // --- safe axis access ---
    double GetSafeXMin(ChartHandle chart) const;
    double GetSafeXMax(ChartHandle chart) const;
    double GetSafeYMin(ChartHandle chart) const;
    double GetSafeYMax(ChartHandle chart) const;
    double GetSafeZoomXMin(ChartHandle chart) const;
    double GetSafeZoomXMax(ChartHandle chart) const;
    double GetSafeZoomYMin(ChartHandle chart) const;
    double GetSafeZoomYMax(ChartHandle chart) const;
    void SetSafeXMin(ChartHandle chart, double value);
    void SetSafeXMax(ChartHandle chart, double value);
    void SetSafeYMin(ChartHandle chart, double value);
    void SetSafeYMax(ChartHandle chart, double value);
    void SetSafeZoomXMin(ChartHandle chart, double value);
    void SetSafeZoomXMax(ChartHandle chart, double value);
    void SetSafeZoomYMin(ChartHandle chart, double value);
    void SetSafeZoomYMax(ChartHandle chart, double value);
    static bool IsWithinDoubleTypeRange(double value);
    // Writes x1..x2 through the zoom setters while the chart is zoomed, else the full-range ones.
    void WriteXRange(double x1, double x2);
    void WriteYRange(double y1, double y2);

    // --- elements ---
    // Replaces the element of the same subset number in its place, or appends.
    void ElementAdd(std::unique_ptr<CLayerElement> element);
    void ElementDelete(CLayerElement* element);
    void RemoveAllElements() { m_elements.clear(); }
    CLayerElement* GetElementPtr() const { return m_elements.empty() ? nullptr : m_elements.front().get(); }
    CLayerElement* GetElementBySubset(int subset) const;
    const std::list<std::unique_ptr<CLayerElement>>& Elements() const { return m_elements; }
    // The range every element holds (largest start, smallest stop and count) or the one that
    // covers them all; zeros without elements.
    void GetMinDataPoints(double& start, double& stop, LONG& points) const { CombineDataPoints(true, start, stop, points); }
    void GetMaxDataPoints(double& start, double& stop, LONG& points) const { CombineDataPoints(false, start, stop, points); }

    // --- refresh ---
    void ElementRefresh();
    void ElementImageRefresh() { ElementRefresh(); }
    void ElementRefreshPartial();
    void ResetPEGraphImage(ChartHandle chart);
    void ThreadSafePEInitResetImage(ChartHandle chart);
    // Painting is synchronous: the chart answers "not drawing" at once. 0 for a null chart.
    int WaitForSafeToPaint(ChartHandle chart) const;

    // --- zoom stack (newest first) ---
    // A null rectangle is ignored.
    void PlotZoom(std::unique_ptr<CPlotRect> rect);
    // Steps back one level; true when the full range is back.
    BOOL PlotUnZoom(double& rate);
    void DeletePlotRectList();
    BOOL IsPlotLayerZoomed() const { return !m_zoomStack.empty(); }
    const std::deque<std::unique_ptr<CPlotRect>>& ZoomStack() const { return m_zoomStack; }

    // --- switches ---
    BOOL IsDyeOn(int dye) const { return m_dyeOn[dye]; }
    void SetDyeOn(int dye, BOOL on) { m_dyeOn[dye] = on; }
    BOOL IsDye1On() const { return m_dyeOn[0]; }
    BOOL IsDye2On() const { return m_dyeOn[1]; }
    BOOL IsDye3On() const { return m_dyeOn[2]; }
    BOOL IsDye4On() const { return m_dyeOn[3]; }
    BOOL IsCurrOn(int capillary) const { return m_currentOn[capillary]; }
    void SetCurrOn(int capillary, BOOL on) { m_currentOn[capillary] = on; }
    BOOL IsTotalCurrOn() const { return m_totalCurrentOn; }
    void SetTotalCurrOn(BOOL on) { m_totalCurrentOn = on; }
    BOOL IsCapOpen(int capillary) const { return m_capillaryOn[capillary]; }
    void SetCapOn(int capillary, BOOL on) { m_capillaryOn[capillary] = on; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL on) { m_printing = on; }

private:
    struct SafeAxis;
    void CombineDataPoints(bool shared, double& start, double& stop, LONG& points) const;
    double GetSafe(ChartHandle chart, const SafeAxis& axis) const;
    void SetSafe(ChartHandle chart, const SafeAxis& axis, double value);

    CPlotWnd* m_window;
    CPlotParameters m_parameters;
    std::list<std::unique_ptr<CLayerElement>> m_elements;
    std::deque<std::unique_ptr<CPlotRect>> m_zoomStack;
    BOOL m_dyeOn[4] = {1, 1, 1, 1};
    BOOL m_currentOn[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    BOOL m_totalCurrentOn = 0;
    BOOL m_capillaryOn[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    BOOL m_printing = 0;
};
