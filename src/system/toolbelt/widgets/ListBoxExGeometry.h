#pragma once
// Where the editable list box (ListBoxEx.h) and its button strip (ListBoxExBuddy.h) put things:
// the in-place editor and browse button over an item, the insertion mark of a drag, and the
// strip's buttons. Rectangles keep the original's exclusive right and bottom edges in the maths
// and are handed out as QRects.
#include <array>
#include <vector>

#include <QRect>

namespace list_box_ex {

// The editor over `item`: 5 pixels in from the left, 30 pixels from the right with the browse
// button (5 without), 2 pixels taller at top and bottom.
QRect EditorRect(const QRect& item, bool browse);
// The browse button from the editor's right edge to 5 pixels before the item's right edge, as
// high as the editor (25 pixels wide).
QRect BrowseRect(const QRect& item);
// The insertion mark above `item`: a bar 4 pixels high across the item (5 pixels in on each
// side) and a tick 3 pixels wide and 12 high at each end.
std::array<QRect, 3> InsertMarkRects(const QRect& item);

// The strip's buttons for a client `width` and `height`: flush with the right edge in button
// order, each `buttonWidth` x `buttonHeight`, centred vertically.
std::vector<QRect> StripButtonRects(int width, int height, int count, int buttonWidth, int buttonHeight);

} // namespace list_box_ex
