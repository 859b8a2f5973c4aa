#include "platform/chart/PrintChartCanvas.h"
#include "platform/chart/QtChartCanvas.h"
#include "platform/print/QtPrintDevice.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/graphics/DuderView.h"
#include "sequencing/graphics/FragmentView.h"
#include "sequencing/graphics/ui/MultiOgramSplitter.h"
#include "sequencing/graphics/ui/OgramPane.h"

#include "platform/chart/ChartProperty.h"
#include "sequencing/graphics/tests/TestChannelData.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace platform::chartprop;

// Four dyes of capillary A over two minutes at 2 points a second: peaks of each dye in turn.
class FourDyeData {
public:
    // A pane of view type 12 showing the data, shown at width x height.
    std::unique_ptr<COgramPane> Pane(int width, int height)
    {
        auto pane = std::make_unique<COgramPane>();
        pane->resize(width, height);
        pane->SetViewType(12);
        pane->View().DisplaySetChannels(channels_);
        pane->InitialUpdate();
        pane->View().DisplaySetOgramArray(&set_);
        pane->View().DisplayData(0, 0);
        pane->SetGraphMode(GRAPH_MODE_ZOOM);
        pane->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        QApplication::processEvents();
        return pane;
    }

    plottest::FourDyes run_{{120, 120, 120, 120}, [](int dye, double t) {
                                double y = 40.0 + 10.0 * dye;
                                for (double centre = 6.0 + 3.0 * dye; centre < 120.0; centre += 12.0) {
                                    y += 600.0 * std::exp(-(t - centre) * (t - centre) / 2.0);
                                }
                                return static_cast<float>(y);
                            }};
    CBaseOgramDataArray& set_ = run_.data;
    CChannelIDList& channels_ = run_.channels;
};

// Pixels of the colour (within a small tolerance) in the image.
int CountNear(const QImage& image, QColor color, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            n += std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                         std::abs(pixel.blue() - color.blue()) <
                 tolerance;
        }
    }
    return n;
}

QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The pixel of a graph point of the pane's chart.
QPoint PixelOf(COgramPane& pane, double x, double y)
{
    std::int32_t axis = 0, px = 0, py = 0;
    pane.Chart()->Convert(&axis, &px, &py, &x, &y, false, false, 1);
    return {px, py};
}

TEST(OgramPaneTest, AFourDyeRawViewShowsEveryDyeInItsColour)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    ASSERT_NE(pane->Chart(), nullptr);
    const QImage image = pane->grab().toImage();
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(*pane, "trace-view-four-dyes"));
    CPlotParameters parameters;
    pane->View().DisplayGetPlotParms(parameters);
    for (int dye = 0; dye < 4; ++dye) {
        EXPECT_GT(CountNear(image, ToQColor(parameters.GetLineColor(dye))), 200) << "dye " << dye;
    }
    EXPECT_FALSE(pane->ScrollBar()->isVisible()) << "no scroll bar before a zoom";
}

TEST(OgramPaneTest, AZoomBoxPushesAZoomAndTwoUnzoomStepsComeBack)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    platform::ChartWidget* chart = pane->Chart();
    CPlotLayer* layer = pane->View().GetPlotWnd()->GetLayer();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    pane->View().GetAxisValues(x1, x2, y1, y2);
    const auto dragBox = [&](double from, double to) {
        double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
        pane->View().GetAxisValues(u1, u2, v1, v2);
        QTest::mousePress(chart, Qt::LeftButton, {}, PixelOf(*pane, from, v1 + (v2 - v1) * 0.9));
        QTest::mouseMove(chart, PixelOf(*pane, (from + to) / 2, (v1 + v2) / 2));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, PixelOf(*pane, to, v1 + (v2 - v1) * 0.1));
        QApplication::processEvents();
    };
    dragBox(0.4, 1.2);
    ASSERT_EQ(layer->ZoomStack().size(), 1u);
    EXPECT_TRUE(pane->ScrollBar()->isVisible());
    double a = 0, b = 0, c = 0, d = 0;
    pane->View().GetAxisValues(a, b, c, d);
    EXPECT_NEAR(a, 0.4, 0.02);
    EXPECT_NEAR(b, 1.2, 0.02);
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(*pane, "trace-view-zoomed"));
    dragBox(0.6, 0.9);
    EXPECT_EQ(layer->ZoomStack().size(), 2u);
    pane->Unzoom(false);
    EXPECT_TRUE(pane->View().IsViewZoomed());
    pane->Unzoom(false);
    EXPECT_FALSE(pane->View().IsViewZoomed());
    EXPECT_FALSE(pane->ScrollBar()->isVisible());
    pane->View().GetAxisValues(a, b, c, d);
    EXPECT_DOUBLE_EQ(a, x1);
    EXPECT_DOUBLE_EQ(b, x2);
}

