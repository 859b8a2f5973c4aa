#include "sequencing/graphics/PlotWnd.h"

#include "TestChannelData.h"
#include "platform/ui/ScriptedPrompter.h"
#include "sequencing/graphics/RangeRounding.h"
#include "system/toolbelt/display/GraphicsInfoArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

namespace {

using namespace platform::chartprop;
using plottest::CTestView;

// Charts that log their writes from the first one.
class PlotWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        CPlotWnd::SetChartFactory([] {
            auto chart = std::make_unique<platform::ChartModel>();
            chart->EnableWriteLog(true);
            return chart;
        });
    }
    void TearDown() override { CPlotWnd::SetChartFactory(nullptr); }

    CTestView view_;
};

TEST_F(PlotWndTest, EmptyNameAndRectangleGiveW3AndAn800By500Chart)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 3);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(window.GetPltWndName(), "w3");
    EXPECT_EQ(window.GetControlId(), 103);
    EXPECT_EQ(chart->WindowWidth(), 800);
    EXPECT_EQ(chart->WindowHeight(), 500);
    ASSERT_NE(window.GetLayer(), nullptr);
    // Minutes are on once the layer is added: 0..300 seconds becomes 0..5.
    EXPECT_EQ(window.GetPlotParametersRef().GetAxisX2(), 5.0);
    EXPECT_EQ(chart->GetDouble(ManualMaxX), 5.0);
    window.DeletePlotWindow();
    EXPECT_EQ(window.GetChart(), nullptr);
    EXPECT_EQ(window.GetControlId(), 102);

    CPlotWnd named(&view_);
    const platform::PixelRect rect{0, 0, 300, 200};
    named.CreatePlotWindow(nullptr, &rect, "pane", 1);
    EXPECT_EQ(named.GetPltWndName(), "pane");
    EXPECT_EQ(named.GetChart()->WindowWidth(), 300);
}

TEST_F(PlotWndTest, FailedChartCreationSaysSoAndLeavesNoLayer)
{
    CPlotWnd::SetChartFactory([] { return std::unique_ptr<platform::ChartModel>(); });
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Chart window could not be created", 1);
    platform::ScopedPrompter scoped(prompter);
    CPlotWnd window(&view_);
    EXPECT_EQ(window.CreatePlotWindow(nullptr, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(window.GetLayer(), nullptr);
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_EQ(prompter.Shown().size(), 1u);
}

TEST_F(PlotWndTest, EveryPropertyOfTheFixedLookReadsBack)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    // The last value each integer, double and text property got is what the chart answers.
    static const std::regex integer(R"(^int (\d+) = (-?\d+)$)"), real(R"(^double (\d+) = (\S+)$)"),
        text(R"(^text (\d+) = (.*)$)");
    std::map<int, std::string> last;
    std::smatch match;
    for (const auto& line : chart->WriteLog()) {
        if (std::regex_match(line, match, integer) || std::regex_match(line, match, real) ||
            std::regex_match(line, match, text)) {
            last[std::stoi(match[1])] = line.substr(0, line.find(' ')) + ":" + match[2].str();
        }
    }
    ASSERT_GT(last.size(), 60u);
    for (const auto& [property, value] : last) {
        SCOPED_TRACE(property);
        const std::string kind = value.substr(0, value.find(':'));
        const std::string written = value.substr(value.find(':') + 1);
        if (kind == "int") {
            EXPECT_EQ(chart->GetInt(property), std::stoi(written));
        } else if (kind == "double") {
            EXPECT_NEAR(chart->GetDouble(property), std::stod(written), 1e-8 * std::fabs(std::stod(written)));
        } else {
            EXPECT_EQ(chart->GetText(property), written);
        }
    }
    // A few values as the fixed look gives them.
    EXPECT_EQ(chart->GetInt(Subsets), 4);
    EXPECT_EQ(chart->GetInt(ZoomStyle), 3);
    EXPECT_EQ(chart->GetInt(DeskColor), 0xC0C0C0);
    EXPECT_EQ(chart->GetInt(3652), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(chart->GetDouble(2635)), 1.2f);
    EXPECT_EQ(chart->GetDouble(3656), -9999.0);
    EXPECT_EQ(chart->ArrayCount(LineTypes), 4) << "the second write of 3271 is the one kept";
    EXPECT_EQ(chart->ArrayCount(PointTypes), 8);
    EXPECT_EQ(chart->GetText(TitleFont), "Arial");
    EXPECT_EQ(chart->GetText(MainTitle), "Raw Data");
}

TEST_F(PlotWndTest, SafeAccessorsNeverPassValuesBeyondTheFloatRange)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    chart->SetDouble(ManualMaxY, 1e39);
    EXPECT_EQ(window.GetSafeYMax(chart), 1.0);
    chart->SetDouble(ManualMinX, -1e39);
    EXPECT_EQ(window.GetSafeXMin(chart), 0.0);
    window.SetSafeXMax(chart, 1e39);
    EXPECT_EQ(chart->GetDouble(ManualMaxX), 300.0);
    EXPECT_EQ(chart->GetInt(ManualScaleX), 3);
    window.SetSafeYMin(chart, std::nan(""));
    EXPECT_EQ(chart->GetDouble(ManualMinY), -1.0);
    // Without a chart the defaults come back and nothing is written.
    EXPECT_EQ(window.GetSafeZoomXMax(nullptr), 300.0);
    CPlotWnd bare;
    EXPECT_EQ(bare.GetSafeZoomYMin(chart), -1.0) << "no layer";
}

