#include "system/sysmaster/widgets/TextViewGeometry.h"

#include <gtest/gtest.h>

namespace {

using Kind = TextViewGeometry::Reveal::Kind;

// Lines 10 pixels high in a window 105 high: 10 whole rows, 11 with the partly visible one.
TextViewGeometry Window(LONG top = 0)
{
    TextViewGeometry geometry;
    geometry.lineHeight = 10;
    geometry.charWidth = 7;
    geometry.clientHeight = 105;
    geometry.clientWidth = 200;
    geometry.topLine = top;
    return geometry;
}

TEST(TextViewGeometryTest, CountsRowsWithAndWithoutThePartlyVisibleOne)
{
    const TextViewGeometry geometry = Window();
    EXPECT_EQ(geometry.RowsInClient(), 10);
    EXPECT_EQ(geometry.RowsInClientWithPartial(), 11);
    TextViewGeometry unmeasured;
    unmeasured.clientHeight = 100;
    EXPECT_EQ(unmeasured.RowsInClient(), 0);
    EXPECT_EQ(unmeasured.RowsInClientWithPartial(), 0);
}

TEST(TextViewGeometryTest, RectanglesMapToLinesAndRows)
{
    const TextViewGeometry geometry = Window(40);
    LONG first = 0;
    LONG last = 0;
    geometry.RectToLineRange(0, 105, first, last);
    EXPECT_EQ(first, 40);
    EXPECT_EQ(last, 49);
    geometry.RectToRowRange(25, 30, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(geometry.LineTop(43), 30);
}

TEST(TextViewGeometryTest, VerticalScrollingOverAHundredLines)
{
    struct Case {
        LONG top;
        int code;
        int position;
        std::optional<LONG> next;
    } const cases[] = {
        {0, SB_THUMBTRACK, 10000, 90},   // v = 11: the last top line is 100 - 11 + 1
        {0, SB_THUMBPOSITION, 5000, 45},
        {90, SB_LINEDOWN, 0, 90},        // stops at the last top line
        {89, SB_LINEDOWN, 0, 90},
        {0, SB_LINEUP, 0, 0},
        {0, SB_PAGEDOWN, 0, 10},
        {10, SB_PAGEUP, 0, 0},
        {85, SB_PAGEDOWN, 0, 90},
        {5, SB_LEFT, 0, std::nullopt},   // top and bottom codes are left to the default handling
        {5, SB_RIGHT, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Window(c.top).VerticalScroll(c.code, c.position, 100), c.next) << c.top << " " << c.code;
    }
}

TEST(TextViewGeometryTest, AListShorterThanTheWindowDoesNotScroll)
{
    const TextViewGeometry geometry = Window();
    EXPECT_EQ(geometry.VerticalScroll(SB_LINEDOWN, 0, 4), 0);
    EXPECT_EQ(geometry.VerticalScroll(SB_PAGEDOWN, 0, 4), 0);
    EXPECT_EQ(geometry.VerticalScroll(SB_THUMBTRACK, 10000, 4), 0);
}

TEST(TextViewGeometryTest, HorizontalScrollingStaysWithinTheWidestLine)
{
    TextViewGeometry geometry = Window();
    geometry.widestLine = 500; // 300 pixels can scroll
    geometry.horizontalScroll = 295;
    EXPECT_EQ(geometry.HorizontalScroll(SB_LINERIGHT, 0), 300);
    EXPECT_EQ(geometry.HorizontalScroll(SB_LINELEFT, 0), 288);
    EXPECT_EQ(geometry.HorizontalScroll(SB_PAGELEFT, 0), 95);
    EXPECT_EQ(geometry.HorizontalScroll(SB_PAGERIGHT, 0), 300);
    EXPECT_EQ(geometry.HorizontalScroll(SB_THUMBPOSITION, 120), 120);
    EXPECT_EQ(geometry.HorizontalScroll(SB_LEFT, 0), 0);
    EXPECT_EQ(geometry.HorizontalScroll(SB_RIGHT, 0), 300);
    EXPECT_EQ(geometry.HorizontalScroll(SB_THUMBTRACK, 120), std::nullopt);
    geometry.horizontalScroll = 3;
    EXPECT_EQ(geometry.HorizontalScroll(SB_LINELEFT, 0), 0);
}

TEST(TextViewGeometryTest, BringingALineIntoViewScrollsTheLeast)
{
    struct Case {
        LONG top;
        LONG line;
        Kind kind;
        LONG newTop;
        int scrollBy;
    } const cases[] = {
        {0, 5, Kind::RepaintLine, 0, 0},   // already seen
        {0, 12, Kind::ScrollLines, 3, -30}, // just below: the contents move up three lines
        {20, 17, Kind::ScrollLines, 17, 30},
        {0, 50, Kind::RepaintAll, 41, 0},  // far below: the line becomes the last row
        {60, 10, Kind::RepaintAll, 10, 0}, // far above: the line becomes the top row
    };
    for (const Case& c : cases) {
        TextViewGeometry geometry = Window(c.top);
        const TextViewGeometry::Reveal reveal = geometry.BringIntoView(c.line, 100);
        EXPECT_EQ(reveal.kind, c.kind) << c.top << " " << c.line;
        EXPECT_EQ(geometry.topLine, c.newTop) << c.top << " " << c.line;
        if (c.kind == Kind::ScrollLines) {
            EXPECT_EQ(reveal.scrollBy, c.scrollBy) << c.top << " " << c.line;
        }
        EXPECT_EQ(geometry.lineCount, 100);
    }
}

TEST(TextViewGeometryTest, NearTheEndTheViewKeepsAFullWindowOfLines)
{
    // 12 lines, the window at top line 5 covers lines 5 to 14: the line goes back to 12 - 10.
    TextViewGeometry geometry = Window(5);
    const TextViewGeometry::Reveal reveal = geometry.BringIntoView(11, 12);
    EXPECT_EQ(reveal.line, 2);
    EXPECT_EQ(geometry.topLine, 2);
}

TEST(TextViewGeometryTest, SetTopLineAsksForTheLastRowBelowTheTop)
{
    const TextViewGeometry geometry = Window(20);
    EXPECT_EQ(geometry.LineForTop(10), 10);
    EXPECT_EQ(geometry.LineForTop(30), 39);
}

TEST(TextViewGeometryTest, ScrollBarsMapTheTopLineOntoTenThousandSteps)
{
    TextViewGeometry geometry = Window(45);
    TextViewGeometry::ScrollBars bars = geometry.UpdateScrollBars(100);
    EXPECT_EQ(bars.verticalMaximum, 10000);
    EXPECT_EQ(bars.verticalPosition, 5000); // 45 of 90
    EXPECT_EQ(bars.horizontalMaximum, 0);

    geometry.topLine = 0;
    bars = geometry.UpdateScrollBars(0);
    EXPECT_EQ(bars.verticalMaximum, 0);
    EXPECT_EQ(bars.verticalPosition, 0);

    geometry.widestLine = 500;
    geometry.horizontalScroll = 40;
    bars = geometry.UpdateScrollBars(10);
    EXPECT_EQ(bars.horizontalMaximum, 300);
    EXPECT_EQ(bars.horizontalPosition, 40);
    geometry.widestLine = 150; // nothing left to scroll: back to the left edge
    bars = geometry.UpdateScrollBars(10);
    EXPECT_EQ(bars.horizontalMaximum, 0);
    EXPECT_EQ(geometry.horizontalScroll, 0);
}

TEST(TextViewGeometryTest, KeysChooseTheLineToSelect)
{
    using Action = TextViewGeometry::KeyAction::Kind;
    const TextViewGeometry geometry = Window();
    struct Case {
        TextViewKey key;
        LONG selected;
        Action kind;
        LONG line;
    } const cases[] = {
        {TextViewKey::Home, 50, Action::SelectLine, 0},
        {TextViewKey::End, 50, Action::SelectLine, 99},
        {TextViewKey::PageUp, 50, Action::SelectLine, 41},
        {TextViewKey::PageUp, 4, Action::SelectLine, 0},
        {TextViewKey::PageDown, 50, Action::SelectLine, 59},
        {TextViewKey::PageDown, 95, Action::SelectLine, 100}, // clamped by the view to line 99
        {TextViewKey::Up, 50, Action::SelectPrevious, 0},
        {TextViewKey::Down, 50, Action::SelectNext, 0},
    };
    for (const Case& c : cases) {
        const TextViewGeometry::KeyAction action = geometry.Key(c.key, c.selected, 100);
        EXPECT_EQ(action.kind, c.kind);
        if (c.kind == Action::SelectLine) {
            EXPECT_EQ(action.line, c.line);
        }
    }
    EXPECT_EQ(geometry.Key(TextViewKey::Left, 0, 100).scrollCode, SB_LINELEFT);
    EXPECT_EQ(geometry.Key(TextViewKey::Right, 0, 100).scrollCode, SB_LINERIGHT);
    EXPECT_EQ(geometry.Key(TextViewKey::Right, 0, 100).kind, Action::ScrollHorizontally);
}

TEST(TextViewGeometryTest, TheWidestLineCountsOneCharacterMore)
{
    TextViewGeometry geometry = Window();
    geometry.CheckMaxLineWidth(300);
    EXPECT_EQ(geometry.widestLine, 307);
    geometry.CheckMaxLineWidth(100);
    EXPECT_EQ(geometry.widestLine, 307);
}

} // namespace
