#pragma once
// The base trace view: the traces of one set of data channels in one chart. Widget-free, so
// programs without windows (the sample-data printouts) draw, zoom and print with it; a window
// host (plotcore_ui) shows its chart and feeds it the chart's notifications and scroll positions.
//
// Everything the view asks of the program around it (its colour table, its option sheet, its
// client area) goes through COgramViewHost; a view without host keeps the defaults.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/chart/ChartPicture.h"
#include "platform/print/PrintDevice.h"
#include "sequencing/graphics/PlotOwnerView.h"
#include "sequencing/graphics/PlotWnd.h"
#include "system/toolbelt/display/GraphicsInfoArray.h"
#include "system/toolbelt/sequence/BaseOgramDataArray.h"
#include "system/toolbelt/sequence/ChannelIDList.h"

class COgramView;

// What a trace view asks of the window and program that hold it.
class COgramViewHost {
public:
    virtual ~COgramViewHost() = default;
    // Message 2127: the main window fills the view's colour table before this returns; false
    // when there is no main window to ask.
    virtual bool RequestColorTable(COgramView& /*view*/) { return false; }
    // Whether the main window's active view serves another program than the live monitor (the
    // current channels are then named "Current" alone).
    virtual bool ActiveViewIsNotLive() const { return false; }
    // The view's client area in pixels (empty without a window).
    virtual platform::PixelRect ClientRect() const { return {}; }
    // The chart must be painted again.
    virtual void InvalidateChart() {}
    // The graph mode changed: the host sets its cursors.
    virtual void GraphModeChanged(int /*mode*/) {}
    // The tool tip text of the chart changed (empty: no tip).
    virtual void SetToolTipText(const std::string& /*text*/) {}
    // The switches of the option sheet's current page: capillaries A to H, then total current;
    // empty without a sheet.
    virtual std::optional<std::array<bool, 9>> CurrentPageSwitches() const { return std::nullopt; }
};

// Values of the current type of a view.
enum CURRENTTYPE : int { CURRENT_INJECT = 0, CURRENT_SEPARATION = 1, CURRENT_GALVO_SCAN = 2 };

// The view's mouse modes.
enum GRAPH_MODE : int { GRAPH_MODE_ZOOM = 0, GRAPH_MODE_PAN = 1 };

class COgramView : public CPlotOwnerView {
public:
    static constexpr int kScrollRange = 30000;
    static constexpr int kPrintColorCount = 128;

    explicit COgramView(COgramViewHost* host = nullptr);
    COgramView(const COgramView&) = delete;
    COgramView& operator=(const COgramView&) = delete;
    ~COgramView() override;

    void SetHost(COgramViewHost* host) { m_host = host; }
    COgramViewHost* GetHost() const { return m_host; }

    // --- CPlotOwnerView ---
    GraphicsAppType IsLiveUpdateApp() const override { return m_appType; }
    BOOL GetExcludeExtrapolation() const override { return m_excludeExtrapolation; }
    BOOL IsViewAllowPEGraphKeyControl() const override { return m_allowChartKeyboard; }
    int GetViewType() const override { return m_viewType; }
    int GetCurrentType() const override { return m_currentType; }
    std::string GetMainTitle() const override { return m_mainTitle; }
    bool RequestColorTable() override { return m_host != nullptr && m_host->RequestColorTable(*this); }
    CGraphicsInfoArray* GetGraphicsInfoArray() override { return m_colorTable.get(); }
    CBaseOgramDataArray* GetIOGramDataArray() override { return m_traceData.get(); }
    std::string GetPrintPlotTitle() const override { return m_plotTitle; }
    void SetPlotTitle(const std::string& title) override { m_plotTitle = title; }

