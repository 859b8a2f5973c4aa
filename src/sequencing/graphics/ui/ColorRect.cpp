#include "sequencing/graphics/ui/ColorRect.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWhatsThis>

namespace {

ColorChooser& Chooser()
{
    static ColorChooser chooser;
    return chooser;
}

QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

COLORREF FromQColor(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}

std::optional<COLORREF> AskSystem(COLORREF current, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return FromQColor(chosen);
}

} // namespace

void SetColorChooser(ColorChooser chooser)
{
    Chooser() = std::move(chooser);
}

CColorRect::CColorRect(COLORREF color, QWidget* parent) : QPushButton(parent), m_color(color)
{
    setMinimumSize(16, 12);
}

void CColorRect::SetRectColor(COLORREF color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    ++m_repaints;
    update();
}

void CColorRect::PaintSwatch(QPainter& painter, const QRect& rect) const
{
    // Sunken edge, and with the flat look a raised one outside it.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    QRect inner = rect.adjusted(0, 0, -1, -1);
    if (m_flat) {
        painter.setPen(light);
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        inner.adjust(1, 1, -1, -1);
    }
    painter.setPen(dark);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(light);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.fillRect(inner.adjusted(1, 1, 0, 0), ToQColor(m_color));
}

void CColorRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintSwatch(painter, rect());
}

void CColorRect::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_skipNextClick = QWhatsThis::inWhatsThisMode();
    emit colorMessage(m_controlId, m_color);
    QPushButton::mousePressEvent(event);
}

void CColorRect::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    // Context-help mode takes the press for itself; its click must not open the chooser.
    const bool skip = m_skipNextClick || !m_pressed || QWhatsThis::inWhatsThisMode();
    m_pressed = false;
    m_skipNextClick = false;
    if (!skip) {
        Choose();
    }
}

void CColorRect::Choose()
{
    const std::optional<COLORREF> chosen = Chooser() ? Chooser()(m_color, this) : AskSystem(m_color, this);
    if (!chosen) {
        return;
    }
    m_color = *chosen;
    ++m_repaints;
    update();
    emit colorMessage(m_controlId, m_color);
}

CTextColorRect::CTextColorRect(const QString& text, COLORREF color, QWidget* parent)
    : CColorRect(color, parent), m_text(text), m_font(font())
{
}

int CTextColorRect::Width() const
{
    const QFontMetrics metrics(m_font);
    return metrics.horizontalAdvance(QString(m_text).remove('&')) + metrics.height() - 2;
}

void CTextColorRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int h = metrics.height();
    const int top = (height() - h) / 2;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(0, top, width() - h, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, m_text);
    PaintSwatch(painter, QRect(QPoint(width() - h + 2, top + 1), QPoint(width() - 1, top + h - 2)));
}
