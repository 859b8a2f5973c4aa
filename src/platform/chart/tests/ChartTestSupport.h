#pragma once
// What the chart's Qt tests share: an offscreen application for the whole test program, the
// folder the test images go to, and models whose pixels the tests can predict.
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "platform/chart/ChartModel.h"

namespace platform::charttest {

// Where the test writes its PNGs, under the build folder.
std::string ImagePath(const std::string& name);

// Subsets of points at x = 0 .. points-1 with the given y values (subset after subset), drawn
// over fixed ranges (x 0 .. points-1, y 0 .. 100) with the given subset colours.
ChartModel LineModel(int subsets, int points, const std::vector<float>& ys, const std::vector<std::uint32_t>& colors);

// The pixel of a graph point through the model's Convert.
QPoint PixelOf(const ChartModel& model, double x, double y);

bool SameColor(QRgb pixel, std::uint32_t color);
// Pixels of color in the rectangle.
int CountColor(const QImage& image, const QRect& rect, std::uint32_t color);

} // namespace platform::charttest
