#include "sequencing/graphics/OgramView.h"

#include "TestChannelData.h"
#include "platform/print/RecordingPrintDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace platform::chartprop;
using plottest::ChannelData;

class RecordingHost : public COgramViewHost {
public:
    bool RequestColorTable(COgramView&) override
    {
        ++colorRequests;
        return true;
    }
    bool ActiveViewIsNotLive() const override { return notLive; }
    platform::PixelRect ClientRect() const override { return {0, 0, 800, 400}; }
    void InvalidateChart() override { ++invalidated; }
    void SetToolTipText(const std::string& text) override { toolTip = text; }

    int colorRequests = 0;
    int invalidated = 0;
    bool notLive = false;
    std::string toolTip;
};

// Four dye channels of capillary A, each run as long as its own end time, 2 points a second.
class OgramViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        view_.SetViewType(12);
        view_.DisplaySetChannels(channels_);
        view_.DisplayInit();
        view_.DisplaySetOgramArray(&set_);
        chart_ = view_.GetPlotHWnd();
        ASSERT_NE(chart_, nullptr);
    }

    plottest::FourDyes run_{{60, 50, 40, 30}, [](int dye, double t) {
                                return static_cast<float>(100 * (dye + 1) + 50 * std::sin(t / 3.0));
                            }};
    std::vector<std::unique_ptr<ChannelData>>& data_ = run_.dyes;
    CBaseOgramDataArray& set_ = run_.data;
    CChannelIDList& channels_ = run_.channels;
    RecordingHost host_;
    COgramView view_{&host_};
    ChartHandle chart_ = nullptr;
};

TEST_F(OgramViewTest, InitReadsTheColourTableOnceAndStampsTheChannelColours)
{
    const int requests = host_.colorRequests;
    EXPECT_GE(requests, 1);
    view_.DisplayInit();
    EXPECT_EQ(host_.colorRequests, requests) << "the table is read once";
    EXPECT_TRUE(view_.IsGraphicsParamsSet());
    CGraphicsInfoArray table;
    CPlotParameters parameters;
    view_.DisplayGetPlotParms(parameters);
    EXPECT_EQ(parameters.GetViewType(), 12);
    for (int dye = 0; dye < 4; ++dye) {
        EXPECT_EQ(parameters.GetLineColor(dye), table.LookUpChannelColor(dye, 0));
    }
}

TEST_F(OgramViewTest, ViewTypesSetTheChartFlag2425)
{
    struct Case {
        int viewType;
        int expect;
    };
    for (const Case c : {Case{25, 1}, Case{26, 0}, Case{12, 2}, Case{2, 2}}) {
        view_.SetViewType(c.viewType);
        EXPECT_EQ(chart_->GetInt(2425), c.expect) << "view type " << c.viewType;
    }
}

TEST_F(OgramViewTest, WholeRunDrawsEachChannelOverItsOwnRun)
{
    view_.DisplayData(0, 0);
    CPlotLayer* layer = view_.GetPlotWnd()->GetLayer();
    ASSERT_EQ(layer->Elements().size(), 4u);
    const double ends[4] = {60, 50, 40, 30};
    int i = 0;
    for (const auto& element : layer->Elements()) {
        double start = 0, stop = 0;
        LONG points = 0;
        element->GetDataPoints(start, stop, points);
        EXPECT_EQ(element->GetSubsetNum(), i);
        EXPECT_DOUBLE_EQ(stop, ends[i]) << "own run";
        EXPECT_EQ(points, static_cast<LONG>(ends[i] * 2) + 1);
        ++i;
    }
    EXPECT_EQ(chart_->GetInt(Points), 121) << "the longest run";
    EXPECT_EQ(chart_->GetInt(Subsets), 4);
    EXPECT_NE(view_.GetYAnnotationLoc(), 0.0);
}

TEST_F(OgramViewTest, AnAlignedRangeGivesEveryChannelTheSamePointCount)
{
    view_.DisplayData(10, 20);
    EXPECT_EQ(view_.GetPlotWnd()->GetMaxAllocSize(), 21) << "trunc(10 * 2 + 0.0001) + 1";
    EXPECT_EQ(chart_->GetInt(Points), 21);
    std::vector<float> xs(chart_->ArrayCount(XData));
    chart_->GetArray(XData, xs.data());
    ASSERT_EQ(xs.size(), 4u * 21u) << "every channel over the same range";
    for (int subset = 0; subset < 4; ++subset) {
        EXPECT_FLOAT_EQ(xs[subset * 21], 10.0f / 60.0f);
        EXPECT_FLOAT_EQ(xs[subset * 21 + 20], 20.0f / 60.0f);
    }
}

