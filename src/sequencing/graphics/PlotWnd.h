#pragma once
// The plot window behind every trace pane: it owns the chart (a ChartModel that a host widget
// shows), holds the points of every trace in its own buffers, hands them to the chart, scales
// the axes, switches the time axis between seconds and minutes, lowers the sample rate of long
// live plots, keeps the zoom stack and places annotations. Headless: every path works on the
// chart model, and a host repaints when the refresh callback tells it to.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/chart/ChartModel.h"
#include "sequencing/graphics/DynMem.h"
#include "sequencing/graphics/GraphicsTypes.h"
#include "sequencing/graphics/Plotlayr.h"
#include "sequencing/graphics/PlotOwnerView.h"
#include "sequencing/graphics/PlotParameters.h"
#include "sequencing/graphics/PlotRect.h"
#include "system/toolbelt/tools/BitVector.h"

class CBaseOgramData;
class COgram;

class CPlotWnd {
public:
    // Makes the chart of a new plot window; null is a failed creation.
    using ChartFactory = std::function<std::unique_ptr<platform::ChartModel>()>;
    // Told to repaint the whole chart (null) or one pixel rectangle.
    using RepaintSink = std::function<void(const platform::PixelRect* rect)>;

    explicit CPlotWnd(CPlotOwnerView* owner = nullptr);
    CPlotWnd(const CPlotWnd&) = delete;
    CPlotWnd& operator=(const CPlotWnd&) = delete;
    virtual ~CPlotWnd();

    // Every later window's charts come from factory (null: plain models).
    static void SetChartFactory(ChartFactory factory);
    // "FullGraphMode" of section "VAZGraph", read once a process through the system manager.
    static int FullGraphMode();

    // --- chart (16.103) ---
    // rect may be null or empty (800 x 500); an empty name becomes "w<id>". Null on failure,
    // after the message "Chart window could not be created".
    ChartHandle CreatePlotWindow(void* parent, const platform::PixelRect* rect, const char* name, int id);
    void DeletePlotWindow();
    ChartHandle GetChart() const { return m_chart.get(); }
    CPlotLayer* LayerAdd();
    void LayerClear();
    CPlotLayer* GetLayer() const { return m_layer.get(); }
    void SetRepaintSink(RepaintSink sink) { m_repaint = std::move(sink); }
    // Called by the layer's refreshes.
    void Repaint(const platform::PixelRect* rect);

    void SetPlotParameters(const CPlotParameters& parameters);
    void SetPlotParms(const CPlotParameters& parameters) { SetPlotParameters(parameters); }
    void GetPlotParameters(CPlotParameters& parameters) const { parameters = GetPlotParametersRef(); }
    void GetPlotParms(CPlotParameters& parameters) const { GetPlotParameters(parameters); }
    CPlotParameters& GetPlotParametersRef();
    const CPlotParameters& GetPlotParametersRef() const;
    void SetDefaultPlotParameters(const CPlotParameters& parameters);
    void SetDefaultPlotParms(const CPlotParameters& parameters) { SetDefaultPlotParameters(parameters); }
    void GetDefaultPlotParameters(CPlotParameters& parameters) const { parameters = *m_defaultParameters; }
    void GetDefaultPlotParms(CPlotParameters& parameters) const { GetDefaultPlotParameters(parameters); }
    void SetLineColor(int index, COLORREF color) { GetPlotParametersRef().SetLineColor(index, color); }
    COLORREF GetLineColor(int index) const { return GetPlotParametersRef().GetLineColor(index); }
    void SetLineColors(const COLORREF* colors, int count) { GetPlotParametersRef().SetLineColors(colors, count); }
    COLORREF* GetLineColors(COLORREF* buffer, int count) const
    {
        return GetPlotParametersRef().GetLineColors(buffer, count);
    }

    // Safe axis access through the layer; without a layer the defaults (0, 300, -1, 1).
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

