#pragma once
// Where a chart of a given size puts its graph, and which ranges it shows. The layout depends
// only on the size and on which texts the chart has, never on measured text, so every canvas
// (screen, image, printer) and the headless model agree on the pixel of a graph value.
#include <cstdint>

#include "platform/print/PrintDevice.h"

namespace platform {

class ChartModel;

// Pixels (or device units) with right and bottom just outside, as the printer's rectangles.
using PixelRect = PrintRect;

inline bool Contains(const PixelRect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

struct ChartRange {
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;
    bool operator==(const ChartRange&) const = default;
};

struct ChartLayout {
    int width = 0;
    int height = 0;
    int fontPixels = 13; // height of the normal text
    PixelRect plot;      // the plotting rectangle (inside the axes)
    ChartRange range;    // graph values at the plot's left, right, bottom and top edges

    // Graph to pixel and back over the plotting rectangle; x grows to the right, y upwards.
    double PixelX(double graphX) const;
    double PixelY(double graphY) const;
    double GraphX(double pixelX) const;
    double GraphY(double pixelY) const;
};

ChartLayout ComputeChartLayout(const ChartModel& model, int width, int height);

} // namespace platform