TEST_F(OgramViewTest, AChannelWithoutPointsStopsTheWholeDrawing)
{
    data_[1]->SetEndTime(0);
    chart_->EnableWriteLog(true);
    view_.DisplayData(0, 0);
    EXPECT_EQ(view_.GetPlotWnd()->GetLayer()->Elements().size(), 1u) << "channels after it are not drawn";
    EXPECT_TRUE(chart_->WritesOf(YData).empty()) << "nothing is plotted";
    EXPECT_EQ(view_.GetYAnnotationLoc(), 0.0) << "the annotation place stays";
}

TEST_F(OgramViewTest, NullDataKeepsTheCurrentSet)
{
    view_.DisplaySetOgramArray(nullptr);
    ASSERT_NE(view_.GetIOGramDataArray(), nullptr);
    EXPECT_TRUE(view_.GetIOGramDataArray()->GetInterface(3).Get() != nullptr);
    view_.DisplayReady();
    EXPECT_EQ(view_.GetIOGramDataArray(), nullptr);
}

TEST(OgramViewNamesTest, ChannelNamesFollowSourceTypeAndProgram)
{
    struct Case {
        const char* what;
        GraphicsAppType app;
        int currentType;
        bool activeNotLive;
        int source, type;
        const char* expect;
    };
    const Case cases[] = {
        {"dye", GRAPHICS_ANALYSIS, 1, false, 0, 2, "Dye G"},
        {"scan 1", GRAPHICS_ANALYSIS, 2, false, 3, 0, "Scan 1"},
        {"scan has no dye 3", GRAPHICS_ANALYSIS, 2, false, 3, 2, ""},
        {"current D in the live monitor", GRAPHICS_LIVE, 1, false, 3, 8, "Current D"},
        {"current under a non-live active view", GRAPHICS_LIVE, 1, true, 3, 4, "Current"},
        {"instrument current has no name", GRAPHICS_LIVE, 1, false, 8, 4, ""},
        {"instrument voltage", GRAPHICS_LIVE, 1, false, 8, 5, "Voltage"},
        {"instrument total inject current", GRAPHICS_FRAGMENT, 1, false, 8, 10, "Total Inject Current"},
        {"capillary voltage has no name", GRAPHICS_LIVE, 1, false, 2, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        host.notLive = c.activeNotLive;
        COgramView view(&host);
        view.SetLiveUpdateApp(c.app);
        view.SetCurrentType(c.currentType);
        EXPECT_EQ(view.GetChanIDToolTips(YXToSeq(c.source, c.type)), c.expect);
    }
}

TEST(OgramViewNamesTest, ColourLegendsBelongToTheLiveMonitor)
{
    COgramView view;
    EXPECT_EQ(view.GetColorCodeResourceID(12), 0);
    view.SetLiveUpdateApp(GRAPHICS_LIVE);
    const std::pair<int, int> cases[] = {{12, 5010}, {13, 5011}, {19, 5017}, {24, 5018}, {25, 5019}, {26, 5020}};
    for (auto [viewType, id] : cases) {
        EXPECT_EQ(view.GetColorCodeResourceID(viewType), id) << viewType;
    }
}

TEST_F(OgramViewTest, HoveringATraceNamesItsChannel)
{
    view_.DisplayData(0, 0);
    platform::HotSpotRecord spot;
    spot.kind = HotSpotSubset;
    spot.data1 = 1;
    chart_->SetArray(HotSpotData, reinterpret_cast<const std::uint8_t*>(&spot), sizeof spot);
    view_.OnChartNotification(MouseNotice);
    EXPECT_EQ(host_.toolTip, "Dye C");
    view_.OnChartNotification(HotSpotLeft);
    EXPECT_EQ(host_.toolTip, "");
}

TEST_F(OgramViewTest, PrintColoursReplaceAllEntriesButOnlyTwelveStandardColours)
{
    std::vector<COLORREF> colors(128);
    for (int i = 0; i < 128; ++i) {
        colors[i] = 0x010101u * static_cast<COLORREF>(i);
    }
    view_.SetPlotColors(colors.data());
    EXPECT_EQ(view_.PrintColors()[127], colors[127]);
    std::vector<COLORREF> standard(12);
    view_.GetGraphicsInfoArrayCopy().GetStandardPrintColors(standard.data(), 12);
    CGraphicsInfoArray expected;
    expected.SetStandardPrintColors(colors.data(), 12);
    std::vector<COLORREF> want(12);
    expected.GetStandardPrintColors(want.data(), 12);
    EXPECT_EQ(standard, want);
    EXPECT_TRUE(view_.GetGraphicsInfoArrayCopy().AreDisplayColorsEqual(CGraphicsInfoArray()));
}

TEST_F(OgramViewTest, DyeMaskListsTheSubsetsOfTheChosenDyes)
{
    view_.DisplayData(0, 0);
    view_.DisplayRandomDyeSubset(5);
    std::vector<std::int32_t> shown(chart_->ArrayCount(SubsetsToShow));
    chart_->GetArray(SubsetsToShow, shown.data());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 2})) << "dyes 1 and 3";
    EXPECT_FALSE(view_.GetPlotWnd()->GetLayer()->IsDye2On());
}

