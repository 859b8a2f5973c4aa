#include "system/sysmaster/widgets/TextView.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The lines a wheel notch moves.
constexpr int WheelLines = 3;

} // namespace

CTextView::CTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CTextView::OnVerticalAction);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &CTextView::OnHorizontalAction);
    // The horizontal contents follow the thumb only once it is let go.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { OnHScroll(SB_THUMBPOSITION, horizontalScrollBar()->sliderPosition()); });
}

CTextView::~CTextView() = default;

void CTextView::CheckMaxLineWidth(int width)
{
    m_geometry.CheckMaxLineWidth(width);
}

void CTextView::SetTopLine(LONG line)
{
    UpdateLine(m_geometry.LineForTop(line));
}

void CTextView::RepaintLineBand(LONG line)
{
    viewport()->update(LineRangeToRect(line, -1));
}

void CTextView::UpdateLine(LONG line)
{
    const LONG count = GetLineCount();
    const LONG selected = GetSelectedLine();
    if (selected != m_geometry.paintedSelection) {
        RepaintLineBand(m_geometry.paintedSelection);
        m_geometry.paintedSelection = selected;
    }
    const TextViewGeometry::Reveal reveal = m_geometry.BringIntoView(line, count);
    switch (reveal.kind) {
    case TextViewGeometry::Reveal::Kind::RepaintLine: RepaintLineBand(reveal.line); break;
    case TextViewGeometry::Reveal::Kind::ScrollLines:
        RepaintLineBand(reveal.line);
        viewport()->scroll(0, reveal.scrollBy);
        break;
    case TextViewGeometry::Reveal::Kind::RepaintAll: viewport()->update(); break;
    }
    UpdateScrollBars();
}

void CTextView::RectToLineRange(const QRect& rect, LONG& first, LONG& last) const
{
    m_geometry.RectToLineRange(rect.top(), rect.height(), first, last);
}

void CTextView::RectToRowRange(const QRect& rect, LONG& first, LONG& last) const
{
    m_geometry.RectToRowRange(rect.top(), rect.height(), first, last);
}

QRect CTextView::LineRangeToRect(LONG first, LONG last) const
{
    const int height = last < 0 ? m_geometry.lineHeight
                                : static_cast<int>((last - first + 1) * m_geometry.lineHeight);
    return QRect(0, m_geometry.LineTop(first), viewport()->width(), std::max(height, 0));
}

void CTextView::UpdateScrollBars()
{
    ApplyScrollBars(m_geometry.UpdateScrollBars(GetLineCount()));
}

void CTextView::ApplyScrollBars(const TextViewGeometry::ScrollBars& bars)
{
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, bars.verticalMaximum);
    const int rows = std::max(m_geometry.RowsInClient(), 1);
    const LONG count = std::max<LONG>(GetLineCount(), 1);
    vertical->setPageStep(static_cast<int>(
        std::clamp<long long>(static_cast<long long>(TextViewGeometry::VerticalSteps) * rows / count, 1,
                              TextViewGeometry::VerticalSteps)));
    vertical->setValue(bars.verticalPosition);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, bars.horizontalMaximum);
    horizontal->setSingleStep(std::max(m_geometry.charWidth, 1));
    horizontal->setPageStep(std::max(m_geometry.clientWidth, 1));
    horizontal->setValue(bars.horizontalPosition);
}

void CTextView::OnHScroll(int code, int position)
{
    const std::optional<int> next = m_geometry.HorizontalScroll(code, position);
    if (!next || *next == m_geometry.horizontalScroll) {
        return;
    }
    const int old = m_geometry.horizontalScroll;
    m_geometry.horizontalScroll = *next;
    viewport()->scroll(old - *next, 0);
    horizontalScrollBar()->setValue(*next);
}

void CTextView::OnVScroll(int code, int position)
{
    const std::optional<LONG> next = m_geometry.VerticalScroll(code, position, GetLineCount());
    if (next && *next != m_geometry.topLine) {
        SetTopLine(*next);
    }
}

