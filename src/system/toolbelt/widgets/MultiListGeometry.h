#pragma once
// The arithmetic of the multi-column list (MultiListCtrl.h): where the column boxes stand, how
// wide the header items are, what a header divider drag does to the columns, and how the shared
// scroll bar's range, position and the columns' top row follow each other. Rectangles are in the
// parent window's coordinates; widths and heights in pixels.
#include <map>
#include <optional>
#include <vector>

#include <QRect>

namespace multi_list {

// Column n (from 0) of `count` sharing `area`: each area width / count wide, as high as the
// area, one pixel below its top.
QRect ColumnRect(const QRect& area, int count, int n);

// Header item widths after the columns are made: every item but the last area width / count - 1,
// the last the remaining width - 1, so that they add up to the area's width less the count.
std::vector<int> InitialHeaderWidths(int areaWidth, int count);

// The outcome of dragging the divider of one column's header item.
struct HeaderTrack {
    std::vector<QRect> columns;  // every column's rectangle afterwards
    std::map<int, int> headerWidths; // header items whose width must be set, by item index
};

// `columns`: the column rectangles before; `tracked`: the column whose item was dragged to
// `newWidth`. The last column keeps its width (its item snaps back to width - 3); another column
// takes the new width and the next column's left edge follows, no column reaching past the area's
// right edge or past the right edge of the column after it.
HeaderTrack TrackHeader(const std::vector<QRect>& columns, const QRect& area, int tracked, int newWidth);

// Scroll bar codes of the original's vertical scroll message.
enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// The shared scroll bar's state in pixels: the range runs to line height x rows, a page is the
// columns' client height, the position is the first column's top row x line height.
struct ScrollState {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int line = 0;

    // A new first column: its rows, the height of its first item and its client height.
    void Attach(int rows, int itemHeight, int clientHeight);
    bool Enabled() const { return minimum != maximum; }
    // After selection changes and row commands: the position follows the first column's top row.
    // Returns true when every column must scroll back to row 0 because all rows fit (the position
    // is then 0).
    bool Recalc(int rows, int itemHeight, std::optional<int> topRow);

    struct Move {
        int topRow;
        int position;
    };
    // A scroll request: the columns' new top row and the bar's new position, or nullopt when
    // nothing moves (no rows, thumb tracking, end of scrolling).
    std::optional<Move> Scroll(int code, int thumbPosition, int rows, int topRow) const;
};

} // namespace multi_list
