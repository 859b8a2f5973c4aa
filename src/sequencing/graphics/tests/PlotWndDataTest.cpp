#include "sequencing/graphics/PlotWnd.h"

#include "TestChannelData.h"
#include "sequencing/graphics/Ogram.h"
#include "system/sysmaster/SystemManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform::chartprop;
using plottest::ChannelData;
using plottest::CTestView;

TEST(SampleRateTest, LongRangesLowerTheRateToTheirPointLimit)
{
    struct Case {
        const char* name;
        GraphicsAppType app;
        int viewType;
        double start, stop, rate, samplingTime;
        BOOL changedIn;
        double expectRate, expectSamplingTime;
        BOOL expectChanged;
    };
    const Case cases[] = {
        {"live monitor, 30 minutes at 2 a second", GRAPHICS_LIVE, 12, 0, 1800, 2.0, 0.5, 0, 0.4, 2.5, 1},
        {"analysis limit 1200", GRAPHICS_ANALYSIS, 12, 0, 1800, 2.0, 0.5, 0, 1.0, 1.0, 1},
        {"short range keeps the rate", GRAPHICS_LIVE, 12, 0, 300, 2.0, 0.5, 0, 2.0, 0.5, 0},
        {"view type 10 never changes", GRAPHICS_LIVE, 10, 0, 1800, 2.0, 0.5, 1, 2.0, 0.5, 0},
        {"a changed rate comes back to the data rate", GRAPHICS_LIVE, 12, 0, 300, 2.0, 2.5, 0, 2.0, 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestView view;
        view.m_appType = c.app;
        view.m_viewType = c.viewType;
        CPlotWnd window(&view);
        window.SetRTSamplingTime(c.samplingTime);
        double rate = c.rate;
        BOOL changed = c.changedIn;
        window.CompareAndSetSampleTime(c.start, c.stop, rate, changed);
        EXPECT_DOUBLE_EQ(rate, c.expectRate);
        EXPECT_DOUBLE_EQ(window.GetRTSamplingTime(), c.expectSamplingTime);
        EXPECT_EQ(changed, c.expectChanged);
    }
    EXPECT_EQ(CPlotWnd::ComputeNumberOfPoints(10.0, 20.0, 2.0), 21);
    EXPECT_EQ(CPlotWnd::ComputeNumberOfPoints(20.0, 10.0, 2.0), 19);
}

TEST(SampleRateTest, FullGraphModeKeepsTheRateButNotTheSamplingTime)
{
    // The profile value is read once a process: the check runs in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CSystemManager system;
            system.WriteVAZSystemProfileInt("VAZGraph", "FullGraphMode", 1);
            CTestView view;
            view.m_appType = GRAPHICS_LIVE;
            CPlotWnd window(&view);
            double rate = 2.0;
            BOOL changed = 0;
            window.CompareAndSetSampleTime(0, 1800, rate, changed);
            const bool kept = CPlotWnd::FullGraphMode() == 1 && rate == 2.0 && window.GetRTSamplingTime() == 2.5 &&
                              changed == 1;
            std::exit(kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// One analysis window of one channel.
class PlotDataTest : public testing::Test {
protected:
    void Build(std::function<float(double)> signal, double seconds)
    {
        data_ = std::make_unique<ChannelData>(2.0, seconds, std::move(signal));
        chart_ = window_.CreatePlotWindow(nullptr, nullptr, "", 1);
        window_.UpdateChanList(1);
        ASSERT_TRUE(window_.AllocMem(0));
        ASSERT_TRUE(window_.CreateOgrams(data_.get(), 0, 0, 0, 0, 2.0, 0, 0.0f));
    }

    std::unique_ptr<ChannelData> data_; // outlives the window's traces
    CTestView view_;
    CPlotWnd window_{&view_};
    ChartHandle chart_ = nullptr;
};

TEST_F(PlotDataTest, PlottedPointsReachTheChartAndGapsKeepTheYRange)
{
    Build([](double t) { return t == 2.0 ? -9999.0f : static_cast<float>(10.0 + t); }, 5.0);
    window_.PlotCurrentData();
    EXPECT_EQ(chart_->GetInt(Points), 11);
    EXPECT_EQ(chart_->GetInt(ArraysBySubset), 1);
    std::vector<float> ys(11), xs(11);
    chart_->GetArray(YData, ys.data());
    chart_->GetArray(XData, xs.data());
    EXPECT_EQ(ys[0], 10.0f);
    EXPECT_EQ(ys[4], -9999.0f);
    EXPECT_FLOAT_EQ(xs[10], 5.0f / 60.0f) << "x in minutes";
    EXPECT_EQ(window_.GetYOgramMin(), 10.0);
    EXPECT_EQ(window_.GetYOgramMax(), 15.0) << "-9999 neither lowers nor raises the range";
    EXPECT_EQ(chart_->GetText(XAxisLabel), "Time (Minutes)");
    EXPECT_EQ(chart_->GetText(YAxisLabel), "Signal (cnts)");
    EXPECT_EQ(view_.m_plotTitle, "Raw") << "\"Sample Data\" gives way to its subtitle";
    // Auto scaling shows the element's range and a y range around the data.
    EXPECT_FLOAT_EQ(static_cast<float>(window_.GetSafeXMax(chart_)), 5.0f / 60.0f);
    EXPECT_LT(window_.GetSafeYMin(chart_), 10.0);
    EXPECT_GT(window_.GetSafeYMax(chart_), 15.0);
    window_.LayerClear();
    EXPECT_EQ(window_.GetYOgramMin(), 999999.0);
}

TEST_F(PlotDataTest, ZoomPlotSendsOnlyTheScrollRange)
{
    Build([](double t) { return static_cast<float>(t); }, 60.0);
    CPlotRect range(0.25, 0.5, 0, 1); // minutes 0.25 .. 0.5: seconds 15 .. 30
    window_.SetHScrollRangeRect(range);
    LONG start = 0, stop = 0;
    ASSERT_TRUE(window_.GetStartStopDataIndex(121, start, stop));
    EXPECT_EQ(start, 31) << "the first x above the left bound";
    EXPECT_EQ(stop, 61) << "the first x above the right bound";
    window_.LayerZoomPlot();
    EXPECT_EQ(chart_->GetInt(Points), 31);
    EXPECT_EQ(chart_->GetInt(ArraysBySubset), 0);
    float first = 0;
    chart_->GetElement(YData, 0, &first);
    EXPECT_EQ(first, 15.5f);
}

// The live monitor fed 2 points a second, one block a simulated second.
class LivePlotTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataSet_.AddInterface(0, CBaseOgramDataArray::DataPtr(&data_));
        view_.m_dataSet = &dataSet_;
        chart_ = window_.CreatePlotWindow(nullptr, nullptr, "", 1);
        window_.SetRepaintSink([this](const platform::PixelRect* rect) {
            if (rect == nullptr) {
                ++fullRepaints_;
            } else {
                partial_.push_back(*rect);
            }
        });
        CBitVector channels;
        channels += 0;
        window_.SetBitVector(channels);
        window_.UpdateChanList(1);
        window_.SetSampleDataRate(2.0);
        window_.SetRTSamplingTime(0.5);
        window_.AllocMem(0);
        window_.ReCreateOgrams(2.0, 0);
    }

    void RunTo(double seconds)
    {
        for (double t = now_ + 1.0; t <= seconds; t += 1.0) {
            data_.SetEndTime(t);
            window_.LayerUpdatePlot();
            now_ = t;
        }
    }

    // A signal that repeats every 10 seconds, so the y range settles.
    ChannelData data_{2.0, 1.0, [](double t) { return static_cast<float>(50.0 + 40.0 * std::sin(t * 0.6283185)); }};
    CBaseOgramDataArray dataSet_;
    CTestView view_{GRAPHICS_LIVE};
    CPlotWnd window_{&view_};
    ChartHandle chart_ = nullptr;
    double now_ = 1.0;
    int fullRepaints_ = 0;
    std::vector<platform::PixelRect> partial_;
};

TEST_F(LivePlotTest, AfterTheFirstWholeSendOnlyTheNewestPointsAreWritten)
{
    EXPECT_EQ(window_.GetResendFlag(), 0) << "the first plot sent whole arrays";
    RunTo(20.0); // the y range settles
    chart_->EnableWriteLog(true);
    fullRepaints_ = 0;
    partial_.clear();
    RunTo(25.0);
    std::vector<std::string> arrays;
    int points = 0;
    for (const auto& line : chart_->WriteLog()) {
        if (line.rfind("float[", 0) == 0 || line.rfind("int[", 0) == 0) {
            arrays.push_back(line);
        }
        points += line.rfind("point 2140[0,", 0) == 0;
    }
    EXPECT_TRUE(arrays.empty()) << testing::PrintToString(arrays);
    EXPECT_EQ(points, 10) << "two new points a second, five seconds";
    EXPECT_EQ(fullRepaints_, 0);
    ASSERT_EQ(partial_.size(), 5u);
    // The update rectangle covers the newest points only.
    const platform::PixelRect plot = chart_->LastLayout().plot;
    EXPECT_LT(partial_.back().Width(), plot.Width() / 4);
    EXPECT_GE(partial_.back().left, plot.left);
    // The chart holds the newest y values where they belong.
    float last = 0;
    const std::int32_t index = chart_->SubsetPointIndex(0, chart_->GetInt(Points) - 1);
    chart_->GetElement(YData, index, &last);
    EXPECT_NEAR(last, 50.0 + 40.0 * std::sin(25.0 * 0.6283185), 1e-3);
}

TEST_F(LivePlotTest, ThirtyMinutesLowerTheRateToFactorFive)
{
    window_.GetPlotParametersRef().SetAutoScaleX(2); // the left end stays at 0
    RunTo(29 * 60.0 + 30.0);
    EXPECT_DOUBLE_EQ(window_.GetRTSamplingTime(), 2.5);
    const auto* element = static_cast<COgram*>(window_.GetLayer()->GetElementPtr());
    ASSERT_NE(element, nullptr);
    EXPECT_DOUBLE_EQ(element->GetDisplayRate(), 0.4);
    EXPECT_LE(chart_->GetInt(Points), 1200) << "no more than the limit of points is sent";
    EXPECT_EQ(window_.GetPlotParametersRef().GetAxisX1(), 0.0);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAxisX2(), 30.0);
}

} // namespace
