#include "sequencing/graphics/ui/MultiOgramSplitter.h"

#include <algorithm>

#include "platform/chart/ChartProperty.h"

#include "sequencing/graphics/DuderView.h"
#include "sequencing/graphics/FragmentView.h"
#include "sequencing/graphics/ui/OgramPane.h"
#include "system/toolbelt/sequence/DataChannelID.h"

namespace {

constexpr int kGap = 7;
constexpr int kSmallestRow = 20;

} // namespace

CMultiOgramSplitter::CMultiOgramSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setHandleWidth(kGap);
    setChildrenCollapsible(false);
}

CPaneView* CMultiOgramSplitter::GetPane(int row) const
{
    return row >= 0 && row < count() ? qobject_cast<CPaneView*>(widget(row)) : nullptr;
}

COgramPane* CMultiOgramSplitter::GetTracePane(int row) const
{
    return qobject_cast<COgramPane*>(GetPane(row));
}

int CMultiOgramSplitter::GetViewPos(int viewType) const
{
    for (int row = 0; row < count(); ++row) {
        const CPaneView* pane = GetPane(row);
        if (pane != nullptr && pane->GetViewType() == viewType) {
            return row;
        }
    }
    return -1;
}

int CMultiOgramSplitter::GetNewViewPos(int viewType) const
{
    const int row = GetViewPos(viewType);
    if (row >= 0) {
        return row;
    }
    int below = 0;
    for (int type = 0; type < viewType; ++type) {
        below += GetViewPos(type) >= 0 ? 1 : 0;
    }
    return below;
}

CPaneView* CMultiOgramSplitter::ShowView(int viewType, const CChannelIDList& channels, const PaneFactory& factory)
{
    if (COgramPane* existing = GetTracePane(GetViewPos(viewType))) {
        existing->View().DisplaySetChannels(channels);
        existing->View().DisplayInit();
        return nullptr;
    }
    if (GetViewPos(viewType) >= 0 || !factory) {
        return nullptr;
    }
    CPaneView* pane = factory();
    if (pane == nullptr) {
        return nullptr;
    }
    insertWidget(GetNewViewPos(viewType), pane);
    pane->SetViewType(viewType);
    if (auto* trace = qobject_cast<COgramPane*>(pane)) {
        trace->View().DisplaySetChannels(channels);
        trace->InitialUpdate();
    }
    m_active = pane;
    UpdateBars();
    AutoSizeRow();
    return pane;
}

void CMultiOgramSplitter::CloseView(int viewType)
{
    CPaneView* pane = GetPane(GetViewPos(viewType));
    if (pane == nullptr) {
        return;
    }
    if (m_active == pane) {
        m_active = nullptr;
    }
    delete pane;
    if (m_active == nullptr) {
        m_active = GetPane(0);
    }
    UpdateBars();
    AutoSizeRow();
}

CPaneView* CMultiOgramSplitter::GetActivePaneView() const
{
    for (int row = 0; row < count(); ++row) {
        if (GetPane(row) == m_active) {
            return m_active;
        }
    }
    return nullptr;
}

void CMultiOgramSplitter::SetSplitterResizable(bool on)
{
    m_resizable = on;
    UpdateBars();
}

void CMultiOgramSplitter::SetFirstRowSizeLock(bool on)
{
    m_firstRowLock = on;
    UpdateBars();
}

void CMultiOgramSplitter::UpdateBars()
{
    // Handle 0 stands before the first row and is never shown.
    for (int row = 1; row < count(); ++row) {
        QSplitterHandle* bar = handle(row);
        bar->setVisible(!IsSinglePaneMode());
        bar->setEnabled(m_resizable && !(m_firstRowLock && row == 1));
    }
}

int CMultiOgramSplitter::GetClientHeightMinusDecor() const
{
    return height() - std::max(0, count() - 1) * kGap;
}

void CMultiOgramSplitter::ApplyRowSizes(const QList<int>& sizes)
{
    setSizes(sizes);
}

bool CMultiOgramSplitter::AutoSizeRow()
{
    const int n = count();
    if (n < 1) {
        return false;
    }
    const int space = GetClientHeightMinusDecor();
    QList<int> sizes;
    if (!m_firstRowLock) {
        const int each = std::max(kSmallestRow, std::max(0, space) / n);
        sizes = QList<int>(n, each);
    } else {
        const int first = GetPane(0)->minimumHeight();
        sizes.append(first);
        if (n > 1) {
            const int each = std::max(kSmallestRow, std::max(0, space - first) / (n - 1));
            for (int row = 1; row < n; ++row) {
                sizes.append(each);
            }
        }
    }
    ApplyRowSizes(sizes);
    return true;
}

