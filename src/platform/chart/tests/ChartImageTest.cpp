#include "platform/chart/QtChartCanvas.h"

#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace platform {
namespace {

using namespace chartprop;
using namespace charttest;

constexpr std::uint32_t kRed = 0x2020FF, kBlue = 0xFF0000, kGreen = 0x00A000, kMagenta = 0xFF00FF;
constexpr std::uint32_t kOrange = 0x0080FF, kPurple = 0x800080, kYellow = 0x00FFFF;

// A column of pixels around a point's pixel (the line is one or two pixels wide).
QRect Around(QPoint p, int radius = 1) { return QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1); }

TEST(ChartImageTest, EachSubsetShowsItsColourWhereConvertPutsItsPointsAndGapsStayEmpty)
{
    constexpr int points = 40;
    std::vector<float> ys;
    const float levels[4] = {20, 40, 60, 80};
    for (float level : levels) {
        for (int i = 0; i < points; ++i) {
            ys.push_back(level);
        }
    }
    ys[2 * points + 20] = -9999.0f; // subset 2 has no data at x = 20
    const ChartModel model = LineModel(4, points, ys, {kRed, kBlue, kGreen, kMagenta});
    const QImage image = RenderChartImage(model);
    ASSERT_TRUE(image.save(QString::fromStdString(ImagePath("four-subsets.png"))));

    const std::uint32_t colors[4] = {kRed, kBlue, kGreen, kMagenta};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        for (int i : {0, 10, 19, 21, 30, 39}) {
            EXPECT_GT(CountColor(image, Around(PixelOf(model, i, levels[s])), colors[s]), 0) << "point " << i;
        }
    }
    // Nothing of subset 2 between points 19 and 21, the neighbours of its gap.
    const QPoint before = PixelOf(model, 19, 60), after = PixelOf(model, 21, 60);
    EXPECT_EQ(CountColor(image, QRect(before.x() + 2, before.y() - 2, after.x() - before.x() - 3, 5), kGreen), 0);
}

TEST(ChartImageTest, PointColoursShadedPeakAnnotationAndMarkAppearWherePlaced)
{
    constexpr int points = 60;
    // Subset 0 is the shade of subset 1 (3130 = 4: the first half of the subsets are shades).
    std::vector<float> ys(2 * points, -9999.0f);
    for (int i = 0; i < points; ++i) {
        const float trace = i >= 20 && i <= 30 ? 70.0f : 10.0f;
        ys[points + i] = trace;
        if (i >= 20 && i <= 30) {
            ys[i] = trace;
        }
    }
    ChartModel model = LineModel(2, points, ys, {kOrange, kRed});
    model.SetInt(ShadeMethod, 4);
    std::vector<std::uint32_t> pointColors(2 * points, kRed);
    for (int i = 0; i < 20; ++i) {
        pointColors[points + i] = kBlue; // the trace's first points are highlighted
    }
    for (int i = 0; i < points; ++i) {
        pointColors[i] = kOrange;
    }
    model.SetArray(PointColors, pointColors.data(), 2 * points);
    // A text, then a line started by kind 38 and continued by 45.
    const double annotationX = 45.0, annotationY = 50.0;
    const double annotationXs[3] = {annotationX, 5.0, 15.0}, annotationYs[3] = {annotationY, 90.0, 90.0};
    const std::int32_t kinds[3] = {0, 38, 45};
    const std::uint32_t annotationColors[3] = {kPurple, kYellow, kYellow};
    model.SetArray(AnnotationX, annotationXs, 3);
    model.SetArray(AnnotationY, annotationYs, 3);
    model.SetArray(AnnotationKind, kinds, 3);
    model.SetArray(AnnotationColor, annotationColors, 3);
    model.SetText(AnnotationText, "|lPEAK\t \t \t");
    const double markX = 50.0;
    const std::uint32_t markColor = kGreen;
    model.SetArray(VerticalMarkX, &markX, 1);
    model.SetArray(VerticalMarkColor, &markColor, 1);
    const QImage image = RenderChartImage(model);
    ASSERT_TRUE(image.save(QString::fromStdString(ImagePath("marks-and-shading.png"))));

    EXPECT_GT(CountColor(image, Around(PixelOf(model, 10, 10)), kBlue), 0) << "highlighted point";
    EXPECT_EQ(CountColor(image, Around(PixelOf(model, 40, 10)), kBlue), 0);
    EXPECT_GT(CountColor(image, Around(PixelOf(model, 40, 10)), kRed), 0) << "plain point";
    // Inside the peak, under its top: filled with the shade colour; beside it, not.
    EXPECT_GT(CountColor(image, Around(PixelOf(model, 25, 40), 3), kOrange), 40);
    EXPECT_EQ(CountColor(image, Around(PixelOf(model, 15, 40), 3), kOrange), 0);
    // "|l": the text starts at its point and runs to the right.
    const QPoint text = PixelOf(model, annotationX, annotationY);
    EXPECT_GT(CountColor(image, QRect(text.x(), text.y() - 8, 40, 16), kPurple), 10);
    EXPECT_EQ(CountColor(image, QRect(text.x() - 40, text.y() - 8, 38, 16), kPurple), 0);
    const QPoint lineStart = PixelOf(model, 5.0, 90.0), lineEnd = PixelOf(model, 15.0, 90.0);
    EXPECT_GE(CountColor(image, QRect(lineStart.x() + 1, lineStart.y() - 1, lineEnd.x() - lineStart.x() - 2, 3), kYellow),
              lineEnd.x() - lineStart.x() - 2)
        << "the annotation line joins its two points";
    EXPECT_EQ(CountColor(image, QRect(lineEnd.x() + 3, lineEnd.y() - 1, 20, 3), kYellow), 0);
    // The mark runs from the bottom to the top of the plot at its x.
    const QPoint low = PixelOf(model, markX, 2), high = PixelOf(model, markX, 98);
    EXPECT_GT(CountColor(image, QRect(low.x() - 1, high.y(), 3, low.y() - high.y()), kGreen), (low.y() - high.y()) * 9 / 10);
}