TEST_F(PlotWndTest, ZoomSettersWaitForTheZoomAndWidenTheFullRange)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    window.SetSafeXMin(chart, 0.0);
    chart->ClearWriteLog();
    window.SetSafeZoomXMin(chart, 1.0);
    EXPECT_TRUE(chart->WriteLog().empty()) << "not zoomed: nothing written";

    chart->SetInt(Zoomed, 1);
    window.SetSafeZoomXMin(chart, -2.0);
    EXPECT_DOUBLE_EQ(chart->GetDouble(ManualMinX), -2.1);
    EXPECT_EQ(chart->GetDouble(ZoomMinX), -2.0);
    EXPECT_EQ(window.GetPlotParametersRef().GetAxisX1(), -2.0);
    window.SetSafeXMax(chart, 5.0);
    window.SetSafeZoomXMax(chart, 7.0);
    EXPECT_DOUBLE_EQ(chart->GetDouble(ManualMaxX), 7.1);
}

TEST_F(PlotWndTest, SeveralAxesAreEachWritten)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    const std::int32_t axes[4] = {1, 1, 0, 0};
    chart->SetArray(AxesInUse, axes, 4);
    chart->ClearWriteLog();
    window.SetSafeYMax(chart, 10.0);
    EXPECT_EQ(chart->WritesOf(ManualMaxY).size(), 4u);
    EXPECT_EQ(chart->WritesOf(WorkingAxis).back(), "int 3006 = 3");
}

TEST(RangeRoundingTest, RoundsOutwardToSevenSignificantFigures)
{
    struct Case {
        double low, high, expectLow, expectHigh;
    };
    const Case cases[] = {
        {0.123456789, 9.87654321, 0.123456, 9.876544},
        {0.0, 0.0, 0.0, 1.0},
        {100.0, 100.0, 100.0, 100.0001},
    };
    for (const auto& c : cases) {
        double low = c.low, high = c.high;
        ComputeNewMinMaxSigFig(low, high, 3);
        EXPECT_NEAR(low, c.expectLow, 1e-12) << c.low;
        EXPECT_NEAR(high, c.expectHigh, 1e-12) << c.high;
    }
}

TEST_F(PlotWndTest, EqualParametersWriteOnlyLineColoursAndTypes)
{
    plottest::ChannelData data(2.0, 10.0, [](double) { return 1.0f; });
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    window.AllocMem(0);
    window.CreateOgrams(&data, 0, 0, 0, 0, 2.0, 0, 0.0f);
    CPlotParameters same;
    window.GetPlotParameters(same);
    chart->ClearWriteLog();
    window.SetPlotParameters(same);
    std::vector<std::string> writes;
    for (const auto& line : chart->WriteLog()) {
        if (line != "reinitialise" && line.rfind("reset image", 0) != 0) {
            writes.push_back(line);
        }
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"int[4] 2190", "int[4] 3271"}));

    // Only the quality type or shading changed: nothing for them reaches the chart.
    CPlotParameters quality = same;
    quality.SetQualityType(3);
    quality.SetQualityShadingType(2);
    chart->ClearWriteLog();
    window.SetPlotParameters(quality);
    for (const auto& line : chart->WriteLog()) {
        EXPECT_TRUE(line.rfind("int[4]", 0) == 0 || line == "reinitialise" || line.rfind("reset image", 0) == 0)
            << line;
    }
    EXPECT_EQ(window.GetPlotParametersRef().GetQualityType(), 3) << "the record is still taken";
}

