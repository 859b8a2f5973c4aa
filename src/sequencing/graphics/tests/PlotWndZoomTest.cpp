#include "sequencing/graphics/PlotWnd.h"

#include "TestChannelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform::chartprop;
using plottest::ChannelData;
using plottest::CTestView;

// A window showing one channel of 0..60 s at 2 points a second (x in minutes, 0..1).
class PlotWndZoomTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataSet_.AddInterface(0, CBaseOgramDataArray::DataPtr(&data_));
        view_.m_dataSet = &dataSet_;
        chart_ = window_.CreatePlotWindow(nullptr, nullptr, "", 1);
        CBitVector channels;
        channels += 0;
        window_.SetBitVector(channels);
        window_.UpdateChanList(1);
        window_.AllocMem(0);
        window_.ReCreateOgrams(2.0, 0);
        full_ = chart_->VisibleRange();
    }

    // Zooms as the chart does at the end of a dragged box, then as the trace view answers 3966.
    void Zoom(double x1, double x2, double y1, double y2)
    {
        chart_->StartZoom(x1, x2, y1, y2);
        window_.PlotWndZoom();
    }

    ChannelData data_{2.0, 60.0, [](double t) { return static_cast<float>(100.0 + t); }};
    CBaseOgramDataArray dataSet_;
    CTestView view_;
    CPlotWnd window_{&view_};
    ChartHandle chart_ = nullptr;
    platform::ChartRange full_;
};

TEST_F(PlotWndZoomTest, TwoZoomsAndTwoUnzoomsReturnLevelByLevel)
{
    const double fullX1 = window_.GetSafeXMin(chart_), fullX2 = window_.GetSafeXMax(chart_);
    Zoom(0.2, 0.8, 110, 150);
    EXPECT_EQ(window_.GetLayer()->ZoomStack().size(), 1u);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAutoScaleY(), 0);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAutoScaleX(), 0);
    CPlotRect current;
    window_.GetCurrentZoomRect(current);
    EXPECT_EQ(current.GetXLeft(), 0.2);
    CPlotRect scroll;
    window_.GetHScrollRangeRect(scroll);
    EXPECT_EQ(scroll.GetXRight(), 0.8);

    Zoom(0.4, 0.6, 120, 130);
    EXPECT_EQ(window_.GetLayer()->ZoomStack().size(), 2u);
    EXPECT_EQ(window_.GetLayer()->ZoomStack().front()->GetXLeft(), 0.2) << "the first zoom range was pushed";

    window_.PlotWndUnzoom(0);
    EXPECT_EQ(chart_->GetInt(Zoomed), 1) << "still zoomed";
    EXPECT_EQ(chart_->GetDouble(ZoomMinX), 0.2);
    EXPECT_EQ(chart_->GetDouble(ZoomMaxX), 0.8);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAxisX1(), 0.2);

    window_.PlotWndUnzoom(0);
    EXPECT_EQ(chart_->GetInt(Zoomed), 0);
    EXPECT_FALSE(window_.IsPlotWndZoomed());
    EXPECT_EQ(window_.GetPlotParametersRef().GetAutoScaleY(), 1);
    EXPECT_EQ(window_.GetSafeXMin(chart_), fullX1);
    EXPECT_EQ(window_.GetSafeXMax(chart_), fullX2);
}

TEST_F(PlotWndZoomTest, UnzoomAllOfAWindowNeverZoomedKeepsTheAxesAndReplots)
{
    const double x1 = window_.GetPlotParametersRef().GetAxisX1(), x2 = window_.GetPlotParametersRef().GetAxisX2();
    chart_->EnableWriteLog(true);
    window_.PlotWndUnzoom(1);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAxisX1(), x1);
    EXPECT_EQ(window_.GetPlotParametersRef().GetAxisX2(), x2);
    EXPECT_FALSE(chart_->WritesOf(YData).empty()) << "the visible range is plotted again";
    double rate = 0.0;
    EXPECT_EQ(window_.GetLayer()->PlotUnZoom(rate), 0);
    EXPECT_EQ(rate, 0.0);
}

TEST_F(PlotWndZoomTest, AnnotationPlacesFollowTheShownRange)
{
    window_.SetSafeYMin(chart_, 0.0);
    window_.SetSafeYMax(chart_, 100.0);
    EXPECT_DOUBLE_EQ(window_.CalcYAnnotationLoc(), 92.0);
    window_.SetYAnnotTopLevel(0);
    EXPECT_DOUBLE_EQ(window_.CalcYAnnotationLoc(), 2.0);
    EXPECT_DOUBLE_EQ(window_.CalcOffsetToShowBothAnnot(), 6.0);
    double y1 = 0, y2 = 0, y3 = 0, y4 = 0;
    window_.CalcYPlotRange(y1, y2, y3, y4);
    EXPECT_DOUBLE_EQ(y1, 98.0);
    EXPECT_DOUBLE_EQ(y4, 95.0);
    chart_->StartZoom(0, 1, 50, 60);
    window_.SetYAnnotTopLevel(1);
    EXPECT_DOUBLE_EQ(window_.CalcYAnnotationLoc(), 60.0 - 4 * 0.2);
}