TEST(ChartImageTest, ZoomedRangeShowsOnlyThePointsInsideIt)
{
    constexpr int points = 100;
    std::vector<float> ys(points, 50.0f);
    ChartModel model = LineModel(1, points, ys, {kRed});
    std::vector<std::uint32_t> pointColors(points, kRed);
    for (int i = 45; i <= 55; ++i) {
        pointColors[i] = kBlue;
    }
    model.SetArray(PointColors, pointColors.data(), points);
    model.StartZoom(46.0, 54.0, 0.0, 100.0);
    model.ResetImage(0, 0);
    const QImage image = RenderChartImage(model);
    ASSERT_TRUE(image.save(QString::fromStdString(ImagePath("zoomed.png"))));
    const PixelRect plot = model.LastLayout().plot;
    const QRect whole(0, 0, image.width(), image.height());
    EXPECT_GT(CountColor(image, whole, kBlue), plot.Width() * 9 / 10);
    EXPECT_EQ(CountColor(image, whole, kRed), 0) << "no point outside 45..55 is drawn";
    // The zoom's left edge is x = 46.
    EXPECT_EQ(PixelOf(model, 46.0, 50.0).x(), plot.left);
}

TEST(ChartImageTest, DenseSubsetKeepsItsNarrowPeaks)
{
    // 43,320 points in an 800-pixel chart: single-point spikes must keep their height.
    constexpr int points = 43320;
    std::vector<float> ys(points, 10.0f);
    for (int i = 1000; i < points; i += 4000) {
        ys[i] = 90.0f;
    }
    const ChartModel model = LineModel(1, points, ys, {kRed});
    const QImage image = RenderChartImage(model);
    ASSERT_TRUE(image.save(QString::fromStdString(ImagePath("dense.png"))));
    for (int i = 1000; i < points; i += 4000) {
        EXPECT_GT(CountColor(image, Around(PixelOf(model, i, 90.0), 2), kRed), 0) << "spike at " << i;
    }
}

TEST(ChartImageTest, PngFileIsWritten)
{
    const ChartModel model = LineModel(1, 3, {1, 2, 3}, {kRed});
    const std::string path = ImagePath("small.png");
    ASSERT_TRUE(SaveChartPng(model, path, 320, 200));
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(320, 200));
    EXPECT_FALSE(SaveChartPng(model, "/nonexistent-folder/chart.png", 320, 200));
}

} // namespace
} // namespace platform
