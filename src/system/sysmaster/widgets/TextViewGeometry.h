#pragma once
// The arithmetic of the line view (CTextView): which lines a band of the window covers, how far to
// scroll to bring a line into view, where the scroll bars stand, and where scrolling and the keys
// lead. Plain logic on the view's own numbers; the view window applies the answers.
#include <optional>

#include "platform/base/WinTypes.h"

// Scroll bar codes of the window system.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_RIGHT = 7;

// The keys the view answers.
enum class TextViewKey { Home, End, Up, Down, PageUp, PageDown, Left, Right };

class TextViewGeometry {
public:
    // The vertical bar runs over this many steps whatever the line count.
    static constexpr int VerticalSteps = 10000;

    // What bringing a line into view asks of the window.
    struct Reveal {
        enum class Kind { RepaintLine, ScrollLines, RepaintAll } kind = Kind::RepaintLine;
        LONG line = 0;     // the line brought into view (its band is repainted)
        int scrollBy = 0;  // pixels the contents move vertically (ScrollLines)
    };

    struct ScrollBars {
        int verticalMaximum = 0;
        int verticalPosition = 0;
        int horizontalMaximum = 0;
        int horizontalPosition = 0;
    };

    // What a key does: select a line, step the selection, or scroll sideways.
    struct KeyAction {
        enum class Kind { SelectLine, SelectNext, SelectPrevious, ScrollHorizontally } kind = Kind::SelectLine;
        LONG line = 0;
        int scrollCode = 0;
    };

    // Whole rows in the client height (0 without a line height).
    int RowsInClient() const;
    // Rows in the client height, a partly visible row counted.
    int RowsInClientWithPartial() const;

    void RectToLineRange(int top, int height, LONG& first, LONG& last) const;
    void RectToRowRange(int top, int height, LONG& first, LONG& last) const;
    // The top of the band of a line in the window.
    int LineTop(LONG line) const;

    // Moves the top line so that line is seen with the least scrolling (UpdateLine).
    Reveal BringIntoView(LONG line, LONG lineCount);
    // The line that SetTopLine hands to BringIntoView.
    LONG LineForTop(LONG line) const;
    // The bars for lineCount lines; the horizontal position goes to 0 when nothing scrolls.
    ScrollBars UpdateScrollBars(LONG lineCount);
    // The new top line for a vertical scroll code; nothing for codes the view leaves alone.
    std::optional<LONG> VerticalScroll(int code, int position, LONG lineCount) const;
    // The new horizontal position for a horizontal scroll code; nothing for the others.
    std::optional<int> HorizontalScroll(int code, int position) const;
    KeyAction Key(TextViewKey key, LONG selected, LONG lineCount) const;
    void CheckMaxLineWidth(int width);

    // The view's numbers (pixels except the line numbers).
    LONG topLine = 0;
    LONG lineCount = 0;
    LONG paintedSelection = 0;
    int horizontalScroll = 0;
    int widestLine = 0;
    int previousWidestLine = 0;
    int charWidth = 0;
    int lineHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};
