#include "sequencing/graphics/FragmentView.h"

#include "TestChannelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace platform::chartprop;
using plottest::ChannelData;

TEST(FragmentLabelTest, LabelsAreSevenCharactersOrTheWholeNumber)
{
    struct Case {
        double size;
        bool standard;
        const char* label;
    };
    const Case cases[] = {
        {35, true, "35     "},       {123.456, false, "123.46 "}, {0, false, "       "},
        {9, true, "9      "},        {1000, true, "1000   "},    {5.5, false, "5.50   "},
        {1234.5, false, "1234.50"},  {12345678, true, "12345678"}, {12345.678, false, "12345.68"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFragmentView::ConvertAndGetFragmentSizeText(c.size, c.standard), c.label) << c.size;
    }
}

CFragmentPeakInfo Peak(double time, double height, double estimated, LONG size = 0, LONG condition = 0)
{
    CFragmentPeakInfo peak(time - 1, time + 1, 0);
    peak.SetAvgMigrationTime(time);
    peak.SetHeight(height);
    peak.SetEstSize(estimated);
    peak.SetSize(size);
    peak.SetCondition(condition);
    return peak;
}

TEST(FragmentViewTest, PeaksBecomeLabelsAndTheLargestHeight)
{
    CFragmentView view;
    std::vector<CFragmentPeakInfo> peaks = {Peak(1, 100, 50.25), Peak(2, 200, 0, 35, 8), Peak(3, 150, 60)};
    peaks[2].SetShowPeak(0);
    view.SetPlotFragment(peaks);
    EXPECT_EQ(view.Labels(), (std::vector<std::string>{"50.25  ", "35     "})) << "a hidden peak gets no label";
    EXPECT_NEAR(view.LargestFragmentY(), 221.1, 1e-9);
    EXPECT_NEAR(view.FragmentY()[1], 201.0, 1e-9);
    view.SetPrinting(1);
    view.SetPlotFragment(peaks);
    EXPECT_EQ(view.FragmentCount(), 3) << "printouts label every peak";
}

TEST(FragmentViewTest, PositionsFindTheirFragments)
{
    CFragmentView view;
    view.SetPlotFragment({Peak(1, 10, 1), Peak(2, 10, 2), Peak(3, 10, 3)});
    EXPECT_EQ(view.GetFragmentIndex(0.5), 0);
    EXPECT_EQ(view.GetFragmentIndex(2.5), 1);
    EXPECT_EQ(view.GetFragmentIndex(7), 2);
    EXPECT_EQ(CFragmentView().GetFragmentIndex(1), -1);
    EXPECT_EQ(view.GetAssignedSubset(YXToSeq(2, 1), 4), 5);
}

class FragmentPictureTest : public testing::Test {
protected:
    // The picture the sample-data printout makes of 0 .. 300 seconds.
    std::unique_ptr<platform::ChartPicture> Picture(CFragmentView& view, float offset)
    {
        view.SetPrinting(1);
        view.SetViewType(2);
        view.SetPlotFragmentSizeShow(1);
        view.SetPlotLocusRangeShow(1);
        view.SetCVMigrationOffset(offset);
        view.SetPlotFragment(run_.peaks);
        view.SetPlotLocusRange({CLocusMarkInfo(1.0, 2.0, 1), CLocusMarkInfo(3.0, 4.0, 3)});
        return view.GetPaneMetafile(&run_.data, run_.channels, 0, 300, platform::PixelRect{0, 0, 1200, 400}, 0, 0);
    }

    plottest::MadeUpFragments run_;
};

TEST_F(FragmentPictureTest, AMigrationOffsetShiftsTracesAndAxisAlike)
{
    CFragmentView plain;
    ASSERT_NE(Picture(plain, 0.0f), nullptr);
    CFragmentView shifted;
    auto picture = Picture(shifted, 120.0f);
    ASSERT_NE(picture, nullptr);
    ChartHandle a = plain.GetPlotHWnd();
    ChartHandle b = shifted.GetPlotHWnd();
    float ax = 0, bx = 0;
    ASSERT_TRUE(a->GetElement(XData, 0, &ax));
    ASSERT_TRUE(b->GetElement(XData, 0, &bx));
    const double rate = shifted.GetPlotWnd()->GetSampleDataRate();
    const double shift = 120.0 / rate / 60.0;
    EXPECT_NEAR(ax - bx, shift, 1e-4) << "the traces move back by offset / rate";
    const CPlotParameters& pa = plain.GetPlotWnd()->GetPlotParametersRef();
    const CPlotParameters& pb = shifted.GetPlotWnd()->GetPlotParametersRef();
    EXPECT_NEAR(pa.GetAxisX1() - pb.GetAxisX1(), shift, 1e-9) << "and the axis with them";
    EXPECT_NEAR(pa.GetAxisX2() - pb.GetAxisX2(), shift, 1e-9);

    // Labels first, then two locus entries a locus.
    const std::int32_t count = b->ArrayCount(AnnotationX);
    ASSERT_EQ(count, static_cast<std::int32_t>(run_.peaks.size()) + 4);
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(count));
    b->GetArray(AnnotationKind, kinds.data());
    EXPECT_EQ(std::vector<std::int32_t>(kinds.end() - 4, kinds.end()), (std::vector<std::int32_t>{38, 45, 38, 45}));
    double y = 0;
    b->GetElement(AnnotationY, 0, &y);
    EXPECT_NEAR(y, shifted.FragmentY()[0], 1e-9) << "printed labels stand at the peak tops";
    EXPECT_NE(b->GetText(AnnotationText).find("|l60.00  \t"), std::string::npos);

    int labels = 0;
    for (const auto& call : plottest::ReplayOnRecordingPage(*picture, {0, 0, 4800, 1600})) {
        labels += call.rfind("TextOut", 0) == 0 && call.find(".00") != std::string::npos;
    }
    EXPECT_GE(labels, static_cast<int>(run_.peaks.size()) - 2) << "size labels reach the page";
}

TEST_F(FragmentPictureTest, TextSizeFollowsTheZoomAndRangesNeedPoints)
{
    CFragmentView view;
    view.SetViewType(2);
    view.DisplaySetChannels(run_.channels);
    view.DisplayInit();
    view.SetPlotFragment(run_.peaks);
    EXPECT_FALSE(view.ResizeBestFitAnnotTextSize()) << "50 already";
    view.GetPlotHWnd()->SetInt(Zoomed, 1);
    EXPECT_TRUE(view.ResizeBestFitAnnotTextSize());
    EXPECT_EQ(view.AnnotationTextSize(), 100);
    EXPECT_FALSE(view.ResizeBestFitAnnotTextSize());
    view.GetPlotHWnd()->SetInt(Zoomed, 0);
    view.GetPlotHWnd()->SetInt(Points, 4);
    view.GetPlotHWnd()->EnableWriteLog(true);
    view.SetupCalledPeakRange(0, 3);
    EXPECT_TRUE(view.GetPlotHWnd()->WriteLog().empty()) << "fewer than 5 points a subset: nothing";
}

} // namespace
