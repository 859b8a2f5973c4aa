#include "sequencing/graphics/PlotParameters.h"
#include "sequencing/graphics/PlotRect.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotRecordsTest, DefaultsAreTheDisplaysStartingLook)
{
    const CPlotParameters parameters;
    const CPlotInfo& info = *parameters.GetPlotInfo();
    EXPECT_EQ(info.GetMainTitle(), "Analyzed Data");
    EXPECT_EQ(info.GetLabelX(), "Time (Minutes)");
    EXPECT_EQ(info.GetLabelY(), "Activity (cnts)");
    EXPECT_EQ(info.GetAxisX2(), 300.0);
    EXPECT_EQ(info.GetAxisY1(), -1.0);
    EXPECT_EQ(info.GetTickX(), 4.0);
    EXPECT_EQ(info.GetQualityLevel6Color(), 0x800000u);
    EXPECT_EQ(parameters.GetDeskBackgnd(), 0xC0C0C0u);
    EXPECT_EQ(parameters.GetViewType(), -1);
    EXPECT_EQ(parameters.GetQualityPlotType(), 1);
    EXPECT_EQ(parameters.GetLineColor(127), 0x2020FFu);
    EXPECT_EQ(parameters.GetLineInfo(5).GetWidth(), 200);
}

TEST(PlotRecordsTest, ComparisonIgnoresViewTypeAndShowAxisTitles)
{
    CPlotParameters parameters;
    parameters.SetViewType(12);
    CPlotParameters copy(parameters);
    copy.SetViewType(4);
    EXPECT_TRUE(copy == parameters);
    EXPECT_EQ(copy.GetViewType(), 4) << "assignment keeps the view type";

    copy.GetPlotInfo()->SetShowAxisTitles(0);
    EXPECT_TRUE(copy == parameters);

    struct Change {
        const char* name;
        void (*apply)(CPlotParameters&);
    };
    const Change changes[] = {
        {"line style", [](CPlotParameters& p) { p.GetLineInfo(100).SetStyle(2); }},
        {"line colour", [](CPlotParameters& p) { p.SetLineColor(0, 0xFF0000); }},
        {"axis", [](CPlotParameters& p) { p.SetAxisY2(2.0); }},
        {"manual axis", [](CPlotParameters& p) { p.SetManAxisX1(1.0); }},
        {"quality colour", [](CPlotParameters& p) { p.GetPlotInfo()->SetQualityLevel3Color(1); }},
        {"shading", [](CPlotParameters& p) { p.SetQualityShadingType(1); }},
        {"zoom scroll", [](CPlotParameters& p) { p.SetXManualZoomScrollOn(1); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        CPlotParameters changed(parameters);
        change.apply(changed);
        EXPECT_TRUE(changed != parameters);
        CPlotParameters back;
        back = changed;
        EXPECT_TRUE(back == changed);
    }
}

TEST(PlotRecordsTest, FontSizesTruncateAndLineColoursStopAt128)
{
    CPlotInfo info;
    info.SetLabelXFsize(2.9f);
    info.SetLabelYFsize(-1.7f);
    EXPECT_EQ(info.GetLabelXFsize(), 2);
    EXPECT_EQ(info.GetLabelYFsize(), -1);

    CPlotParameters parameters;
    std::vector<COLORREF> colors(200, 0x123456);
    parameters.SetLineColors(colors.data(), 200);
    EXPECT_EQ(parameters.GetLineColor(127), 0x123456u);
    std::vector<COLORREF> out(200, 7);
    parameters.GetLineColors(out.data(), 200);
    EXPECT_EQ(out[127], 0x123456u);
    EXPECT_EQ(out[128], 7u) << "only 128 lines are read";
}

TEST(PlotRecordsTest, RectangleAssignmentCopiesOnlyTheBounds)
{
    CPlotRect special(1, 2, 3, 4);
    special.RectUsedSpecialZoom(1);
    special.SetZoomSampleRate(0.4);
    CPlotRect target;
    target = special;
    EXPECT_EQ(target.GetXRight(), 2.0);
    EXPECT_EQ(target.GetYTop(), 4.0);
    EXPECT_EQ(target.IsRectUsedSpecialZoom(), 0);
    EXPECT_EQ(target.GetZoomSampleRate(), 2.0);
    const CPlotRect copy(special);
    EXPECT_EQ(copy.IsRectUsedSpecialZoom(), 0);
    EXPECT_EQ(copy.GetZoomSampleRate(), 2.0);
    EXPECT_EQ(copy.GetXLeft(), 1.0);
}

} // namespace