namespace {

// The bar's action as the scroll code of the window system; -1 for none.
int ScrollCode(int action, bool vertical)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum: return vertical ? -1 : SB_LEFT;
    case QAbstractSlider::SliderToMaximum: return vertical ? -1 : SB_RIGHT;
    default: return -1;
    }
}

} // namespace

void CTextView::OnVerticalAction(int action)
{
    // Putting the thumb back below is an action of its own; it must not scroll again.
    if (inBarAction_) {
        return;
    }
    inBarAction_ = true;
    const int code = ScrollCode(action, true);
    const int position = verticalScrollBar()->sliderPosition();
    if (code >= 0) {
        OnVScroll(code, position);
    }
    // The bar shows where the view stands, not where the action would have put it.
    verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
    inBarAction_ = false;
}

void CTextView::OnHorizontalAction(int action)
{
    const int code = ScrollCode(action, false);
    if (inBarAction_ || code == SB_THUMBTRACK) {
        return; // the thumb moves alone; the contents follow when it is let go
    }
    inBarAction_ = true;
    if (code >= 0) {
        OnHScroll(code, horizontalScrollBar()->sliderPosition());
    }
    horizontalScrollBar()->setSliderPosition(horizontalScrollBar()->value());
    inBarAction_ = false;
}

void CTextView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
}

void CTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    DrawLines(painter, event->rect());
}

void CTextView::DrawLines(QPainter& painter, const QRect& clip)
{
    const LONG count = GetLineCount();
    if (count == 0 || m_geometry.lineHeight <= 0) {
        return;
    }
    LONG firstRow = 0;
    LONG lastRow = 0;
    RectToRowRange(clip, firstRow, lastRow);
    const LONG selected = GetSelectedLine();
    if (m_pFont) {
        painter.setFont(*m_pFont);
    }
    for (LONG row = firstRow; row <= lastRow + 1; ++row) {
        const LONG line = row + m_geometry.topLine;
        if (line > count - 1) {
            break;
        }
        OnDrawLine(painter, line, m_geometry.horizontalScroll, static_cast<int>(row * m_geometry.lineHeight),
                   line == selected ? TRUE : FALSE);
    }
}

void CTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_geometry.clientWidth = viewport()->width();
    m_geometry.clientHeight = viewport()->height();
    const LONG count = GetLineCount();
    if (m_geometry.lineHeight <= 0 || count < 1) {
        return;
    }
    const int rows = m_geometry.RowsInClient();
    if (m_geometry.topLine + rows > count) {
        UpdateLine(std::max<LONG>(count - rows, 0));
    } else {
        UpdateScrollBars();
    }
}

void CTextView::keyPressEvent(QKeyEvent* event)
{
    TextViewKey key;
    switch (event->key()) {
    case Qt::Key_Home: key = TextViewKey::Home; break;
    case Qt::Key_End: key = TextViewKey::End; break;
    case Qt::Key_Up: key = TextViewKey::Up; break;
    case Qt::Key_Down: key = TextViewKey::Down; break;
    case Qt::Key_PageUp: key = TextViewKey::PageUp; break;
    case Qt::Key_PageDown: key = TextViewKey::PageDown; break;
    case Qt::Key_Left: key = TextViewKey::Left; break;
    case Qt::Key_Right: key = TextViewKey::Right; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    const TextViewGeometry::KeyAction action = m_geometry.Key(key, GetSelectedLine(), GetLineCount());
    switch (action.kind) {
    case TextViewGeometry::KeyAction::Kind::SelectLine: SelectLine(action.line); break;
    case TextViewGeometry::KeyAction::Kind::SelectNext: SelectNextLine(TRUE); break;
    case TextViewGeometry::KeyAction::Kind::SelectPrevious: SelectNextLine(FALSE); break;
    case TextViewGeometry::KeyAction::Kind::ScrollHorizontally: OnHScroll(action.scrollCode, 0); break;
    }
    event->accept();
}

void CTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_geometry.lineHeight > 0) {
        const LONG line = m_geometry.topLine + static_cast<LONG>(event->position().y()) / m_geometry.lineHeight;
        if (line < GetLineCount()) {
            SelectLine(line);
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CTextView::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    for (int step = 0; step < std::abs(notches) * WheelLines; ++step) {
        OnVScroll(notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    event->accept();
}