bool CMultiOgramSplitter::CustSizeRow(int a, int b, bool large)
{
    const int special = GetViewPos(3);
    if (special < 0) {
        return AutoSizeRow();
    }
    const int n = count();
    const int space = GetClientHeightMinusDecor();
    if (space < 0) {
        return false;
    }
    const int height = (a - 1) * 3 + a * b + 2 * b + kGap + (large ? 20 : 10);
    QList<int> sizes(n, std::max(kSmallestRow, space / n));
    if (height < space / n) {
        const int others = n > 1 ? std::max(kSmallestRow, (space - height) / (n - 1)) : 0;
        for (int row = 0; row < n; ++row) {
            sizes[row] = row == special ? std::max(kSmallestRow, height) : others;
        }
    }
    ApplyRowSizes(sizes);
    return true;
}

void CMultiOgramSplitter::ForEachTracePane(const std::function<void(COgramPane&)>& action) const
{
    for (int row = 0; row < count(); ++row) {
        if (COgramPane* pane = GetTracePane(row)) {
            action(*pane);
        }
    }
}

void CMultiOgramSplitter::DisplayReady()
{
    ForEachTracePane([](COgramPane& pane) { pane.View().DisplayReady(); });
}

void CMultiOgramSplitter::DisplayPlot()
{
    ForEachTracePane([](COgramPane& pane) { pane.View().DisplayPlot(0); });
}

void CMultiOgramSplitter::ApplyToAllDyeSelectChange(int mask)
{
    ForEachTracePane([mask](COgramPane& pane) {
        if (IsValidDyeViewType(pane.GetViewType())) {
            pane.View().DisplayRandomDyeSubset(mask);
        }
    });
}

namespace {

bool Matches(const COgramView& view, int sourceType)
{
    const int type = view.GetViewType();
    if (view.IsLiveUpdateApp() == GRAPHICS_LIVE || type == sourceType) {
        return true;
    }
    const auto pair = [&](int a, int b) { return type == a && sourceType == b; };
    return pair(4, 5) || pair(5, 4) || pair(2, 5) || pair(5, 2);
}

} // namespace

void CMultiOgramSplitter::ApplyToAllLabelDisplay(int axis, const std::optional<CPlotParameters>& source,
                                                 int sourceViewType)
{
    if (axis != 0 && axis != 1) {
        return;
    }
    const bool x = axis == 0;
    ForEachTracePane([&](COgramPane& pane) {
        COgramView& view = pane.View();
        if (!source) {
            x ? view.SetXApplyAllON(0) : view.SetYApplyAllON(0);
            return;
        }
        if (!Matches(view, sourceViewType)) {
            return;
        }
        CPlotParameters parameters;
        view.DisplayGetPlotParms(parameters);
        CPlotInfo& info = *parameters.GetPlotInfo();
        const CPlotInfo& from = *source->GetPlotInfo();
        const bool live = view.IsLiveUpdateApp() == GRAPHICS_LIVE;
        if (x) {
            info.SetLabelX(from.GetLabelX());
            info.SetLabelXFcolor(from.GetLabelXFcolor());
            info.SetLabelXFont(from.GetLabelXFont());
            info.SetLabelYFont(from.GetLabelXFont());
            info.SetLabelXFsize(from.GetLabelXFsize());
            info.SetLabelYFsize(from.GetLabelXFsize());
            if (!source->GetAutoScaleX()) {
                info.SetAxisX1(from.GetAxisX1());
                info.SetAxisX2(from.GetAxisX2());
                info.SetManAxisX1(from.GetAxisX1());
                info.SetManAxisX2(from.GetAxisX2());
            }
            parameters.SetXLabelOn(source->GetXLabelOn());
            parameters.SetXUnitOn(source->GetXUnitOn());
            parameters.SetAutoScaleX(source->GetAutoScaleX());
            view.SetXApplyAllON(1);
            if (!live && !source->GetAutoScaleX()) {
                CPlotWnd* window = view.GetPlotWnd();
                const bool inside = from.GetAxisX1() > window->GetXOgramMin() || from.GetAxisX2() < window->GetXOgramMax();
                if (view.IsViewZoomed()) {
                    parameters.SetXManualZoomScrollOn(inside ? 1 : 0);
                } else {
                    parameters.SetXManualZoomScrollOn(0);
                    if (inside && view.GetPlotHWnd() != nullptr) {
                        view.GetPlotHWnd()->SetInt(platform::chartprop::Zoomed, 1);
                        parameters.SetXManualZoomScrollOn(1);
                    }
                }
            }
        } else {
            info.SetLabelY(from.GetLabelY());
            info.SetLabelYFcolor(from.GetLabelYFcolor());
            info.SetLabelYFont(from.GetLabelYFont());
            info.SetLabelXFont(from.GetLabelYFont());
            info.SetLabelYFsize(from.GetLabelYFsize());
            info.SetLabelXFsize(from.GetLabelYFsize());
            info.SetAxisY1(from.GetAxisY1());
            info.SetAxisY2(from.GetAxisY2());
            parameters.SetYLabelOn(source->GetYLabelOn());
            parameters.SetYUnitOn(source->GetYUnitOn());
            parameters.SetAutoScaleY(source->GetAutoScaleY());
            view.SetYApplyAllON(1);
        }
        view.DisplaySetPlotParms(parameters);
        auto* duder = dynamic_cast<CDuderView*>(&view);
        auto* fragment = dynamic_cast<CFragmentView*>(&view);
        if (x) {
            if (parameters.GetAutoScaleX()) {
                if (view.IsViewZoomed()) {
                    pane.Unzoom(true);
                } else {
                    view.GetPlotWnd()->LayerScalePlot(1, 0);
                }
                return;
            }
            view.DisplayXManualZoomScroll();
            if (!live && duder != nullptr) {
                duder->RedisplayBaseSeq();
            } else if (!live && fragment != nullptr) {
                fragment->RedisplayFragmentSize();
            }
            return;
        }
        if (parameters.GetAutoScaleY()) {
            view.GetPlotWnd()->LayerScalePlot(0, 1);
            view.GetPlotWnd()->LayerRefresh(1);
        }
        if (!live && duder != nullptr) {
            duder->RedisplayBaseSeq();
        } else if (!live && fragment != nullptr) {
            fragment->RedisplayFragmentSize();
        }
    });
}

