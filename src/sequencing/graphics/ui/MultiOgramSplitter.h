#pragma once
// The frame's stack of trace panes: one row per view type, rows kept in view-type order, and
// operations that reach every pane or the active one. A single pane shows no splitter bar.
#include <QSplitter>
#include <functional>
#include <optional>

#include "sequencing/graphics/PlotParameters.h"

#include "system/toolbelt/sequence/ChannelIDList.h"
#include "system/toolbelt/widgets/PaneView.h"

class COgramPane;

class CMultiOgramSplitter : public QSplitter {
    Q_OBJECT

public:
    // Makes the pane of a new row.
    using PaneFactory = std::function<CPaneView*()>;

    explicit CMultiOgramSplitter(QWidget* parent = nullptr);

    // The pane of viewType: a new row in view-type order (returned), or, when the type has a
    // row already, that pane takes the channels and null is returned.
    CPaneView* ShowView(int viewType, const CChannelIDList& channels, const PaneFactory& factory);
    void CloseView(int viewType);
    // The row of the view type, or -1.
    int GetViewPos(int viewType) const;
    // The row of the view type, or the number of smaller view types that have a row.
    int GetNewViewPos(int viewType) const;
    CPaneView* GetPane(int row) const;
    COgramPane* GetTracePane(int row) const;
    int GetMaxRow() const { return count(); }
    CPaneView* GetActivePaneView() const;
    void SetActivePaneView(CPaneView* pane) { m_active = pane; }

    void SetSplitterResizable(bool on);
    // The first row keeps its minimum height and its bar cannot be dragged.
    void SetFirstRowSizeLock(bool on);
    bool GetFirstRowSizeLock() const { return m_firstRowLock; }
    bool IsSinglePaneMode() const { return count() <= 1; }
    // The splitter's inside height less the bars between the rows.
    int GetClientHeightMinusDecor() const;
    // Shares the height between the rows (the first one at its minimum under the size lock);
    // false without rows.
    bool AutoSizeRow();
    // The row of view type 3 sized for a rows x b pixels of text (large: 20 pixels more room).
    bool CustSizeRow(int a, int b, bool large);

    void DisplayReady();
    void DisplayPlot();
    void ApplyToAllDyeSelectChange(int mask);
    // Axis 0 (x) or 1 (y) settings of source, taken from a view of sourceViewType, to every
    // matching pane; an empty source switches the panes' apply-to-all off and copies nothing.
    void ApplyToAllLabelDisplay(int axis, const std::optional<CPlotParameters>& source, int sourceViewType);
    // The colour of every channel of that data type, in every pane that does not show the scan.
    void UpdateAllDyeColor(int dataType, COLORREF color);
    void UpdateBaseSeqColor(DataIDType id, COLORREF color);
    void UpdateHiteLiteDataColor(DataIDType id, COLORREF color);
    void SetAutoScale(int n);
    void Autoscale();
    void Unzoom();
    void UnzoomAll();
    bool IsActiveViewZoomed() const;

    static bool IsValidDyeViewType(int viewType);
    static int GetDataSource(int viewType);
    static int GetDataType(int viewType);

private:
    void ApplyRowSizes(const QList<int>& sizes);
    void UpdateBars();
    COgramPane* ActiveTracePane() const;
    void ForEachTracePane(const std::function<void(COgramPane&)>& action) const;

    bool m_resizable = true;
    bool m_firstRowLock = false;
    CPaneView* m_active = nullptr;
};
