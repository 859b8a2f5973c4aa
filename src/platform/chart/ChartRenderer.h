#pragma once
// Draws a chart model onto a canvas: the desk, the titles, the axes with ticks and grid, the
// subsets (lines broken at -9999, per-point colours, bars, filled shade subsets), the graph
// annotations and the vertical and horizontal line marks.
//
// A subset with more visible points than the plot has pixel columns is drawn as each column's
// minimum and maximum, in the order they occur, so narrow peaks keep their height.
#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartModel.h"

namespace platform {

class ChartRenderer {
public:
    // Draws model at width x height with the top-left corner at (0, 0) of the canvas and gives
    // the layout it used. The model is not changed; a caller that shows the result stores the
    // layout with ChartModel::SetLayout so Convert follows what is seen.
    static ChartLayout Draw(const ChartModel& model, ChartCanvas& canvas, int width, int height);
};

// The colour a subset is drawn with when 2190 does not give one.
ChartColor DefaultSubsetColor(int subset);

} // namespace platform