TEST(OgramPaneTest, TheScrollBarMovesTheZoomWindow)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    pane->View().GetPlotHWnd()->StartZoom(0.5, 1.0, 0, 700);
    pane->View().OnChartNotification(ZoomFinished);
    pane->ScrollBar()->setValue(0);
    pane->ScrollBar()->setValue(30000);
    double a = 0, b = 0, c = 0, d = 0;
    pane->View().GetAxisValues(a, b, c, d);
    EXPECT_NEAR(b - a, 0.5, 1e-9);
    EXPECT_NEAR(b, pane->View().GetPlotWnd()->GetSafeXMax(pane->View().GetPlotHWnd()), 0.11);
    EXPECT_GT(a, 1.0);
}

TEST(OgramPaneTest, APanMovesTheAxes)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    pane->SetGraphMode(GRAPH_MODE_PAN);
    platform::ChartWidget* chart = pane->Chart();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    pane->View().GetAxisValues(x1, x2, y1, y2);
    const QPoint from = PixelOf(*pane, 1.0, (y1 + y2) / 2);
    const QPoint to = from + QPoint(-120, 0);
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(chart, from + QPoint(-60, 0));
    QTest::mouseMove(chart, to);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
    double a = 0, b = 0, c = 0, d = 0;
    pane->View().GetAxisValues(a, b, c, d);
    EXPECT_GT(a, x1 + 0.05) << "dragging left shows later times";
    EXPECT_NEAR(b - a, x2 - x1, 1e-9);
    EXPECT_EQ(pane->View().GetPlotHWnd()->GetInt(MouseMode), 0);
}

TEST(OgramPaneTest, HoveringATraceShowsItsChannel)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    // The peak of dye C (T) at 9 s stands well above the other traces.
    const QPoint peak = PixelOf(*pane, 9.0 / 60.0, 600.0 + 50.0);
    QTest::mouseMove(pane->Chart(), peak);
    QApplication::processEvents();
    EXPECT_EQ(pane->Chart()->toolTip(), "Dye C");
    QTest::mouseMove(pane->Chart(), PixelOf(*pane, 1.0, 20.0 * 0 + 700.0));
    EXPECT_EQ(pane->Chart()->toolTip(), "");
}

// Pixels near colour in the rectangle; small text is smoothed, so it takes a wider tolerance.
int CountNearIn(const QImage& image, const QRect& rect, QColor color, int tolerance = 40)
{
    return CountNear(image.copy(rect), color, tolerance);
}