TEST_F(PlotWndZoomTest, AveragedLabelAddsItsSuffix)
{
    window_.ShowAverageLabel(1);
    EXPECT_EQ(chart_->GetText(YAxisLabel), window_.GetPlotParametersRef().GetLabelY() + " - Averaged");
    window_.ShowAverageLabel(0);
    EXPECT_EQ(chart_->GetText(YAxisLabel), window_.GetPlotParametersRef().GetLabelY());
}

// Shade subsets: a chart of 2 channels in overlay mode (subsets 0, 1 shades, 2, 3 traces).
class ShadeTest : public testing::Test {
protected:
    void SetUp() override
    {
        chart_ = window_.CreatePlotWindow(nullptr, nullptr, "", 1);
        std::vector<float> xs, ys;
        for (int s = 0; s < 4; ++s) {
            for (int p = 0; p < 10; ++p) {
                xs.push_back(static_cast<float>(p));
                ys.push_back(s < 2 ? -9999.0f : static_cast<float>(10 * s + p));
            }
        }
        chart_->SetInt(Subsets, 4);
        chart_->SetInt(Points, 10);
        chart_->SetInt(ArraysBySubset, 1);
        chart_->SetArray(XData, xs.data(), 40);
        chart_->SetArray(YData, ys.data(), 40);
    }

    std::vector<float> Ys() const
    {
        std::vector<float> ys(40);
        chart_->GetArray(YData, ys.data());
        return ys;
    }

    CPlotWnd window_;
    ChartHandle chart_ = nullptr;
};

TEST_F(ShadeTest, ShadedPeakCopiesTheTracePointsInItsRange)
{
    window_.ShowShadedPeak(3.0, 5.0, 1, 1);
    const auto ys = Ys();
    EXPECT_EQ(ys[10 + 3], 33.0f);
    EXPECT_EQ(ys[10 + 5], 35.0f);
    EXPECT_EQ(ys[10 + 6], -9999.0f);
    EXPECT_EQ(ys[3], -9999.0f) << "channel 0's shade is untouched";
    window_.ShowShadedPeak(5.0, 3.0, 0, 1);
    EXPECT_EQ(Ys(), ys) << "x1 above x2 changes no point";
    window_.ResetShadePeak();
    EXPECT_EQ(Ys()[13], -9999.0f);
    EXPECT_EQ(Ys()[23], 23.0f) << "traces stay";
}

TEST(HighlightTest, AddedPeakMarksOnlyTheChannelsOwnPoints)
{
    plottest::CTestView view(GRAPHICS_FRAGMENT);
    CPlotWnd window(&view);
    ChartHandle chart = window.CreatePlotWindow(nullptr, nullptr, "", 1);
    window.SetDataChanCount(2);
    window.SetCompareSubSetChan(2);
    ASSERT_TRUE(window.AllocMem(0));
    // Four subsets of five points; x 0..4 in every subset, all blue.
    std::vector<float> xs;
    for (int s = 0; s < 4; ++s) {
        for (int p = 0; p < 5; ++p) {
            xs.push_back(static_cast<float>(p));
        }
    }
    const std::vector<std::uint32_t> blue(20, 0xFF0000);
    chart->SetInt(Subsets, 4);
    chart->SetInt(Points, 5);
    chart->SetInt(ArraysBySubset, 1);
    chart->SetArray(XData, xs.data(), 20);
    chart->SetArray(PointColors, blue.data(), 20);
    window.ShowAddPeak(1.0, 3.0, 0); // channel 0: trace subset 2 in overlay mode
    std::vector<std::uint32_t> colors(20);
    chart->GetArray(PointColors, colors.data());
    for (int i = 0; i < 20; ++i) {
        const bool marked = i >= 10 && i < 15 && (i - 10) > 1 && (i - 10) <= 3;
        EXPECT_EQ(colors[i], marked ? 0xFF00FFu : 0xFF0000u) << "point " << i;
    }
}

TEST(HighlightTest, DataKindEightColoursBothSubsetsOfChannelTwo)
{
    CPlotWnd window(nullptr);
    window.SetDataChanCount(4);
    window.SetCompareSubSetChan(4);
    window.AllocMem(0);
    ASSERT_EQ(window.GetColorBuffer(), nullptr) << "colours only for fragment views";

    plottest::CTestView view;
    view.m_appType = GRAPHICS_FRAGMENT;
    CPlotWnd fragment(&view);
    fragment.SetDataChanCount(4);
    fragment.SetCompareSubSetChan(4);
    ASSERT_TRUE(fragment.AllocMem(0));
    ASSERT_NE(fragment.GetColorBuffer(), nullptr);
    for (int s = 0; s < 8; ++s) {
        DWORD* row = nullptr;
        LONG offset = 0;
        fragment.GetColorBuffer()->SetRowNullData(s, 5, &row, &offset, TRUE);
    }
    fragment.UpdateHiteLiteDataColor(8, 0x00FF00);
    const DWORD* block = reinterpret_cast<const DWORD*>(fragment.GetColorBuffer()->GetStrPtr());
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(block[s * 5 + 2], s == 2 || s == 6 ? 0x00FF00u : 0u) << "subset " << s;
    }
}

} // namespace
