#include "platform/chart/ChartModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace chartprop;

struct OperationCase {
    const char* name;
    std::function<void(ChartModel&)> act;
    std::function<void(const ChartModel&)> check;
};

std::vector<float> Floats(const ChartModel& model, std::int32_t property)
{
    std::vector<float> values(model.GetArray(property, static_cast<float*>(nullptr)));
    model.GetArray(property, values.data());
    return values;
}

TEST(ChartModelTest, OperationsFollowTheirCountAndPointerRules)
{
    const float three[3] = {1.0f, 2.0f, 3.0f};
    const std::vector<OperationCase> cases = {
        {"integer reads back", [](ChartModel& m) { m.SetInt(2155, 7); },
         [](const ChartModel& m) { EXPECT_EQ(m.GetInt(2155), 7); }},
        {"a number nobody names is kept", [](ChartModel& m) { m.SetInt(9876, -3); },
         [](const ChartModel& m) { EXPECT_EQ(m.GetInt(9876), -3); }},
        {"a null text stores an empty one",
         [](ChartModel& m) {
             m.SetText(MainTitle, "Raw Data");
             m.SetText(MainTitle, nullptr);
         },
         [](const ChartModel& m) {
             EXPECT_TRUE(m.Has(MainTitle));
             EXPECT_EQ(m.GetText(MainTitle), "");
         }},
        {"an array is copied whole",
         [&](ChartModel& m) { EXPECT_TRUE(m.SetArray(XData, three, 3)); },
         [](const ChartModel& m) { EXPECT_EQ(Floats(m, XData), (std::vector<float>{1, 2, 3})); }},
        {"null with count 0 empties the array",
         [&](ChartModel& m) {
             m.SetArray(XData, three, 3);
             EXPECT_TRUE(m.SetArray(XData, static_cast<const float*>(nullptr), 0));
         },
         [](const ChartModel& m) { EXPECT_EQ(m.ArrayCount(XData), 0); }},
        {"count 0 with a pointer writes one scalar",
         [](ChartModel& m) {
             const double value = -9999.0;
             EXPECT_TRUE(m.SetArray(3656, &value, 0));
         },
         [](const ChartModel& m) {
             EXPECT_EQ(m.ArrayCount(3656), 1);
             EXPECT_EQ(m.GetDouble(3656), -9999.0);
         }},
        {"a negative count is refused and changes nothing",
         [&](ChartModel& m) {
             m.SetArray(XData, three, 3);
             EXPECT_FALSE(m.SetArray(XData, three, -1));
             EXPECT_FALSE(m.SetArray(XData, static_cast<const float*>(nullptr), 2));
         },
         [](const ChartModel& m) { EXPECT_EQ(m.ArrayCount(XData), 3); }},
        {"an element past the end grows the array",
         [](ChartModel& m) {
             const float value = 5.0f;
             EXPECT_TRUE(m.SetElement(XData, 3, &value));
         },
         [](const ChartModel& m) { EXPECT_EQ(Floats(m, XData), (std::vector<float>{0, 0, 0, 5})); }},
        {"reading past the end leaves the value",
         [&](ChartModel& m) { m.SetArray(XData, three, 3); },
         [](const ChartModel& m) {
             float value = 42.0f;
             EXPECT_FALSE(m.GetElement(XData, 3, &value));
             EXPECT_FALSE(m.GetElement(XData, -1, &value));
             EXPECT_EQ(value, 42.0f);
             EXPECT_TRUE(m.GetElement(XData, 2, &value));
             EXPECT_EQ(value, 3.0f);
         }},
        {"subset and point address subset after subset when 2636 is 1",
         [](ChartModel& m) {
             m.SetInt(ArraysBySubset, 1);
             m.SetInt(Subsets, 2);
             m.SetInt(Points, 3);
             const float value = 9.0f;
             EXPECT_TRUE(m.SetElementBySubsetPoint(YData, 1, 2, &value));
         },
         [](const ChartModel& m) { EXPECT_EQ(Floats(m, YData), (std::vector<float>{0, 0, 0, 0, 0, 9})); }},
        {"subset and point address point by point when 2636 is 0",
         [](ChartModel& m) {
             m.SetInt(ArraysBySubset, 0);
             m.SetInt(Subsets, 2);
             m.SetInt(Points, 3);
             const float value = 9.0f;
             EXPECT_TRUE(m.SetElementBySubsetPoint(YData, 1, 1, &value));
             EXPECT_FALSE(m.SetElementBySubsetPoint(YData, 2, 0, &value));
             EXPECT_FALSE(m.SetElementBySubsetPoint(YData, 0, 3, &value));
         },
         [](const ChartModel& m) { EXPECT_EQ(Floats(m, YData), (std::vector<float>{0, 0, 0, 9})); }},
        {"the chart is never busy drawing",
         [](ChartModel& m) { m.SetInt(Drawing, 1); },
         [](const ChartModel& m) { EXPECT_EQ(m.GetInt(Drawing), 0); }},
        {"command 53053 ends the zoom",
         [](ChartModel& m) {
             m.StartZoom(2, 1, 5, 3);
             m.SendCommand(EndZoom);
         },
         [](const ChartModel& m) {
             EXPECT_EQ(m.GetInt(Zoomed), 0);
             EXPECT_EQ(m.GetDouble(ZoomMinX), 1.0);
             EXPECT_EQ(m.GetDouble(ZoomMaxY), 5.0);
         }},
        {"the 28-byte hot-spot record reads back",
         [](ChartModel& m) {
             HotSpotRecord record{1, 2, 3, 4, HotSpotSubset, 6, 7};
             m.SetArray(HotSpotData, reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
         },
         [](const ChartModel& m) {
             HotSpotRecord record;
             ASSERT_EQ(m.GetArray(HotSpotData, reinterpret_cast<std::uint8_t*>(&record)), 28);
             EXPECT_EQ(record.kind, HotSpotSubset);
             EXPECT_EQ(record.data2, 7);
         }},
        {"reset image 0, 0 lays out the window's size",
         [](ChartModel& m) {
             m.SetWindowSize(640, 480);
             m.ResetImage(0, 0);
         },
         [](const ChartModel& m) {
             EXPECT_EQ(m.LastLayout().width, 640);
             EXPECT_EQ(m.LastLayout().height, 480);
             std::int32_t rect[4] = {};
             ASSERT_EQ(m.GetArray(PlotRectangle, rect), 4);
             EXPECT_EQ(rect[2], m.LastLayout().plot.right);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel model;
        c.act(model);
        c.check(model);
    }
}

TEST(ChartModelTest, ConvertTurnsGraphValuesIntoPixelsAndBack)
{
    ChartModel model;
    model.SetInt(ManualScaleX, 3);
    model.SetDouble(ManualMinX, 0.0);
    model.SetDouble(ManualMaxX, 10.0);
    model.SetInt(ManualScaleY, 3);
    model.SetDouble(ManualMinY, -1.0);
    model.SetDouble(ManualMaxY, 1.0);
    std::int32_t axis = 0, px = 0, py = 0;
    double gx = 5.0, gy = 0.0;
    EXPECT_FALSE(model.Convert(&axis, &px, &py, &gx, &gy, false, false, 1)) << "no layout yet";
    model.ResetImage(800, 500);
    const PixelRect plot = model.LastLayout().plot;

    gx = 0.0, gy = 1.0;
    ASSERT_TRUE(model.Convert(&axis, &px, &py, &gx, &gy, false, false, 1));
    EXPECT_EQ(px, plot.left);
    EXPECT_EQ(py, plot.top);
    gx = 10.0, gy = -1.0;
    model.Convert(&axis, &px, &py, &gx, &gy, false, false, 1);
    EXPECT_EQ(px, plot.right - 1);
    EXPECT_EQ(py, plot.bottom - 1);

    px = (plot.left + plot.right - 1) / 2;
    py = plot.bottom - 1;
    model.Convert(&axis, &px, &py, &gx, &gy, false, false, 0);
    EXPECT_NEAR(gx, 5.0, 10.0 / plot.Width());
    EXPECT_DOUBLE_EQ(gy, -1.0);

    // While zoomed the zoom range is what the pixels show.
    model.StartZoom(2.0, 4.0, 0.0, 0.5);
    model.ResetImage(0, 0);
    gx = 2.0, gy = 0.5;
    model.Convert(&axis, &px, &py, &gx, &gy, false, false, 1);
    EXPECT_EQ(px, plot.left);
    EXPECT_EQ(py, plot.top);
}

TEST(ChartModelTest, AutomaticRangeFollowsTheDataAndSkipsGaps)
{
    ChartModel model;
    const float xs[4] = {1, 2, 3, 4};
    const float ys[4] = {10, -9999, 30, 20};
    model.SetInt(Subsets, 1);
    model.SetInt(Points, 4);
    model.SetArray(XData, xs, 4);
    model.SetArray(YData, ys, 4);
    const ChartRange range = model.VisibleRange();
    EXPECT_EQ(range.xMin, 1.0);
    EXPECT_EQ(range.xMax, 4.0);
    EXPECT_LT(range.yMin, 10.0);
    EXPECT_GT(range.yMin, 9.0);
    EXPECT_GT(range.yMax, 30.0);
}

TEST(ChartModelTest, WriteLogNamesEveryWriteInOrder)
{
    ChartModel model;
    model.EnableWriteLog(true);
    const float x = 1.5f;
    model.SetInt(Subsets, 4);
    model.SetText(XAxisLabel, "Time (Minutes)");
    model.SetArray(XData, &x, 0);
    model.SetElement(XData, 2, &x);
    model.Reinitialize();
    model.SendCommand(EndZoom);
    EXPECT_EQ(model.WriteLog(), (std::vector<std::string>{"int 2115 = 4", "text 3000 = Time (Minutes)",
                                                          "float[1] 2135", "element 2135[2] = 1.5", "reinitialise",
                                                          "command 53053"}));
    EXPECT_EQ(model.WritesOf(XData), (std::vector<std::string>{"float[1] 2135", "element 2135[2] = 1.5"}));
}

} // namespace
} // namespace platform