    // --- plain accessors ---
    void* GetParentHWnd() const { return m_parent; }
    const std::string& GetPltWndName() const { return m_name; }
    int GetControlId() const { return m_controlId; }
    GraphicsAppType GetAppType() const { return m_appType; }
    // The owner view hands its settings again when they change after the window was made.
    void SetAppType(GraphicsAppType type) { m_appType = type; }
    void SetExcludeExtrapolation(BOOL on) { m_excludeExtrapolation = on; }
    CPlotOwnerView* GetOwnerView() const { return m_owner; }
    int OwnerViewType() const { return m_owner ? m_owner->GetViewType() : -1; }
    int OwnerCurrentType() const { return m_owner ? m_owner->GetCurrentType() : 0; }
    void SetSpecialZoomMode(BOOL on) { m_specialZoomMode = on; }
    BOOL GetSpecialZoomMode() const { return m_specialZoomMode; }
    void SetRTSamplingTime(double seconds) { m_samplingTime = seconds; }
    double GetRTSamplingTime() const { return m_samplingTime; }
    void SetSampleDataRate(double rate) { m_sampleDataRate = rate; }
    double GetSampleDataRate() const { return m_sampleDataRate; }
    void SetUseAdjustRate(BOOL on) { m_useAdjustRate = on; }
    BOOL GetUseAdjustRate() const { return m_useAdjustRate; }
    void SetOverlayMode(int mode) { m_overlayMode = mode; }
    int GetOverlayMode() const { return m_overlayMode; }
    void SetMaxAllocSize(LONG size) { m_maxAllocSize = size; }
    LONG GetMaxAllocSize() const { return m_maxAllocSize; }
    void SetXOgramMin(double value) { m_xDataMin = value; }
    double GetXOgramMin() const { return m_xDataMin; }
    void SetXOgramMax(double value) { m_xDataMax = value; }
    double GetXOgramMax() const { return m_xDataMax; }
    void SetYOgramMin(double value) { m_yDataMin = value; }
    double GetYOgramMin() const { return m_yDataMin; }
    void SetYOgramMax(double value) { m_yDataMax = value; }
    double GetYOgramMax() const { return m_yDataMax; }
    void SetYAnnotTopLevel(BOOL top) { m_yAnnotationTop = top; }
    BOOL GetYAnnotTopLevel() const { return m_yAnnotationTop; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL on);
    void SetResendFlag(BOOL on) { m_resend = on; }
    BOOL GetResendFlag() const { return m_resend; }
    LONG GetPointCount() const { return m_pointCount; }
    CPlotRect& GetUpdateRect() { return m_updateRect; }
    const std::string& GetYLabelSuffix() const { return m_yLabelSuffix; }
    void SetCVMigrationOffset(float offset) { m_migrationOffset = offset; }
    float GetCVMigrationOffset() const { return m_migrationOffset; }
    BOOL GetAlignedMode() const { return m_alignedMode; }
    void UpdateAxisParameters() {}

    // --- data (16.107) ---
    void SetBitVector(const CBitVector& channels) { m_channels = channels; }
    const CBitVector& GetBitVector() const { return m_channels; }
    void UpdateChanList(int count);
    void SetDataChanCount(int count) { m_dataChannelCount = count; }
    int GetDataChanCount() const { return m_dataChannelCount; }
    void SetCompareSubSetChan(int count) { m_compareSubsetCount = count; }
    int GetCompareSubSetChan() const { return m_compareSubsetCount; }
    BOOL AllocMem(int rows = 0);
    void DeAllocMem();
    BOOL ResetMem();
    BOOL CleanAndReAllocMem();
    CDynMem* GetXBuffer() const { return m_xBuffer.get(); }
    CDynMem* GetYBuffer() const { return m_yBuffer.get(); }
    CDynMem* GetColorBuffer() const { return m_colorBuffer.get(); }

    BOOL CreateOgrams(CBaseOgramData* data, int channel, int subset, int ignored, BOOL useAdjustRate, double rate,
                      BOOL placeholder, float migrationOffset);
    BOOL CreateAlignedOgrams(CBaseOgramData* data, int channel, int subset, double start, double stop, double rate,
                             int ignored, BOOL placeholder, float migrationOffset);
    BOOL UpdateAlignedOgrams(double a, double b, double c, double d, double rate, BOOL useAdjustRate);
    void ReCreateOgrams(double rate, BOOL changed);
    void ReCreateStackOgrams(double rate, BOOL changed);
    void RemoveAllElements();
    int GetDataSubset(int channel) const;
    int GetDataChannel(int subset) const;

    void LayerPlot();
    void PlotCurrentData();
    void PlotFragmentData();
    void LayerZoomPlot();
    void LayerUpdatePlot();
    BOOL LayerScalePlot(BOOL scaleX, BOOL scaleY);
    void LayerRefresh(BOOL full);

    void SetConvertToMinutes(BOOL on);
    BOOL GetConvertToMinutes() const { return m_convertToMinutes; }
    void CompareAndSetSampleTime(double start, double stop, double& rate, BOOL& changed);
    static LONG ComputeNumberOfPoints(double start, double stop, double rate);
    BOOL GetStartStopDataIndex(LONG points, LONG& start, LONG& stop) const;