// Zooms the view to 10 .. 20 seconds the way the chart's zoom box does.
void ZoomTo(COgramView& view, double x1, double x2)
{
    ChartHandle chart = view.GetPlotHWnd();
    chart->StartZoom(x1 / 60.0, x2 / 60.0, 0, 400);
    view.OnChartNotification(ZoomFinished);
}

TEST_F(OgramViewTest, ScrollPositionsRunOverTheFullRange)
{
    view_.DisplayData(0, 0);
    view_.SetUpGraphMode();
    EXPECT_EQ(chart_->GetInt(ZoomStyle), 3);
    ZoomTo(view_, 10, 20);
    ASSERT_TRUE(view_.IsViewZoomed());
    const double width = 10.0 / 60.0;
    // Where the zoom window starts for a position over the full range as it stands (the safe
    // setters widen the full range a little when the window touches its ends).
    const auto startFor = [&](double fraction) {
        const double fullMin = view_.GetPlotWnd()->GetSafeXMin(chart_);
        const double fullMax = view_.GetPlotWnd()->GetSafeXMax(chart_);
        return fullMin + fraction * (fullMax - fullMin - width);
    };
    struct Case {
        int code, position;
        bool moves;
    };
    const Case cases[] = {
        {5, 0, true}, {5, 30000, true}, {4, 0, false}, {2, 15000, true}, {8, 0, false}, {0, 30000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " position " << c.position);
        const double before = view_.GetPlotWnd()->GetSafeZoomXMin(chart_);
        const double expect = c.moves ? startFor(c.position / 30000.0) : before;
        view_.OnHScroll(c.code, c.position);
        EXPECT_NEAR(view_.GetPlotWnd()->GetSafeZoomXMin(chart_), expect, 1e-9);
        EXPECT_NEAR(view_.GetPlotWnd()->GetSafeZoomXMax(chart_) - view_.GetPlotWnd()->GetSafeZoomXMin(chart_), width,
                    1e-9);
    }
    CPlotRect range;
    view_.GetPlotWnd()->GetHScrollRangeRect(range);
    EXPECT_NEAR(range.GetXRight(), view_.GetPlotWnd()->GetSafeZoomXMax(chart_), 1e-9);
    EXPECT_NEAR(view_.GetPlotWnd()->GetPlotParametersRef().GetAxisX1(), range.GetXLeft(), 1e-9);
}

TEST_F(OgramViewTest, TwoUnzoomStepsComeBackFromTwoZooms)
{
    view_.DisplayData(0, 0);
    view_.SetUpGraphMode();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    view_.GetAxisValues(x1, x2, y1, y2);
    ZoomTo(view_, 10, 40);
    ZoomTo(view_, 15, 25);
    EXPECT_EQ(view_.GetPlotWnd()->GetLayer()->ZoomStack().size(), 2u);
    view_.DisplayUnzoom(FALSE);
    EXPECT_TRUE(view_.IsViewZoomed());
    view_.DisplayUnzoom(FALSE);
    EXPECT_FALSE(view_.IsViewZoomed());
    double a = 0, b = 0, c = 0, d = 0;
    view_.GetAxisValues(a, b, c, d);
    EXPECT_DOUBLE_EQ(a, x1);
    EXPECT_DOUBLE_EQ(b, x2);
}

