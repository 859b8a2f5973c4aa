#include "platform/chart/ChartPicture.h"
#include "platform/chart/PrintChartCanvas.h"
#include "platform/print/RecordingPrintDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace chartprop;

// Two subsets of 50 points, one with a gap, with titles and a vertical mark.
ChartModel TwoTraceModel()
{
    ChartModel model;
    std::vector<float> xs, ys;
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 50; ++i) {
            xs.push_back(static_cast<float>(i));
            ys.push_back(i == 20 && s == 1 ? -9999.0f : static_cast<float>((s + 1) * (i % 10)));
        }
    }
    model.SetInt(Subsets, 2);
    model.SetInt(Points, 50);
    model.SetInt(ArraysBySubset, 1);
    model.SetArray(XData, xs.data(), 100);
    model.SetArray(YData, ys.data(), 100);
    const std::uint32_t colors[2] = {0x2020FF, 0xFF0000};
    model.SetArray(SubsetColors, colors, 2);
    model.SetText(MainTitle, "Raw Data");
    model.SetText(XAxisLabel, "Time (Minutes)");
    model.SetText(YAxisLabel, "Activity (cnts)");
    const double mark = 25.0;
    model.SetArray(VerticalMarkX, &mark, 1);
    return model;
}

// Every coordinate the device was given, from its recorded lines.
std::vector<PrintPoint> DrawnPoints(const std::vector<std::string>& calls)
{
    static const std::regex point(R"((\d+),(\d+))");
    std::vector<PrintPoint> points;
    for (const auto& call : calls) {
        if (call.rfind("Line ", 0) != 0 && call.rfind("Rectangle ", 0) != 0 && call.rfind("TextOut ", 0) != 0) {
            continue;
        }
        const std::string geometry = call.substr(0, call.find(" pen") == std::string::npos ? call.find(" no pen")
                                                                                           : call.find(" pen"));
        for (std::sregex_iterator it(geometry.begin(), geometry.end(), point), end; it != end; ++it) {
            points.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
        }
    }
    return points;
}

int CountWithColor(const std::vector<std::string>& calls, const std::string& color)
{
    int count = 0;
    for (const auto& call : calls) {
        count += call.rfind("Line ", 0) == 0 && call.find(color) != std::string::npos;
    }
    return count;
}

void ExpectInside(const std::vector<PrintPoint>& points, const PrintRect& target)
{
    ASSERT_FALSE(points.empty());
    for (const auto& p : points) {
        EXPECT_GE(p.x, target.left);
        EXPECT_LE(p.x, target.right);
        EXPECT_GE(p.y, target.top);
        EXPECT_LE(p.y, target.bottom);
    }
}

class ChartPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device_.StartDoc("chart"));
        ASSERT_TRUE(device_.StartPage());
        device_.ClearCalls();
    }

    RecordingPrintDevice device_;
    const PrintRect target_{1000, 2000, 4000, 3800};
};

TEST_F(ChartPrintTest, PrintedChartLandsInTheTargetRectangle)
{
    ASSERT_TRUE(PrintChart(TwoTraceModel(), device_, target_));
    ExpectInside(DrawnPoints(device_.Calls()), target_);
    // Lines are a screen pixel wide: 600 / 96 dots, rounded.
    EXPECT_NE(std::find_if(device_.Calls().begin(), device_.Calls().end(),
                           [](const std::string& call) { return call.find("pen 6 solid #FF2020") != std::string::npos; }),
              device_.Calls().end());
    // Both traces are drawn in their colours (the device writes red first).
    EXPECT_GT(CountWithColor(device_.Calls(), "#FF2020"), 40);
    EXPECT_GT(CountWithColor(device_.Calls(), "#0000FF"), 40);
    // The title is centred over the plot, near the target's top.
    ChartModel model = TwoTraceModel();
    model.ResetImage(target_.Width(), target_.Height());
    const PixelRect plot = model.LastLayout().plot;
    const std::string title = "TextOut " + std::to_string(target_.left + std::lround((plot.left + plot.right) / 2.0)) + "," +
                              std::to_string(target_.top + model.LastLayout().fontPixels / 2) + " \"Raw Data\"";
    EXPECT_NE(std::find(device_.Calls().begin(), device_.Calls().end(), title), device_.Calls().end())
        << title << " among " << testing::PrintToString(device_.Calls());
}

TEST_F(ChartPrintTest, ReplayedPictureLandsInTheTargetRectangle)
{
    const ChartPicture picture = ChartPicture::Record(TwoTraceModel(), 800, 500);
    ASSERT_GT(picture.CallCount(), 10u);
    PrintChartCanvas canvas(device_, {0, 0});
    picture.Replay(canvas, {target_.left, target_.top, target_.right, target_.bottom});
    ExpectInside(DrawnPoints(device_.Calls()), target_);
    EXPECT_GT(CountWithColor(device_.Calls(), "#FF2020"), 40);
    EXPECT_GT(CountWithColor(device_.Calls(), "#0000FF"), 40);
}

TEST_F(ChartPrintTest, GapBreaksThePrintedLine)
{
    ChartModel model = TwoTraceModel();
    model.SetInt(ManualScaleX, 3);
    model.SetDouble(ManualMinX, 0.0);
    model.SetDouble(ManualMaxX, 49.0);
    ASSERT_TRUE(PrintChart(model, device_, target_));
    model.ResetImage(target_.Width(), target_.Height());
    const ChartLayout layout = model.LastLayout();
    // No blue segment spans point 19 to 21 across the gap at 20.
    const int x19 = target_.left + static_cast<int>(std::lround(layout.PixelX(19.0)));
    const int x21 = target_.left + static_cast<int>(std::lround(layout.PixelX(21.0)));
    static const std::regex line(R"(Line (-?\d+),(-?\d+)-(-?\d+),(-?\d+) .*#0000FF)");
    std::smatch match;
    for (const auto& call : device_.Calls()) {
        if (std::regex_search(call, match, line)) {
            const int from = std::stoi(match[1]), to = std::stoi(match[3]);
            EXPECT_FALSE(std::min(from, to) <= x19 && std::max(from, to) >= x21) << call;
        }
    }
}

} // namespace
} // namespace platform
