#include "system/toolbelt/widgets/MultiListGeometry.h"

#include <algorithm>

namespace multi_list {

namespace {

// Rectangles here keep the original's exclusive right edge: x + width.
int RightOf(const QRect& rect)
{
    return rect.x() + rect.width();
}

void SetRight(QRect& rect, int right)
{
    rect.setWidth(right - rect.x());
}

} // namespace

QRect ColumnRect(const QRect& area, int count, int n)
{
    const int width = count > 0 ? area.width() / count : 0;
    return QRect(area.x() + n * width, area.y() + 1, width, area.height());
}

std::vector<int> InitialHeaderWidths(int areaWidth, int count)
{
    std::vector<int> widths;
    if (count <= 0) {
        return widths;
    }
    const int share = areaWidth / count;
    for (int item = 0; item + 1 < count; ++item) {
        widths.push_back(share - 1);
    }
    widths.push_back(areaWidth - (count - 1) * share - 1);
    return widths;
}

HeaderTrack TrackHeader(const std::vector<QRect>& columns, const QRect& area, int tracked, int newWidth)
{
    HeaderTrack result{columns, {}};
    const int count = static_cast<int>(columns.size());
    if (tracked < 0 || tracked >= count) {
        return result;
    }
    QRect& column = result.columns[static_cast<std::size_t>(tracked)];
    if (tracked == count - 1) {
        result.headerWidths[tracked] = column.width() - 3;
        return result;
    }
    QRect& next = result.columns[static_cast<std::size_t>(tracked + 1)];
    const bool nextIsLast = tracked + 1 == count - 1;
    // The right edge may not pass the area, nor the right edge of a following column that keeps
    // its right edge (it would turn inside out).
    const int limit = nextIsLast ? RightOf(area) : std::min(RightOf(area), RightOf(next));
    int right = RightOf(column) + (newWidth - column.width());
    if (right > limit) {
        right = limit;
        result.headerWidths[tracked] = right - column.x() - 3;
    }
    const int change = right - RightOf(column);
    SetRight(column, right);

    const int nextRight = RightOf(next);
    next.setX(next.x() + change);
    if (nextIsLast) {
        SetRight(next, RightOf(area));
        result.headerWidths[tracked + 1] = next.width() - 3;
    } else {
        SetRight(next, nextRight);
        if (nextRight > RightOf(area)) {
            SetRight(next, RightOf(area));
            result.headerWidths[tracked + 1] = next.width() - 3;
        }
    }
    return result;
}

void ScrollState::Attach(int rows, int itemHeight, int clientHeight)
{
    minimum = 0;
    position = 0;
    page = clientHeight;
    if (rows <= 0) {
        maximum = 0;
        line = 0;
        return;
    }
    line = itemHeight;
    maximum = line * rows;
    if (maximum <= page) {
        maximum = 0;
    }
}

bool ScrollState::Recalc(int rows, int itemHeight, std::optional<int> topRow)
{
    bool scrollToStart = false;
    if (rows <= 0) {
        maximum = 0;
        position = 0;
        return false;
    }
    line = itemHeight;
    maximum = line * rows;
    if (maximum <= page) {
        maximum = 0;
        scrollToStart = true;
    }
    if (scrollToStart) {
        position = 0;
    } else if (topRow) {
        position = *topRow * line;
    }
    return scrollToStart;
}

std::optional<ScrollState::Move> ScrollState::Scroll(int code, int thumbPosition, int rows, int topRow) const
{
    if (rows <= 0 || topRow < 0 || line <= 0) {
        return std::nullopt;
    }
    int position = this->position;
    int top = topRow;
    switch (code) {
    case SB_LINEUP:
        if (top == 0) {
            position = 0;
        } else {
            --top;
            position -= line;
        }
        break;
    case SB_LINEDOWN:
        position = std::min(position + line, maximum);
        top = std::min(top + 1, rows);
        break;
    case SB_PAGEUP:
        position = std::max(position - page, minimum);
        top = std::max(top - page / line, 0);
        break;
    case SB_PAGEDOWN:
        position = std::min(position + page, maximum);
        top = std::min(top + page / line, rows);
        break;
    case SB_THUMBPOSITION:
        position = std::clamp(thumbPosition, minimum, std::max(minimum, maximum));
        top = std::clamp((position + 1) / line, 0, rows);
        break;
    case SB_TOP:
        position = 0;
        top = 0;
        break;
    case SB_BOTTOM:
        position = maximum;
        top = rows - 1;
        break;
    default:
        return std::nullopt;
    }
    return Move{top, position};
}

} // namespace multi_list