    // --- zoom and annotations (16.104) ---
    void PlotWndZoom();
    void PlotWndUnzoom(BOOL all);
    BOOL IsPlotWndZoomed() const { return m_layer && m_layer->IsPlotLayerZoomed(); }
    void UpdateCurrentZoomRect();
    void GetCurrentZoomRect(CPlotRect& rect) const { rect = m_currentZoomRect; }
    void SetCurrentZoomRect(const CPlotRect& rect) { m_currentZoomRect = rect; }
    void GetHScrollRangeRect(CPlotRect& rect) const { rect = m_scrollRangeRect; }
    void SetHScrollRangeRect(const CPlotRect& rect) { m_scrollRangeRect = rect; }
    void GetPlotAxisRect(double& xMin, double& xMax, double& yMin, double& yMax) const;
    void GetPlotZoomRect(double& xMin, double& xMax, double& yMin, double& yMax) const;
    double CalcYAnnotationLoc() const;
    double CalcOffsetToShowBothAnnot() const;
    void CalcYPlotRange(double& y1, double& y2, double& y3, double& y4) const;
    void ShowAverageLabel(BOOL on);
    void ResetShadePeak();
    void ShowShadedPeak(double x1, double x2, int channel, BOOL keep);
    void ShowAddPeak(double x1, double x2, int channel);
    void ResetHighLitePeak();
    void UpdateHiteLiteDataColor(int dataKind, COLORREF color);
    void AdjustZoomRegion() {}
    void PltWndPrnt(void*, const platform::PixelRect*) {}
    void PltWndMetafile(const char*) {}
    void PlotStack() { LayerRefresh(1); }
    void PlotOverlay() { LayerRefresh(1); }
    void PlotStagger() { LayerRefresh(1); }

private:
    // The longest element's total point count (0 without layer or elements).
    LONG LongestElementPoints() const;
    // Fills arrays 2135, 2140 (and 3258) with the rows of every subset, count points each from
    // first, subset after subset or point by point.
    void SendRows(int subsets, LONG first, LONG count, bool bySubset, bool colors);
    void SendNewestBatch(LONG batch);
    // The live paths' send: whole arrays of the last point-count points of rows of total
    // points while the resend flag is set, else the newest batch. False when the buffers had to
    // be made again (the plot was re-created instead).
    bool SendLivePoints(LONG total, LONG batch, bool& whole);
    // Scales and shows a whole plot (or prepares it for the printer).
    void ScaleAndShow(int subsets);
    // After the elements were re-created: the plot path of the window's kind.
    void PlotRecreated();
    void UpdateYDataRange(int subsets);
    void SetXLabelText(const std::string& label);
    // Takes the element's labels and title and adds it to the layer.
    BOOL AddElement(std::unique_ptr<COgram> element);
    bool ReAllocAndRecreate(double rate, BOOL changed);
    void PrepareUnzoomRange(double dataMin, double dataMax, double& rate, BOOL& changed);
    void ApplyChartRangeToParameters();
    // The two subsets of channel c (shade and trace) in the current overlay mode.
    void ChannelSubsets(int channel, int subsets, int& shade, int& trace) const;
    // The zoom y range while zoomed, else the full one.
    void ShownYRange(double& yMin, double& yMax) const;

    CPlotOwnerView* m_owner;
    std::unique_ptr<CPlotLayer> m_layer;
    std::unique_ptr<platform::ChartModel> m_chart;
    std::unique_ptr<CDynMem> m_xBuffer, m_yBuffer, m_colorBuffer;
    CPlotRect m_updateRect;
    BOOL m_resend = 1;
    std::unique_ptr<CPlotParameters> m_defaultParameters;
    std::string m_yLabelSuffix;
    GraphicsAppType m_appType = GRAPHICS_ANALYSIS;
    BOOL m_excludeExtrapolation = 0;
    BOOL m_convertToMinutes = 0;
    BOOL m_useAdjustRate = 0;
    BOOL m_specialZoomMode = 0;
    void* m_parent = nullptr;
    std::string m_name;
    int m_controlId = 100;
    int m_dataChannelCount = 4;
    int m_compareSubsetCount = 0;
    LONG m_pointCount = 0;
    LONG m_maxAllocSize = -1;
    double m_samplingTime = 0.5;
    CBitVector m_channels;
    CPlotRect* m_zoomPushedLast = nullptr;
    CPlotRect m_currentZoomRect;
    CPlotRect m_scrollRangeRect;
    double m_sampleDataRate = 2.0;
    double m_xDataMin = 0.0, m_xDataMax = 5.0;
    double m_yDataMin = 999999.0, m_yDataMax = 0.0;
    BOOL m_yAnnotationTop = 1;
    BOOL m_alignedMode = 0;
    BOOL m_printing = 0;
    int m_overlayMode = 1;
    float m_migrationOffset = 0.0f;
    RepaintSink m_repaint;
};
