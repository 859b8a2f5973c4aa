#pragma once
// The numbered properties, commands and notifications of our chart component. The numbers are
// the ones the trace graphics and their hosts write; the chart accepts and stores every number,
// so a number missing here still reads back what was written. Only the properties marked "drawn"
// or "used" change what the chart does; the others are kept for the callers that read them back.
//
// Colours are 32-bit values with red in the low byte. "array" properties are written with
// ChartModel::SetArray; the element type is the writer's (floats, doubles, 32-bit integers).
#include <cstdint>

namespace platform::chartprop {

enum Property : std::int32_t {
    // --- texts (drawn) ---
    MainTitle = 2105,        // text above the graph
    SubTitle = 2110,         // second title line
    XAxisLabel = 3000,       // text under the x axis
    YAxisLabel = 3005,       // text above the y axis (drawn horizontally at the axis top)
    TitleFont = 2445,        // face name of every text
    LabelFont = 2525,        // kept
    // --- data (drawn) ---
    Subsets = 2115,          // number of subsets (lines)
    Points = 2120,           // points of every subset
    XData = 2135,            // x values, floats
    YData = 2140,            // y values, floats; -9999 is a point without data (the line breaks)
    SubsetColors = 2190,     // colour of each subset
    ArraysBySubset = 2636,   // 1: arrays run subset after subset; 0: interleaved point by point
    PointColors = 3258,      // one colour a point (same order as the y values); overrides 2190
    LineTypes = 3271,        // per subset: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
                             // 6 thin solid (the printing look); other values solid
    PointTypes = 3270,       // kept
    SubsetsToShow = 3080,    // when not empty, only the listed subsets are drawn
    PlottingMethod = 3090,   // 0 lines; 4 bars: each point a vertical line from the base line
    ShadeMethod = 3130,      // 4: the shade subsets are filled down to the base line
    ShadeSubsetOrder = 3011, // which subsets are shade subsets when 3130 = 4: 0 the first half,
                             // 1 every even subset
    // --- colours (drawn) ---
    DeskColor = 2320,        // around the graph
    DeskTextColor = 2325,    // titles and labels
    GraphBackColor = 2340,   // inside the graph
    GraphForeColor = 2335,   // axes, ticks, grid and tick labels
    DeskHighlightColor = 2330, // frame drawn round the desk when it differs from 2320
    XLabelColor = 3038,      // kept (the label colour follows 2325)
    YLabelColor = 3036,      // kept
    // --- axes (used) ---
    ManualScaleX = 3615,     // 3: the x range is 3620..3625; else it follows the x data
    ManualMinX = 3620,
    ManualMaxX = 3625,
    ManualScaleY = 3050,     // 3: the y range is 3055..3060; else it follows the y data
    ManualMinY = 3055,
    ManualMaxY = 3060,
    Zoomed = 3283,           // nonzero while a zoom range is shown
    ZoomMinX = 3248,
    ZoomMaxX = 3249,
    ZoomMinY = 3284,
    ZoomMaxY = 3285,
    AxesInUse = 3001,        // four entries; the second above 0 means several y axes (kept)
    WorkingAxis = 3006,      // kept
    GridLines = 2600,        // 0 no grid; any other value: dotted grid at every tick
    TickCountX = 3231,       // kept
    // --- interaction (used by the widget) ---
    ZoomStyle = 3282,        // 3: dragging with the left button draws a zoom box
    MouseMode = 2617,        // 5 while the host pans
    AllowZooming = 2185,     // kept
    HotSpotData = 2610,      // HotSpotRecord of the last hover or click
    CursorPosition = 2637,   // two 32-bit integers: pixel x, y of the last mouse event
    GraphPoint = 3023,       // two doubles: graph x, y of the last mouse event
    ScrollPosition = 3253,   // kept
    // --- annotations (drawn) ---
    AnnotationX = 3291,      // doubles
    AnnotationY = 3292,      // doubles
    AnnotationKind = 3246,   // 0 text; 38, 40, 43 start a line, 45 continues it
    AnnotationText = 3293,   // one text, each entry followed by a tab; "|l", "|c", "|r" in front
                             // align the text left, centred or right of its point
    AnnotationColor = 3236,
    AnnotationTextSize = 3242, // per cent of the normal text size; 0 or less means 100
    VerticalMarkX = 3218,    // doubles: x of each vertical line mark
    VerticalMarkType = 3221, // per mark, as 3271
    VerticalMarkColor = 3222,
    HorizontalMarkY = 3213,  // doubles: y of each horizontal line mark (graph foreground, dotted)
    // --- state answered by the chart ---
    Drawing = 2916,          // always 0: painting is synchronous
    PlotRectangle = 3049,    // four 32-bit integers: the plotting rectangle of the last layout
    ScrollBarHeight = 2938,  // kept
};

// Commands sent to the chart.
enum Command : std::int32_t {
    EndZoom = 53053,
};

// Notifications the chart sends its parent.
enum Notification : std::int32_t {
    MouseNotice = 3954,      // hover or click; HotSpotData says over what
    DoubleClick = 3955,
    MouseEnter = 3956,
    MouseLeave = 3957,
    ZoomFinished = 3966,
    HotSpotLeft = 3969,      // the mouse left a subset or annotation
    ButtonReleased = 3971,   // the left button was released (the end of a pan)
    RightClick = 3972,
};

// Kinds of the hot-spot record.
enum HotSpotKind : std::int32_t {
    HotSpotGraph = 3,        // graph area; data1, data2 = pixel x, y
    HotSpotSubset = 5,       // data1 = subset, data2 = point
    HotSpotAnnotation = 6,   // data1 = annotation index
};

} // namespace platform::chartprop
