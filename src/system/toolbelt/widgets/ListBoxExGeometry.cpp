#include "system/toolbelt/widgets/ListBoxExGeometry.h"

namespace list_box_ex {

namespace {

// A rectangle from exclusive edges.
QRect FromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

int Right(const QRect& rect)
{
    return rect.x() + rect.width();
}

int Bottom(const QRect& rect)
{
    return rect.y() + rect.height();
}

} // namespace

QRect EditorRect(const QRect& item, bool browse)
{
    return FromEdges(item.x() + 5, item.y() - 2, Right(item) - (browse ? 30 : 5), Bottom(item) + 2);
}

QRect BrowseRect(const QRect& item)
{
    const QRect editor = EditorRect(item, true);
    return FromEdges(Right(editor), editor.y(), Right(item) - 5, Bottom(editor));
}

std::array<QRect, 3> InsertMarkRects(const QRect& item)
{
    const int left = item.x();
    const int right = Right(item);
    const int top = item.y();
    return {
        FromEdges(left + 5, top - 2, right - 5, top + 2),
        FromEdges(left + 2, top - 6, left + 5, top + 6),
        FromEdges(right - 5, top - 6, right - 2, top + 6),
    };
}

std::vector<QRect> StripButtonRects(int width, int height, int count, int buttonWidth, int buttonHeight)
{
    std::vector<QRect> rects;
    const int top = (height - buttonHeight) / 2;
    for (int button = 0; button < count; ++button) {
        rects.push_back(FromEdges(width - (count - button) * buttonWidth, top,
                                  width - (count - button - 1) * buttonWidth, top + buttonHeight));
    }
    return rects;
}

} // namespace list_box_ex