TEST(DuderPaneTest, ASequencingViewShowsLettersAboveTheirPeaks)
{
    plottest::MadeUpSequencing trace(plottest::MadeUpLetters(60), 12);
    trace.sequence.m_QualityTrimRange = {4, 52, QualityTrimRange::Computed};
    auto view = std::make_unique<CDuderView>();
    CDuderView& duder = *view;
    COgramPane pane(nullptr, std::move(view));
    pane.resize(1400, 420);
    pane.SetViewType(4);
    duder.DisplaySetChannels(trace.Channels());
    pane.InitialUpdate();
    duder.DisplaySetOgramArray(&trace.data);
    duder.DisplayData(0, 0);
    duder.SetPlotBaseSequence(trace.sequence);
    duder.DisplayBaseSequence();
    // Room above the peaks for the letters, as the analysis program gives it.
    CPlotParameters& parameters = duder.GetPlotWnd()->GetPlotParametersRef();
    parameters.SetAxisY1(0);
    parameters.SetAxisY2(1150);
    duder.SetUpDuderViewRange(100);
    duder.RedisplayBaseSeq();
    duder.HighLiteSelectedBase(20, 30);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QApplication::processEvents();
    const QImage image = pane.grab().toImage();
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(pane, "sequencing-view-60-bases"));

    ChartHandle chart = duder.GetPlotHWnd();
    double letterRow = 0;
    ASSERT_TRUE(chart->GetElement(platform::chartprop::AnnotationY, 0, &letterRow));
    CGraphicsInfoArray colors;
    const std::string order = "ACGT";
    int found = 0;
    for (int i = 0; i < 60; ++i) {
        const QPoint at = PixelOf(pane, duder.Access_XBaseSeqLoc(i), letterRow);
        const QColor color = ToQColor(colors.GetAt(DYEAID + static_cast<int>(order.find(trace.letters[i])))->m_color);
        found += CountNearIn(image, QRect(at.x() - 6, at.y() - 12, 13, 24), color, 200) > 3;
    }
    EXPECT_GE(found, 58) << "each letter stands at its base's column";
    // The numbers 10 ... 60 in magenta at their bases, the selection in two magenta lines.
    const QColor magenta(255, 0, 255);
    for (int number = 10; number <= 60; number += 10) {
        const QPoint at = PixelOf(pane, duder.Access_XBaseSeqLoc(number - 1), duder.GetYAnnotationLoc());
        EXPECT_GT(CountNearIn(image, QRect(at.x() - 30, at.y() - 14, 34, 18), magenta), 2) << number;
    }
    const std::int32_t marks = chart->ArrayCount(platform::chartprop::VerticalMarkX);
    ASSERT_EQ(marks, 2);
    for (double x : {duder.GetBaseLeftDelimitLoc(20), duder.GetBaseRightDelimitLoc(29)}) {
        const QPoint at = PixelOf(pane, x, 400);
        EXPECT_GT(CountNearIn(image, QRect(at.x() - 1, 40, 3, 300), magenta), 100) << x;
    }
    EXPECT_EQ(duder.TrimRegionCount(), 2);
}

// The picture drawn into an image of its own size.
QImage Render(const platform::ChartPicture& picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::QtChartCanvas canvas(painter);
    picture.Replay(canvas, {0, 0, picture.Width(), picture.Height()});
    return image;
}

QString ScreenshotPath(const QString& name)
{
    return QDir(toolbelt_ui_testing::ScreenshotFolder()).filePath(name);
}

TEST(FragmentPictureImageTest, AShiftedFragmentPictureKeepsLabelsOverItsPeaks)
{
    plottest::MadeUpFragments run;
    CFragmentView view;
    view.SetPrinting(1);
    view.SetViewType(2);
    view.SetPlotFragmentSizeShow(1);
    view.SetPlotLocusRangeShow(1);
    view.SetCVMigrationOffset(120.0f);
    std::vector<COLORREF> colors(128);
    CGraphicsInfoArray table;
    for (int channel = 0; channel < 128; ++channel) {
        colors[static_cast<std::size_t>(channel)] = table.LookUpChannelColor(channel, 0);
    }
    view.SetPlotColors(colors.data());
    // The analysis gives peak times on the constant-velocity scale: 120 points at 4 a second
    // earlier, half a minute.
    for (auto& peak : run.peaks) {
        peak.SetAvgMigrationTime(peak.GetAvgMigrationTime() - 0.5);
    }
    view.SetPlotFragment(run.peaks);
    view.SetPlotLocusRange({CLocusMarkInfo(1.0, 2.0, 1), CLocusMarkInfo(3.0, 4.0, 3)});
    // The printout's page is shown in minutes shifted back by the offset.
    auto picture = view.GetPaneMetafile(&run.data, run.channels, 30, 150, platform::PixelRect{0, 0, 1400, 420}, 0, 0);
    ASSERT_NE(picture, nullptr);
    const QImage image = Render(*picture);
    ASSERT_TRUE(image.save(ScreenshotPath("fragment-view-migration-offset.png")));
    // Each label's column holds its peak: the trace colour of its dye lies just below the label.
    ChartHandle chart = view.GetPlotHWnd();
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    int checked = 0, matched = 0;
    const std::int32_t labels = static_cast<std::int32_t>(view.FragmentCount());
    for (std::int32_t i = 0; i < labels; ++i) {
        double x = 0, y = 0;
        chart->GetElement(platform::chartprop::AnnotationX, i, &x);
        chart->GetElement(platform::chartprop::AnnotationY, i, &y);
        std::int32_t axis = 0, px = 0, py = 0;
        if (!chart->Convert(&axis, &px, &py, &x, &y, false, false, 1) || px < 60 || px > 1340) {
            continue;
        }
        ++checked;
        const QColor color = ToQColor(parameters.GetLineColor(static_cast<int>(run.peaks[i].GetPeakDye())));
        matched += CountNearIn(image, QRect(px - 4, py, 9, 12), color, 60) > 0;
    }
    EXPECT_GT(checked, 10);
    EXPECT_GE(matched, checked - 1) << "labels stand over their peaks after the shift";
}

