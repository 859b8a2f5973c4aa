#pragma once
// The window of a trace view: a splitter pane with the view's chart, the horizontal scroll bar
// (0 to 30000 over the full x range, shown while zoomed), the mouse modes and the tool tips.
// The view itself stays widget-free; this pane feeds it the chart's notifications and answers
// what it asks of its window.
#include <QPointer>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <optional>

#include "platform/chart/ChartWidget.h"
#include "sequencing/graphics/OgramView.h"
#include "system/toolbelt/widgets/PaneView.h"

class COptionProperty;

class COgramPane : public CPaneView, public COgramViewHost {
    Q_OBJECT

public:
    // Fills a view's colour table when it first asks (message 2127); an empty answer means
    // there is no main window to ask, and the view keeps its defaults.
    using ColorTableProvider = std::function<std::optional<CGraphicsInfoArray>()>;

    // A pane of the plain trace view, or of the view given (a sequencing or fragment view).
    explicit COgramPane(QWidget* parent = nullptr, std::unique_ptr<COgramView> view = nullptr);
    ~COgramPane() override;

    COgramView& View() { return *m_view; }
    const COgramView& View() const { return *m_view; }
    // Null until the view has made its chart.
    platform::ChartWidget* Chart() const { return m_chart; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

    void SetColorTableProvider(ColorTableProvider provider) { m_colorTables = std::move(provider); }
    void SetActiveViewIsNotLive(bool on) { m_activeNotLive = on; }
    // The program's option sheet, whose current page the view reads (null: none).
    void SetOptionSheet(COptionProperty* sheet);

    void SetViewType(int viewType) override;
    void UpdateView(LONG hint) override;
    // Makes the chart (the view's initial update); the channels and data come afterwards.
    void InitialUpdate();
    // The graph mode written and set up.
    void SetGraphMode(int mode);
    // One zoom step back, or all of them; the scroll bar follows.
    void Unzoom(bool all);
    // The print set-up of the platform; on OK the chart is printed on one page of the chosen
    // printer or file. False when cancelled, without chart, or when the printer failed.
    bool LaunchPrintPaneDialog();
    void OnPrintPaneView() override { LaunchPrintPaneDialog(); }

    // --- COgramViewHost ---
    bool RequestColorTable(COgramView& view) override;
    bool ActiveViewIsNotLive() const override { return m_activeNotLive; }
    platform::PixelRect ClientRect() const override;
    void InvalidateChart() override;
    void GraphModeChanged(int mode) override;
    void SetToolTipText(const std::string& text) override;
    std::optional<std::array<bool, 9>> CurrentPageSwitches() const override;

signals:
    // The view's zoom, pan or scroll changed what it shows.
    void rangeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnsureChartWidget();
    void OnNotification(int code);
    // The scroll bar follows the zoom window.
    void SyncScrollBar();

    std::unique_ptr<COgramView> m_view;
    QPointer<platform::ChartWidget> m_chart;
    QScrollBar* m_scrollBar;
    ColorTableProvider m_colorTables;
    QPointer<COptionProperty> m_sheet;
    bool m_activeNotLive = false;
    bool m_syncing = false;
};