void CMultiOgramSplitter::UpdateAllDyeColor(int dataType, COLORREF color)
{
    ForEachTracePane([dataType, color](COgramPane& pane) {
        COgramView& view = pane.View();
        if (view.GetCurrentType() == CURRENT_GALVO_SCAN) {
            return;
        }
        CPlotParameters parameters;
        view.DisplayGetPlotParms(parameters);
        bool had = false;
        const CBitVector& channels = view.GetPlotWnd()->GetBitVector();
        for (int channel = 0; channel < 128; ++channel) {
            if (channels[channel] && SeqToYXChannel(channel).nChannelType == dataType) {
                parameters.SetLineColor(channel, color);
                had = true;
            }
        }
        if (had) {
            view.DisplaySetPlotParms(parameters);
        }
    });
}

void CMultiOgramSplitter::UpdateBaseSeqColor(DataIDType id, COLORREF color)
{
    ForEachTracePane([id, color](COgramPane& pane) {
        if (auto* duder = dynamic_cast<CDuderView*>(&pane.View())) {
            duder->UpdateBaseSeqColor(id, color);
        }
    });
}

void CMultiOgramSplitter::UpdateHiteLiteDataColor(DataIDType id, COLORREF color)
{
    ForEachTracePane([id, color](COgramPane& pane) {
        if (auto* fragment = dynamic_cast<CFragmentView*>(&pane.View())) {
            fragment->UpdateHiteLiteDataColor(id, color);
        }
    });
}

void CMultiOgramSplitter::SetAutoScale(int n)
{
    ForEachTracePane([n](COgramPane& pane) {
        CPlotWnd* window = pane.View().GetPlotWnd();
        CPlotParameters& parameters = window->GetPlotParametersRef();
        parameters.SetAutoScaleX(n);
        parameters.SetAutoScaleY(n);
        if (n <= 0) {
            return;
        }
        if (!pane.View().IsViewZoomed()) {
            window->LayerScalePlot(1, 1);
        } else if (n > 1) {
            pane.Unzoom(true);
        }
    });
}

COgramPane* CMultiOgramSplitter::ActiveTracePane() const
{
    return qobject_cast<COgramPane*>(GetActivePaneView());
}

void CMultiOgramSplitter::Autoscale()
{
    if (COgramPane* pane = ActiveTracePane()) {
        pane->View().AutoScaleView();
    }
}

void CMultiOgramSplitter::Unzoom()
{
    if (COgramPane* pane = ActiveTracePane()) {
        pane->Unzoom(false);
    }
}

void CMultiOgramSplitter::UnzoomAll()
{
    if (COgramPane* pane = ActiveTracePane()) {
        pane->Unzoom(true);
    }
}

bool CMultiOgramSplitter::IsActiveViewZoomed() const
{
    const COgramPane* pane = ActiveTracePane();
    return pane != nullptr && pane->View().IsViewZoomed();
}

bool CMultiOgramSplitter::IsValidDyeViewType(int viewType)
{
    return viewType == 2 || viewType == 4 || viewType == 5 || (viewType >= 12 && viewType <= 19);
}

int CMultiOgramSplitter::GetDataSource(int viewType)
{
    if (viewType >= 13 && viewType <= 19) {
        return viewType - 12;
    }
    return viewType >= 24 && viewType <= 27 ? 8 : 0;
}

int CMultiOgramSplitter::GetDataType(int viewType)
{
    return viewType >= 21 && viewType <= 27 ? viewType - 20 : 0;
}
