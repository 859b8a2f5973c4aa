// A stored plot replayed into a pane.
#include "sequencing/rawtrace/PlotReplay.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Keeps the lines drawn on it.
class LineCanvas : public platform::ChartCanvas {
public:
    void SetClip(const platform::PixelRect*) override {}
    void FillRect(const platform::PixelRect&, platform::ChartColor) override {}
    void DrawLine(platform::ChartPoint from, platform::ChartPoint to, const platform::ChartPen&) override
    {
        lines.push_back({from, to});
    }
    void DrawPolyline(const platform::ChartPoint*, int, const platform::ChartPen&) override {}
    void FillPolygon(const platform::ChartPoint*, int, platform::ChartColor) override {}
    void SetFont(const platform::ChartFont&) override {}
    int TextWidth(std::string_view) override { return 0; }
    int TextHeight() override { return 0; }
    void DrawText(double, double, std::string_view, platform::ChartColor, platform::ChartTextAlign) override {}

    std::vector<std::pair<platform::ChartPoint, platform::ChartPoint>> lines;
};

TEST(PlotReplayTest, ThePicturesCornersLandOnThePanesCorners)
{
    platform::ChartPicture picture(300, 200);
    picture.DrawLine({0, 0}, {300, 200}, platform::ChartPen{});
    LineCanvas page;
    platform::PixelRect pane;
    pane.left = 100;
    pane.top = 50;
    pane.right = 700;
    pane.bottom = 450;
    EnumMFProc(picture, page, pane);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0].first, (platform::ChartPoint{100, 50}));
    EXPECT_EQ(page.lines[0].second, (platform::ChartPoint{700, 450}));
}

} // namespace
