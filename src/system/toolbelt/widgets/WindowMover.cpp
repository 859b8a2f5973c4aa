#include "system/toolbelt/widgets/WindowMover.h"

namespace {

// A point of one widget's client area in another's, through the screen when neither holds the
// other.
QPoint MapBetween(const QWidget* from, const QWidget* to, QPoint point)
{
    if (from == to || from == nullptr || to == nullptr) {
        return point;
    }
    if (to->isAncestorOf(from)) {
        return from->mapTo(to, point);
    }
    if (from->isAncestorOf(to)) {
        return to->mapFrom(from, point);
    }
    return to->mapFromGlobal(from->mapToGlobal(point));
}

} // namespace

CWindowMover& CWindowMover::SetVertical(EV_OPT option, int value, BOOL block)
{
    m_vOption = option;
    m_vValue = value;
    m_vBlock = block;
    return *this;
}

CWindowMover& CWindowMover::SetHorizontal(EH_OPT option, int value, BOOL block)
{
    m_hOption = option;
    m_hValue = value;
    m_hBlock = block;
    return *this;
}

QRect CWindowMover::RectInParent(const QWidget& window) const
{
    const QWidget* reference = m_parent ? m_parent.data() : window.parentWidget();
    const QPoint topLeft = MapBetween(window.parentWidget(), reference, window.pos());
    return {topLeft, window.size()};
}

void CWindowMover::CalcBlockOffsets(int& vertical, int& horizontal) const
{
    vertical = 0;
    horizontal = 0;
    if (!m_vBlock && !m_hBlock) {
        return;
    }
    QRect bounds;
    for (UINT i = 0; i < GetCount(); ++i) {
        if (const QWidget* window = GetAt(i)->data()) {
            bounds = bounds.united(RectInParent(*window));
        }
    }
    // Edges as the original counted them: right and bottom lie just outside the window.
    const int top = bounds.top();
    const int bottom = bounds.top() + bounds.height();
    const int left = bounds.left();
    const int right = bounds.left() + bounds.width();
    if (m_vBlock) {
        switch (m_vOption) {
        case EV_OFFSET: vertical = m_vValue; break;
        case EV_TOP: vertical = m_vValue - top; break;
        case EV_BOTTOM: vertical = m_vValue - bottom; break;
        case EV_CENTER: vertical = m_vValue - (top + bounds.height() / 2); break;
        case EV_NONE: break;
        }
    }
    if (m_hBlock) {
        switch (m_hOption) {
        case EH_OFFSET: horizontal = m_hValue; break;
        case EH_LEFT: horizontal = m_hValue - left; break;
        case EH_RIGHT: horizontal = m_hValue - right; break;
        case EH_CENTER: horizontal = m_hValue - (left + bounds.width() / 2); break;
        case EH_NONE: break;
        }
    }
}

CWindowMover& CWindowMover::DoMove()
{
    int blockVertical = 0;
    int blockHorizontal = 0;
    CalcBlockOffsets(blockVertical, blockHorizontal);
    for (UINT i = 0; i < GetCount(); ++i) {
        QWidget* window = GetAt(i)->data();
        if (window == nullptr) {
            break;
        }
        const QRect rect = RectInParent(*window);
        const int w = rect.width();
        const int h = rect.height();
        int top = rect.top();
        int left = rect.left();
        if (m_vBlock) {
            top += blockVertical;
        } else {
            switch (m_vOption) {
            case EV_OFFSET: top += m_vValue; break;
            case EV_TOP: top = m_vValue; break;
            case EV_BOTTOM: top = m_vValue - h; break;
            case EV_CENTER: top = m_vValue - h / 2; break;
            case EV_NONE: break;
            }
        }
        if (m_hBlock) {
            left += blockHorizontal;
        } else {
            switch (m_hOption) {
            case EH_OFFSET: left += m_hValue; break;
            case EH_LEFT: left = m_hValue; break;
            case EH_RIGHT: left = m_hValue - w; break;
            case EH_CENTER: left = m_hValue - w / 2; break;
            case EH_NONE: break;
            }
        }
        const QWidget* reference = m_parent ? m_parent.data() : window->parentWidget();
        window->move(MapBetween(reference, window->parentWidget(), QPoint(left, top)));
    }
    return *this;
}
