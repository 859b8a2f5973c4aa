#include "sequencing/graphics/ui/OgramPane.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/chart/ChartProperty.h"
#include "platform/chart/PrintChartCanvas.h"
#include "platform/print/QtPrintDevice.h"
#include "platform/ui/StandardDialogs.h"
#include "sequencing/graphics/ui/OptionProperty.h"
#include "sequencing/graphics/ui/TracePages.h"

COgramPane::COgramPane(QWidget* parent, std::unique_ptr<COgramView> view)
    : CPaneView(parent), m_view(view ? std::move(view) : std::make_unique<COgramView>()),
      m_scrollBar(new QScrollBar(Qt::Horizontal, this))
{
    m_view->SetHost(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scrollBar->setRange(0, COgramView::kScrollRange);
    m_scrollBar->setPageStep(COgramView::kScrollRange / 10);
    m_scrollBar->setSingleStep(COgramView::kScrollRange / 100);
    m_scrollBar->hide();
    layout->addWidget(m_scrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int position) {
        if (!m_syncing) {
            m_view->PerformHScrolling(position);
            emit rangeChanged();
        }
    });
}

COgramPane::~COgramPane()
{
    // The chart widget paints the view's chart model, which goes with the view.
    delete m_chart;
    m_view->SetHost(nullptr);
}

void COgramPane::SetViewType(int viewType)
{
    CPaneView::SetViewType(viewType);
    m_view->SetViewType(viewType);
}

void COgramPane::UpdateView(LONG)
{
    if (m_chart) {
        m_chart->update();
    }
}

void COgramPane::InitialUpdate()
{
    m_view->DisplayInit();
    EnsureChartWidget();
}

void COgramPane::SetGraphMode(int mode)
{
    m_view->SetGraphMode(mode);
    m_view->SetUpGraphMode();
}

void COgramPane::Unzoom(bool all)
{
    m_view->DisplayUnzoom(all ? 1 : 0);
    SyncScrollBar();
    emit rangeChanged();
}

bool COgramPane::LaunchPrintPaneDialog()
{
    ChartHandle chart = m_view->GetPlotHWnd();
    if (chart == nullptr) {
        return false;
    }
    const std::optional<platform::PrintSetupResult> choice = platform::CurrentStandardDialogs().SetUpPrint({});
    if (!choice) {
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<platform::QtPrintDevice> device = choice->outputFile.empty()
                                                          ? platform::QtPrintDevice::ForPrinter(choice->printerName)
                                                          : platform::QtPrintDevice::ForPdfFile(choice->outputFile);
    bool printed = device != nullptr && device->StartDoc(m_view->GetMainTitle().empty() ? "Trace" : m_view->GetMainTitle(),
                                                        choice->outputFile);
    if (printed) {
        // The pane's proportions on the printable width.
        const platform::PrintRect area = device->PrintableArea();
        const int width = area.Width();
        const int height = m_chart && m_chart->width() > 0 ? width * m_chart->height() / m_chart->width() : width / 2;
        printed = device->StartPage() &&
                  platform::PrintChart(*chart, *device, {area.left, area.top, area.right, area.top + height}) &&
                  device->EndPage() && device->EndDoc();
    }
    QGuiApplication::restoreOverrideCursor();
    return printed;
}

void COgramPane::EnsureChartWidget()
{
    ChartHandle model = m_view->GetPlotHWnd();
    if (model == nullptr || (m_chart && &m_chart->Model() == model)) {
        return;
    }
    delete m_chart;
    m_chart = new platform::ChartWidget(*model, this);
    m_chart->setMouseTracking(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_chart, 1);
    connect(m_chart, &platform::ChartWidget::notification, this, &COgramPane::OnNotification);
    m_view->GetPlotWnd()->SetRepaintSink([this](const platform::PixelRect*) { InvalidateChart(); });
}

void COgramPane::OnNotification(int code)
{
    m_view->OnChartNotification(code);
    using namespace platform::chartprop;
    if (code == ZoomFinished || code == ButtonReleased || (code == MouseNotice && m_view->GetGraphMode() == 1)) {
        SyncScrollBar();
        emit rangeChanged();
    }
    InvalidateChart();
}

void COgramPane::SyncScrollBar()
{
    m_syncing = true;
    const bool zoomed = m_view->GetPlotHWnd() != nullptr &&
                        m_view->GetPlotHWnd()->GetInt(platform::chartprop::Zoomed) != 0;
    m_scrollBar->setVisible(zoomed);
    m_scrollBar->setValue(m_view->ScrollPosition());
    m_syncing = false;
}

bool COgramPane::RequestColorTable(COgramView& view)
{
    if (!m_colorTables) {
        return false;
    }
    std::optional<CGraphicsInfoArray> table = m_colorTables();
    if (!table) {
        return false;
    }
    view.SetGraphicsInfoArray(*table);
    return true;
}

platform::PixelRect COgramPane::ClientRect() const
{
    return {0, 0, width(), height()};
}

void COgramPane::InvalidateChart()
{
    if (m_chart) {
        m_chart->update();
    }
}

void COgramPane::GraphModeChanged(int mode)
{
    if (m_chart) {
        m_chart->setCursor(mode == GRAPH_MODE_PAN ? Qt::OpenHandCursor : Qt::CrossCursor);
    }
}

void COgramPane::SetToolTipText(const std::string& text)
{
    if (m_chart) {
        m_chart->setToolTip(QString::fromStdString(text));
    }
}

void COgramPane::resizeEvent(QResizeEvent* event)
{
    CPaneView::resizeEvent(event);
    InvalidateChart();
}

void COgramPane::SetOptionSheet(COptionProperty* sheet)
{
    m_sheet = sheet;
}

std::optional<std::array<bool, 9>> COgramPane::CurrentPageSwitches() const
{
    const auto* page = m_sheet ? qobject_cast<CCurrTracePage*>(m_sheet->Page(COptionProperty::CurrentPage)) : nullptr;
    if (page == nullptr) {
        return std::nullopt;
    }
    std::array<bool, 9> switches{};
    for (int capillary = 0; capillary < 8; ++capillary) {
        switches[static_cast<std::size_t>(capillary)] = page->GetCurrOn(capillary);
    }
    switches[8] = page->IsTotalCurrentOn();
    return switches;
}
