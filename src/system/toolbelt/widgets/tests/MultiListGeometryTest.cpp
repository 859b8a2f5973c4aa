#include "system/toolbelt/widgets/MultiListGeometry.h"

#include <numeric>

#include <gtest/gtest.h>

namespace {

using namespace multi_list;

TEST(MultiListGeometryTest, ColumnsShareTheAreaFromOnePixelBelowItsTop)
{
    const QRect area(10, 29, 301, 179);
    EXPECT_EQ(ColumnRect(area, 3, 0), QRect(10, 30, 100, 179));
    EXPECT_EQ(ColumnRect(area, 3, 2), QRect(210, 30, 100, 179));
    EXPECT_EQ(ColumnRect(area, 1, 0), QRect(10, 30, 301, 179));
}

TEST(MultiListGeometryTest, HeaderWidthsAddUpToTheAreaLessTheItemCount)
{
    struct Case {
        int width;
        int count;
        std::vector<int> widths;
    } cases[] = {
        {300, 3, {99, 99, 99}},
        {301, 3, {99, 99, 100}},
        {302, 4, {74, 74, 74, 76}},
        {50, 1, {49}},
        {50, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<int> widths = InitialHeaderWidths(c.width, c.count);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.count > 0 ? c.width - c.count : 0);
    }
}

TEST(MultiListGeometryTest, DraggingADividerMovesTheColumnAndTheNextOnesLeftEdge)
{
    const QRect area(10, 29, 300, 179);
    const std::vector<QRect> three = {QRect(10, 30, 100, 179), QRect(110, 30, 100, 179), QRect(210, 30, 100, 179)};
    struct Case {
        const char* name;
        int tracked;
        int width;
        std::vector<int> lefts;
        std::vector<int> widths;
        std::map<int, int> headerWidths;
    } cases[] = {
        {"wider", 0, 130, {10, 140, 210}, {130, 70, 100}, {}},
        {"narrower", 0, 60, {10, 70, 210}, {60, 140, 100}, {}},
        {"up to the next column's right edge", 0, 250, {10, 210, 210}, {200, 0, 100}, {{0, 197}}},
        {"the next column is the last", 1, 150, {10, 110, 260}, {100, 150, 50}, {{2, 47}}},
        {"past the area", 1, 250, {10, 110, 310}, {100, 200, 0}, {{1, 197}, {2, -3}}},
        {"the last column snaps back", 2, 180, {10, 110, 210}, {100, 100, 100}, {{2, 97}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderTrack track = TrackHeader(three, area, c.tracked, c.width);
        ASSERT_EQ(track.columns.size(), 3u);
        for (std::size_t column = 0; column < 3; ++column) {
            EXPECT_EQ(track.columns[column].x(), c.lefts[column]) << column;
            EXPECT_EQ(track.columns[column].width(), c.widths[column]) << column;
            EXPECT_EQ(track.columns[column].y(), 30);
        }
        EXPECT_EQ(track.headerWidths, c.headerWidths);
    }
}

TEST(MultiListGeometryTest, AttachingSetsARangeOnlyWhenRowsDoNotFit)
{
    struct Case {
        int rows;
        int itemHeight;
        int client;
        int maximum;
        int line;
        bool enabled;
    } cases[] = {
        {0, 16, 100, 0, 0, false},
        {5, 16, 100, 0, 16, false},
        {10, 16, 100, 160, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ScrollState state;
        state.position = 77;
        state.Attach(c.rows, c.itemHeight, c.client);
        EXPECT_EQ(state.minimum, 0);
        EXPECT_EQ(state.maximum, c.maximum);
        EXPECT_EQ(state.page, c.client);
        EXPECT_EQ(state.position, 0);
        EXPECT_EQ(state.line, c.line);
        EXPECT_EQ(state.Enabled(), c.enabled);
    }
}

TEST(MultiListGeometryTest, ScrollRequestsMoveTopRowAndPositionTogether)
{
    ScrollState state;
    state.Attach(10, 16, 100);
    state.position = 32;
    struct Case {
        const char* name;
        int code;
        int thumb;
        int top;
        std::optional<ScrollState::Move> move;
    } cases[] = {
        {"line up", SB_LINEUP, 0, 2, ScrollState::Move{1, 16}},
        {"line up at the top", SB_LINEUP, 0, 0, ScrollState::Move{0, 0}},
        {"line down", SB_LINEDOWN, 0, 2, ScrollState::Move{3, 48}},
        {"page up", SB_PAGEUP, 0, 2, ScrollState::Move{0, 0}},
        {"page down", SB_PAGEDOWN, 0, 2, ScrollState::Move{8, 132}},
        {"thumb", SB_THUMBPOSITION, 70, 2, ScrollState::Move{4, 70}},
        {"thumb past the end", SB_THUMBPOSITION, 500, 2, ScrollState::Move{10, 160}},
        {"top", SB_TOP, 0, 5, ScrollState::Move{0, 0}},
        {"bottom", SB_BOTTOM, 0, 2, ScrollState::Move{9, 160}},
        {"thumb tracking", SB_THUMBTRACK, 70, 2, std::nullopt},
        {"end of scrolling", SB_ENDSCROLL, 0, 2, std::nullopt},
        {"no top row", SB_LINEDOWN, 0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ScrollState::Move> move = state.Scroll(c.code, c.thumb, 10, c.top);
        ASSERT_EQ(move.has_value(), c.move.has_value());
        if (move) {
            EXPECT_EQ(move->topRow, c.move->topRow);
            EXPECT_EQ(move->position, c.move->position);
        }
    }
    state.position = 150;
    EXPECT_EQ(state.Scroll(SB_LINEDOWN, 0, 10, 9)->position, 160);
    EXPECT_EQ(state.Scroll(SB_LINEDOWN, 0, 10, 10)->topRow, 10);
    EXPECT_FALSE(state.Scroll(SB_LINEDOWN, 0, 0, 0).has_value());
}

TEST(MultiListGeometryTest, RecalculatingFollowsTheTopRowOrReturnsToTheStart)
{
    ScrollState state;
    state.Attach(10, 16, 100);
    EXPECT_FALSE(state.Recalc(10, 16, 3));
    EXPECT_EQ(state.position, 48);
    EXPECT_EQ(state.maximum, 160);
    EXPECT_TRUE(state.Recalc(6, 16, 3));
    EXPECT_EQ(state.maximum, 0);
    EXPECT_EQ(state.position, 0);
    EXPECT_FALSE(state.Recalc(0, 16, 0));
    EXPECT_EQ(state.maximum, 0);
}

} // namespace