TEST_F(OgramViewTest, GraphModesConfigureTheChart)
{
    view_.SetGraphMode(GRAPH_MODE_PAN);
    view_.SetUpGraphMode();
    EXPECT_EQ(chart_->GetInt(AllowZooming), 1);
    EXPECT_EQ(chart_->GetInt(3205), 1);
    EXPECT_EQ(chart_->GetInt(ZoomStyle), 0);
    view_.SetGraphMode(3);
    view_.SetUpGraphMode();
    chart_->EnableWriteLog(true);
    view_.DisplayUnzoom(TRUE);
    EXPECT_TRUE(chart_->WritesOf(ZoomStyle).empty()) << "graph modes 3 and 4 leave 3282 alone";
}

TEST_F(OgramViewTest, APanMovesTheAxesByTheDragDistance)
{
    view_.DisplayData(0, 0);
    view_.SetGraphMode(GRAPH_MODE_PAN);
    view_.SetUpGraphMode();
    chart_->ResetImage(800, 400);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    view_.GetAxisValues(x1, x2, y1, y2);
    const double anchor[2] = {0.5, 200.0};
    chart_->SetArray(GraphPoint, anchor, 2);
    view_.OnChartNotification(MouseNotice);
    EXPECT_EQ(chart_->GetInt(MouseMode), 5);
    // Drag 0.1 minutes and 50 counts further on.
    std::int32_t pixel[2] = {0, 0};
    double gx = 0.6, gy = 250.0;
    std::int32_t axis = 0;
    ASSERT_TRUE(chart_->Convert(&axis, &pixel[0], &pixel[1], &gx, &gy, false, false, 1));
    chart_->SetArray(CursorPosition, pixel, 2);
    double px = 0, py = 0;
    chart_->Convert(&axis, &pixel[0], &pixel[1], &px, &py, false, false, 0);
    view_.OnChartNotification(MouseNotice);
    double a = 0, b = 0, c = 0, d = 0;
    view_.GetAxisValues(a, b, c, d);
    EXPECT_NEAR(a, x1 - (px - 0.5), 1e-6);
    EXPECT_NEAR(b, x2 - (px - 0.5), 1e-6);
    EXPECT_NEAR(d, y2 - (py - 200.0), 1e-3);
    EXPECT_GT(host_.invalidated, 0);
    view_.OnChartNotification(ButtonReleased);
    EXPECT_EQ(chart_->GetInt(MouseMode), 0);
    EXPECT_EQ(chart_->ArrayCount(VerticalMarkX), 0);
}

TEST_F(OgramViewTest, ValidZoomTimesAreTheCommonRunOfTheChannels)
{
    view_.GetPlotWnd()->SetConvertToMinutes(1);
    view_.GetPlotWnd()->SetHScrollRangeRect(CPlotRect(-1.0, 2.0, 0, 1));
    double start = 0, stop = 0;
    view_.GetValidZoomStartStopTime(start, stop);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(stop, 30.0) << "the shortest channel ends at 30 s";
}

TEST_F(OgramViewTest, PicturesReplayIntoAPageAndNeedARange)
{
    view_.DisplayData(0, 0);
    EXPECT_EQ(view_.GetPaneMetafile(0, 0), nullptr) << "even with data";
    COgramView printer;
    printer.SetPrinting(1);
    auto picture = printer.GetPaneMetafile(&set_, channels_, 0, 30, platform::PixelRect{}, 0, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 800);
    EXPECT_EQ(picture->Height(), 250);
    EXPECT_GT(picture->CallCount(), 10u);
    EXPECT_EQ(printer.GetPaneMetafile(nullptr, channels_, 0, 30, 0, 0), nullptr);

    platform::RecordingPrintDevice device;
    ASSERT_TRUE(device.StartDoc("pane", ""));
    ASSERT_TRUE(device.StartPage());
    EXPECT_EQ(printer.CreatePaneDC(device, platform::PrintRect{150, 150, 4950, 3150}, &set_, channels_, 0, 30), 1);
    int lines = 0;
    for (const auto& call : device.Calls()) {
        lines += call.rfind("Line ", 0) == 0;
    }
    EXPECT_GT(lines, 50) << "traces reach the page";
}

} // namespace