TEST_F(PlotWndTest, ChangedParametersAreWrittenPropertyByProperty)
{
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    CPlotParameters changed;
    window.GetPlotParameters(changed);
    changed.SetBackgndColor(0x000000);
    changed.SetDeskBackgnd(0x808080);
    changed.SetXUnitOn(0);
    changed.SetQualityPlotType(0);
    changed.GetPlotInfo()->SetLabelY("Volts");
    changed.SetAxisY1(0.123456789);
    chart->ClearWriteLog();
    window.SetPlotParameters(changed);
    EXPECT_EQ(chart->WritesOf(GraphBackColor), (std::vector<std::string>{"int 2340 = 0"}));
    EXPECT_EQ(chart->WritesOf(DeskColor), (std::vector<std::string>{"int 2320 = 8421504"}));
    EXPECT_EQ(chart->WritesOf(DeskHighlightColor), (std::vector<std::string>{"int 2330 = 8421504"}));
    EXPECT_EQ(chart->WritesOf(3029), (std::vector<std::string>{"int 3029 = 1"}));
    EXPECT_TRUE(chart->WritesOf(3027).empty());
    EXPECT_EQ(chart->WritesOf(PlottingMethod), (std::vector<std::string>{"int 3090 = 0"}));
    EXPECT_EQ(chart->GetText(YAxisLabel), "Volts");
    EXPECT_DOUBLE_EQ(chart->GetDouble(ManualMinY), 0.123456);
}

// A view with a colour table, as the main window keeps it.
class TableView : public CTestView {
public:
    CGraphicsInfoArray* GetGraphicsInfoArray() override { return &m_table; }
    CGraphicsInfoArray m_table;
};

TEST_F(PlotWndTest, ParametersReachTheViewsColourTable)
{
    TableView view;
    CPlotWnd window(&view);
    window.CreatePlotWindow(nullptr, nullptr, "", 1);
    CBitVector channels;
    channels += 1;  // capillary A, dye 1: entry 7
    channels += 26; // capillary C (source 2), current (type 4): entry 13
    window.SetBitVector(channels);
    CPlotParameters parameters;
    window.GetPlotParameters(parameters);
    parameters.SetLineColor(1, 0x111111);
    parameters.SetLineColor(26, 0x222222);
    parameters.SetBackgndColor(0x333333);
    parameters.GetPlotInfo()->SetQualityColor(0x444444);
    window.SetPlotParameters(parameters);
    ASSERT_GT(view.m_table.GetSize(), 33);
    EXPECT_EQ(view.m_table.GetAt(7)->m_color, 0x111111u);
    EXPECT_EQ(view.m_table.GetAt(13)->m_color, 0x222222u);
    EXPECT_EQ(view.m_table.GetAt(4)->m_color, 0x333333u);
    EXPECT_EQ(view.m_table.GetAt(33)->m_color, 0x444444u);
}

TEST_F(PlotWndTest, ViewTitlesFollowTheViewType)
{
    struct Case {
        GraphicsAppType app;
        int viewType;
        const char* title;
    };
    const Case cases[] = {{GRAPHICS_ANALYSIS, 12, "Raw Data"}, {GRAPHICS_LIVE, 12, " "},
                          {GRAPHICS_ANALYSIS, 2, "Fragment Data"}, {GRAPHICS_ANALYSIS, 5, "Analyzed Data 2"},
                          {GRAPHICS_ANALYSIS, 11, "Base Sequence"}, {GRAPHICS_ANALYSIS, 26, "Temperature"},
                          {GRAPHICS_ANALYSIS, 17, " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewType);
        view_.m_appType = c.app;
        view_.m_viewType = c.viewType;
        CPlotWnd window(&view_);
        ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
        EXPECT_EQ(chart->GetText(MainTitle), c.title);
        EXPECT_EQ(window.GetPlotParametersRef().GetPlotInfo()->GetMainTitle(), c.title);
    }
}

TEST_F(PlotWndTest, ClearEmptiesThePlotAndEndsTheZoom)
{
    plottest::ChannelData data(2.0, 10.0, [](double t) { return static_cast<float>(t); });
    CPlotWnd window(&view_);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    window.AllocMem(0);
    window.CreateOgrams(&data, 0, 0, 0, 0, 2.0, 0, 0.0f);
    window.PlotCurrentData();
    chart->StartZoom(1, 2, 1, 2);
    window.PlotWndZoom();
    window.LayerClear();
    EXPECT_EQ(chart->ArrayCount(XData), 0);
    EXPECT_EQ(chart->ArrayCount(YData), 0);
    EXPECT_EQ(chart->GetInt(Zoomed), 0);
    EXPECT_FALSE(window.IsPlotWndZoomed());
    EXPECT_EQ(window.GetLayer()->GetElementPtr(), nullptr);
    EXPECT_EQ(window.GetYOgramMin(), 999999.0);
    EXPECT_EQ(window.GetYOgramMax(), 0.0);
    EXPECT_EQ(window.GetResendFlag(), 1);
    EXPECT_EQ(chart->GetText(YAxisLabel), "Activity (cnts)");
    EXPECT_EQ(window.GetYBuffer(), nullptr);
}

} // namespace