// Each view's picture printed into a PDF through the Qt printer; the text of the PDF read back.
TEST(PanePdfTest, EveryViewPrintsItsPictureIntoAPdf)
{
    plottest::MadeUpFragments run;
    plottest::MadeUpSequencing trace(plottest::MadeUpLetters(60), 12);
    COgramView raw;
    raw.SetPrinting(1);
    raw.SetViewType(12);
    CDuderView duder;
    duder.SetPrinting(1);
    duder.SetViewType(4);
    duder.SetPlotBaseSequence(trace.sequence);
    CFragmentView fragment;
    fragment.SetPrinting(1);
    fragment.SetViewType(2);
    fragment.SetPlotFragmentSizeShow(1);
    fragment.SetPlotFragment(run.peaks);
    const platform::PixelRect rect{0, 0, 1200, 300};
    std::vector<std::unique_ptr<platform::ChartPicture>> pictures;
    pictures.push_back(raw.GetPaneMetafile(&run.data, run.channels, 0, 300, rect, 0, 0));
    pictures.push_back(duder.GetPaneMetafile(&trace.data, trace.Channels(), 0, 732, rect, 0, 0));
    pictures.push_back(fragment.GetPaneMetafile(&run.data, run.channels, 0, 300, rect, 0, 0));
    const std::string path = ScreenshotPath("trace-views.pdf").toStdString();
    std::string error;
    auto device = platform::QtPrintDevice::ForPdfFile(path, 300, &error);
    ASSERT_NE(device, nullptr) << error;
    ASSERT_TRUE(device->StartDoc("trace views", ""));
    ASSERT_TRUE(device->StartPage());
    int top = 100;
    for (const auto& picture : pictures) {
        ASSERT_NE(picture, nullptr);
        platform::PrintChartCanvas canvas(*device, {100, top}, 3.0);
        picture->Replay(canvas, {0, 0, 2300, 575});
        top += 700;
    }
    ASSERT_TRUE(device->EndPage());
    ASSERT_TRUE(device->EndDoc());
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(path), "-"});
    ASSERT_TRUE(text.waitForFinished(20000) && text.exitCode() == 0) << "pdftotext reads the PDF";
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(content.count("Sample Data"), 3) << "each picture titled by its data";
    EXPECT_TRUE(content.contains("Time (Data Points)")) << "the sequencing picture";
    EXPECT_TRUE(content.contains("60.00")) << "a size label";
}

TEST(OgramPaneTest, ThePrintDialogPrintsThePaneIntoTheChosenFile)
{
    FourDyeData data;
    auto pane = data.Pane(900, 360);
    const QString path = ScreenshotPath("pane-print.pdf");
    QFile::remove(path);
    platform::ScriptedDialogs dialogs;
    platform::PrintSetupResult choice;
    choice.outputFile = path.toStdString();
    dialogs.ExpectPrintSetup(std::nullopt).ExpectPrintSetup(choice);
    platform::ScopedStandardDialogs scoped(dialogs);
    EXPECT_FALSE(pane->LaunchPrintPaneDialog()) << "cancelled";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(pane->LaunchPrintPaneDialog());
    EXPECT_TRUE(dialogs.Problems().empty());
    QProcess text;
    text.start("pdftotext", {path, "-"});
    ASSERT_TRUE(text.waitForFinished(20000) && text.exitCode() == 0);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Raw Data"));
}