namespace {

TEST_F(OgramViewTest, TheZoomNoticeAfterASpecialZoomDoesNotZoomAgain)
{
    view_.DisplayData(0, 0);
    view_.SetUpGraphMode();
    view_.PerformSpecialZoom();
    ASSERT_EQ(view_.GetPlotWnd()->GetLayer()->ZoomStack().size(), 1u);
    view_.OnChartNotification(ZoomFinished);
    EXPECT_EQ(view_.GetPlotWnd()->GetLayer()->ZoomStack().size(), 1u);
    view_.OnChartNotification(ZoomFinished);
    EXPECT_EQ(view_.GetPlotWnd()->GetLayer()->ZoomStack().size(), 2u) << "the next box zooms again";
}

} // namespace

namespace {

// A host whose option sheet's current page has its switches set by the test.
class SwitchHost : public COgramViewHost {
public:
    std::optional<std::array<bool, 9>> CurrentPageSwitches() const override { return switches; }
    std::optional<std::array<bool, 9>> switches;
};

TEST(OgramViewCurrentTest, TheCurrentPageChoosesTheCapillaryCurrents)
{
    // Separation current of capillaries A to D.
    plottest::FourDyes run({60, 60, 60, 60}, [](int, double t) { return static_cast<float>(t); });
    CBaseOgramDataArray currents;
    CChannelIDList channels;
    for (int capillary = 0; capillary < 4; ++capillary) {
        currents.AddInterface(YXToSeq(capillary, 4), CBaseOgramDataArray::DataPtr(run.dyes[capillary].get()));
        channels.AddChannel(capillary, 4);
    }
    SwitchHost host;
    COgramView view(&host);
    view.SetViewType(24);
    view.DisplaySetChannels(channels);
    view.DisplayInit();
    view.DisplayData(&currents, 0, 0);
    ChartHandle chart = view.GetPlotHWnd();
    chart->EnableWriteLog(true);
    view.DisplayCurrentSubset();
    EXPECT_TRUE(chart->WritesOf(SubsetsToShow).empty()) << "no sheet: nothing happens";
    host.switches = std::array<bool, 9>{false, true, false, true, true, true, true, true, false};
    view.DisplayCurrentSubset();
    std::vector<std::int32_t> shown(static_cast<std::size_t>(chart->ArrayCount(SubsetsToShow)));
    chart->GetArray(SubsetsToShow, shown.data());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 3})) << "capillaries B and D";
    EXPECT_FALSE(view.GetPlotWnd()->GetLayer()->IsCurrOn(0));
    view.DisplayReady();
}

} // namespace

namespace {

TEST(OgramViewLiveTest, ATypedRangeCoveringAllDataEndsTheZoomAndReadsTheCommonRun)
{
    plottest::FourDyes run({60, 50, 40, 30}, [](int dye, double t) { return static_cast<float>(dye * 10 + t); });
    COgramView view;
    view.SetLiveUpdateApp(GRAPHICS_LIVE);
    view.SetViewType(12);
    view.DisplaySetChannels(run.channels);
    view.DisplayInit();
    view.DisplayData(&run.data, 0, 0);
    ChartHandle chart = view.GetPlotHWnd();
    chart->StartZoom(0.1, 0.3, 0, 100);
    view.OnChartNotification(ZoomFinished);
    ASSERT_TRUE(view.IsViewZoomed());
    const int readsBefore = run.dyes[0]->m_reads;

    // Part of the run: special zoom over the typed range.
    CPlotParameters parameters;
    view.DisplayGetPlotParms(parameters);
    parameters.SetXManualZoomScrollOn(0);
    parameters.SetAxisX1(0.2);
    parameters.SetAxisX2(0.4);
    view.DisplaySetPlotParms(parameters);
    view.DisplayXManualZoomScroll();
    EXPECT_EQ(view.GetPlotWnd()->GetSpecialZoomMode(), 1);
    CPlotRect range;
    view.GetPlotWnd()->GetHScrollRangeRect(range);
    EXPECT_DOUBLE_EQ(range.GetXLeft(), 0.2);

    // All of it: the zoom ends, special zoom is left and the traces are read again.
    parameters.SetAxisX1(0.0);
    parameters.SetAxisX2(2.0);
    view.DisplaySetPlotParms(parameters);
    chart->EnableWriteLog(true);
    view.DisplayXManualZoomScroll();
    EXPECT_FALSE(view.IsViewZoomed());
    EXPECT_EQ(view.GetPlotWnd()->GetSpecialZoomMode(), 0);
    EXPECT_EQ(chart->GetInt(Zoomed), 0) << "the chart's own zoom ended";
    EXPECT_GT(run.dyes[0]->m_reads, readsBefore) << "the traces are read again";
    view.DisplayReady();
}

} // namespace