    // --- accessors ---
    void SetMainTitle(const std::string& title) { m_mainTitle = title; }
    ChartHandle GetPlotHWnd() const { return m_plotWnd ? m_plotWnd->GetChart() : nullptr; }
    CPlotWnd* GetPlotWnd() const { return m_plotWnd.get(); }
    void SetCurrentType(int type) { m_currentType = type; }
    const platform::PixelRect& GetColorCodeBmpRect() const { return m_colorCodeRect; }
    void SetColorCodeBmpRect(const platform::PixelRect& rect) { m_colorCodeRect = rect; }
    BOOL ExcludeExtrapolation() const { return m_excludeExtrapolation; }
    BOOL GetXApplyAllON() const { return m_xApplyAll; }
    void SetXApplyAllON(BOOL on) { m_xApplyAll = on; }
    BOOL GetYApplyAllON() const { return m_yApplyAll; }
    void SetYApplyAllON(BOOL on) { m_yApplyAll = on; }
    BOOL GetDyeSetApplyAllON() const { return m_dyeSetApplyAll; }
    void SetDyeSetApplyAllON(BOOL on) { m_dyeSetApplyAll = on; }
    BOOL IsGraphicsInfoRead() const { return m_colorTableRead; }
    void GraphicsInfoIsRead(BOOL read) { m_colorTableRead = read; }
    BOOL IsGraphicsParamsSet() const { return m_parametersSet; }
    void SetGraphicsParams(BOOL set) { m_parametersSet = set; }
    void SetViewAllowPEGraphKeyControl(BOOL on) { m_allowChartKeyboard = on; }
    double GetYAnnotationLoc() const { return m_yAnnotationLoc; }
    void SetYAnnotationLoc(double y) { m_yAnnotationLoc = y; }
    int GetGraphMode() const { return m_graphMode; }
    void SetGraphMode(int mode) { m_graphMode = mode; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPlotSubTitle(const std::string& title) { m_plotSubTitle = title; }
    std::string GetPrintPlotSubTitle() const { return m_plotSubTitle; }
    CGraphicsInfoArray GetGraphicsInfoArrayCopy() const { return *m_colorTable; }
    void SetGraphicsInfoArray(const CGraphicsInfoArray& table) { *m_colorTable = table; }
    const std::array<COLORREF, kPrintColorCount>& PrintColors() const { return m_printColors; }
    // The plot rectangle where the chart is made (empty: the client area).
    void SetPlotRect(const platform::PixelRect& rect) { m_plotRect = rect; }
    const platform::PixelRect& GetPlotRect() const { return m_plotRect; }

    // --- forwarded to the plot window ---
    void DisplayPlot(int) const;
    void DisplaySetPlotParms(const CPlotParameters& parameters);
    // The plot window's parameters with the view type stamped in.
    void DisplayGetPlotParms(CPlotParameters& parameters) const;
    void DisplayClose();
    BOOL GetConvertToMinutes() const { return m_plotWnd ? m_plotWnd->GetConvertToMinutes() : 0; }
    void SetConvertToMinutes(BOOL on);
    BOOL IsViewZoomed() const { return m_plotWnd ? m_plotWnd->IsPlotWndZoomed() : 0; }
    void DisplayGetChannels(CChannelIDList& channels) const { channels = *m_channels; }
    const CChannelIDList& Channels() const { return *m_channels; }

    // --- set-up and data ---
    virtual void SetViewType(int viewType);
    void SetLiveUpdateApp(GraphicsAppType type);
    void SetExcludeExtrapolation(BOOL on);
    void SetPrinting(BOOL on);
    // Makes the plot window and the chart, reads the colour table once and hands it to the
    // chart's parameters. The host calls it once its window exists (the initial update).
    void DisplayInit();
    void DisplaySetChannels(const CChannelIDList& channels);
    // Null keeps the current data set.
    void DisplaySetOgramArray(const CBaseOgramDataArray* data);
    void DisplaySetScanOgramArray(const CBaseOgramDataArray* data);
    virtual void SwitchToDisplayScanData(BOOL on);
    virtual void SwitchToDisplayInjectData(BOOL on, BOOL totalCurrent);
    virtual void SwitchToDisplaySeparationData(BOOL on, BOOL totalCurrent);
    // x in seconds; (0, 0) draws each channel over its own run, any other range every channel
    // over that range.
    virtual void DisplayData(double x1, double x2);
    void DisplayData(const CBaseOgramDataArray* data, double x1, double x2);
    void DisplayNewDataPane(double x1, double x2);
    virtual void DisplayReady();

    // --- colours ---
    void UpdateGraphInfoToParam();
    // All 128 print colours; the first 12 also become the colour table's print colours.
    void SetPlotColors(const COLORREF* colors);
    void DisplayRandomDyeSubset(int mask);
    // The capillary currents (or, for the scan, channels 0 and 1) the option sheet's current page
    // switches on; nothing without a sheet.
    void DisplayCurrentSubset() { ShowCurrentPageSubsets(false); }
    void DisplayGalvoSubset() { ShowCurrentPageSubsets(true); }
    // The live monitor's colour legend (0 outside it).
    int GetColorCodeResourceID(int viewType) const;

    // --- tool tips ---
    // The channel name of a trace's subset; empty when no trace has that subset.
    std::string GetSubsetToolTips(int subset) const;
    std::string GetChanIDToolTips(int channel) const;

    // --- zoom, pan and scrolling ---
    virtual void DisplayUnzoom(BOOL all);
    void PerformSpecialZoom();
    void GetValidZoomStartStopTime(double& start, double& stop) const;
    // Shows the x range of the plot parameters when their manual zoom-scroll switch is on.
    void DisplayXManualZoomScroll();
    // position 0..30000 over the full x range.
    void PerformHScrolling(int position);
    // The scroll bar's message: code 4 (thumb position) and codes above 7 are ignored.
    void OnHScroll(int code, int position);
    // The scroll position that shows the current zoom window (0 when not zoomed).
    int ScrollPosition() const;
    void GetAxisValues(double& x1, double& x2, double& y1, double& y2) const;
    void SetAxisValues(double x1, double x2, double y1, double y2);
    void DoBeginPanMode();
    void DoPanMode();
    void ComputePanDestination(double x, double y);
    void MoveToPanDestination(double dx, double dy);
    void DoEndPanMode();
    void SetPanMove(BOOL on) { m_panMove = on; }
    void SetUpGraphMode();
    void ConfigureGraphMode(int a, int b, int c, int d, int e, int f);
    // A chart notification (ChartWidget's codes).
    virtual void OnChartNotification(int code);
    virtual void AutoScaleView();

    // --- pictures and printing ---
    // The picture of data over x1..x2 seconds (y2 > y1: that y range), drawn at the plot
    // rectangle (empty: 800 x 250); null without data.
    std::unique_ptr<platform::ChartPicture> GetPaneMetafile(const CBaseOgramDataArray* data,
                                                                    const CChannelIDList& channels, double x1,
                                                                    double x2, double y1, double y2);
    std::unique_ptr<platform::ChartPicture> GetPaneMetafile(const CBaseOgramDataArray* data,
                                                            const CChannelIDList& channels, double x1, double x2,
                                                            const platform::PixelRect& rect, double y1, double y2);
    // The current data over x1..x2 seconds; null when both are 0 or nothing is drawn.
    std::unique_ptr<platform::ChartPicture> GetPaneMetafile(double x1, double x2);
    // Prints the chart of data over x1..x2 into target of the device's current page.
    BOOL CreatePaneDC(platform::PrintDevice& device, const platform::PrintRect& target,
                      const CBaseOgramDataArray* data, const CChannelIDList& channels, double x1, double x2);

protected:
    // Off-screen chart of data for pictures and printing; false for null data.
    bool PlotMetaFileData(const CBaseOgramDataArray* data, const CChannelIDList& channels, double x1, double x2,
                          double y1, double y2);
    bool PlotMetaFileData(double x1, double x2);
    // Creates the trace of channel as subset; the fragment view hands its migration offset.
    virtual BOOL CreateChannelTrace(CBaseOgramData* data, int channel, int subset, bool aligned, double x1,
                                    double x2, double rate, BOOL changed);
    // Called after the traces were plotted, for the annotations of derived views.
    virtual void AfterDataPlotted() {}
    // Called after the data of a picture or printout were plotted.
    virtual void DrawPictureMarks() {}
    void RecomputeYAnnotation();
    // The chart at the plot rectangle (a bottom below 1 becomes 800) as a picture.
    std::unique_ptr<platform::ChartPicture> RecordPicture();
    BOOL PrintChartInto(platform::PrintDevice& device, const platform::PrintRect& target);
    // The plot window zooms, and the chart's own zoom notice must not zoom again.
    void ZoomOnce();
    // Compares the sample rate of the valid zoom range; rate is the one to use.
    BOOL ZoomRateChanged(double& rate);
    bool EnsureChart();
    // Lists the subsets of the traces that show and refreshes the layer; nothing when none.
    void ShowSubsets(const std::vector<std::int32_t>& subsets);
    void ShowCurrentPageSubsets(bool scan);
    // The live monitor's typed x range (in axis units) without manual zoom-scrolling: part of
    // the run is shown in special zoom, the whole run ends the zoom; the traces are read again.
    void ShowLiveRange(double x1, double x2);

    COgramViewHost* m_host;
    std::unique_ptr<CPlotWnd> m_plotWnd;
    int m_chartCounter = 0;
    platform::PixelRect m_plotRect{};
    platform::PixelRect m_colorCodeRect{};
    std::unique_ptr<CChannelIDList> m_channels;
    std::unique_ptr<CBaseOgramDataArray> m_traceData, m_savedData, m_scanData;
    BOOL m_colorTableRead = 0;
    BOOL m_parametersSet = 0;
    GraphicsAppType m_appType = GRAPHICS_ANALYSIS;
    BOOL m_zoomApplied = 0;
    BOOL m_xApplyAll = 1, m_yApplyAll = 1, m_dyeSetApplyAll = 1;
    BOOL m_panMove = 0, m_panStarted = 0;
    std::string m_plotTitle, m_plotSubTitle;
    std::array<COLORREF, kPrintColorCount> m_printColors{};
    double m_yAnnotationLoc = 0.0;
    int m_currentType = CURRENT_SEPARATION;
    std::unique_ptr<CGraphicsInfoArray> m_colorTable;
    int m_graphMode = GRAPH_MODE_ZOOM;
    double m_panAnchorX = 0.0, m_panAnchorY = 0.0;
    double m_lastPanX = 0.0, m_lastPanY = 0.0;
    std::string m_mainTitle;
    BOOL m_printing = 0, m_excludeExtrapolation = 0, m_allowChartKeyboard = 0;
    int m_viewType = -1;
};