TEST(MultiOgramSplitterTest, RowsStandInViewTypeOrderAndTheFirstKeepsItsHeight)
{
    FourDyeData data;
    CMultiOgramSplitter splitter;
    splitter.resize(700, 400);
    splitter.show();
    const auto factory = [] { return new COgramPane; };
    for (int viewType : {12, 26, 25, 24}) {
        CPaneView* pane = splitter.ShowView(viewType, data.channels_, factory);
        ASSERT_NE(pane, nullptr);
        if (viewType == 12) {
            EXPECT_TRUE(splitter.IsSinglePaneMode());
            pane->setMinimumHeight(100);
        }
    }
    EXPECT_EQ(splitter.ShowView(25, data.channels_, factory), nullptr) << "a shown type only takes the channels";
    ASSERT_EQ(splitter.count(), 4);
    std::vector<int> types;
    for (int row = 0; row < splitter.count(); ++row) {
        types.push_back(splitter.GetPane(row)->GetViewType());
    }
    EXPECT_EQ(types, (std::vector<int>{12, 24, 25, 26}));
    EXPECT_EQ(splitter.GetNewViewPos(13), 1);
    for (int row = 0; row < 4; ++row) {
        COgramPane* pane = splitter.GetTracePane(row);
        pane->View().DisplaySetOgramArray(&data.set_);
        pane->View().DisplayData(0, 0);
    }
    splitter.SetFirstRowSizeLock(true);
    ASSERT_TRUE(splitter.AutoSizeRow());
    QApplication::processEvents();
    EXPECT_EQ(splitter.sizes(), (QList<int>{100, 93, 93, 93}));
    EXPECT_FALSE(splitter.handle(1)->isEnabled()) << "the first bar is locked";
    EXPECT_TRUE(splitter.handle(2)->isEnabled());
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(splitter, "splitter-four-rows"));
    splitter.CloseView(24);
    splitter.CloseView(25);
    splitter.CloseView(26);
    EXPECT_TRUE(splitter.IsSinglePaneMode());
    EXPECT_EQ(splitter.GetViewPos(12), 0);
}

TEST(MultiOgramSplitterTest, AxisSettingsReachTheMatchingPanes)
{
    FourDyeData data;
    CMultiOgramSplitter splitter;
    splitter.resize(700, 400);
    const auto factory = [] { return new COgramPane; };
    for (int viewType : {4, 5, 12}) {
        splitter.ShowView(viewType, data.channels_, factory);
    }
    CPlotParameters source;
    splitter.GetTracePane(0)->View().DisplayGetPlotParms(source);
    source.SetLabelY("Signal");
    source.SetAxisY1(0);
    source.SetAxisY2(900);
    source.SetAutoScaleY(0);
    splitter.ApplyToAllLabelDisplay(1, source, 4);
    std::vector<std::string> labels;
    for (int row = 0; row < 3; ++row) {
        CPlotParameters parameters;
        splitter.GetTracePane(row)->View().DisplayGetPlotParms(parameters);
        labels.push_back(parameters.GetLabelY());
    }
    EXPECT_EQ(labels[0], "Signal");
    EXPECT_EQ(labels[1], "Signal") << "analysed data 2 goes with analysed data";
    EXPECT_NE(labels[2], "Signal") << "raw data does not";
    splitter.ApplyToAllLabelDisplay(1, std::nullopt, 4);
    EXPECT_EQ(splitter.GetTracePane(0)->View().GetYApplyAllON(), 0);
    CPlotParameters unchanged;
    splitter.GetTracePane(0)->View().DisplayGetPlotParms(unchanged);
    EXPECT_EQ(unchanged.GetLabelY(), "Signal") << "no source copies nothing";

    splitter.UpdateAllDyeColor(2, 0x123456);
    CPlotParameters colored;
    splitter.GetTracePane(2)->View().DisplayGetPlotParms(colored);
    EXPECT_EQ(colored.GetLineColor(YXToSeq(0, 2)), 0x123456u);
    EXPECT_NE(colored.GetLineColor(YXToSeq(0, 1)), 0x123456u);
}

TEST(MultiOgramSplitterTest, ViewTypesNameSourcesAndTypes)
{
    EXPECT_EQ(CMultiOgramSplitter::GetDataSource(12), 0);
    EXPECT_EQ(CMultiOgramSplitter::GetDataSource(13), 1);
    EXPECT_EQ(CMultiOgramSplitter::GetDataSource(25), 8);
    EXPECT_EQ(CMultiOgramSplitter::GetDataType(20), 0);
    EXPECT_EQ(CMultiOgramSplitter::GetDataType(25), 5);
    EXPECT_TRUE(CMultiOgramSplitter::IsValidDyeViewType(19));
    EXPECT_FALSE(CMultiOgramSplitter::IsValidDyeViewType(24));
}

} // namespace
