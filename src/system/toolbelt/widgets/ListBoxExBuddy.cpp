#include "system/toolbelt/widgets/ListBoxExBuddy.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <qdrawutil.h>

#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/ListBoxEx.h"
#include "system/toolbelt/widgets/ListBoxExGeometry.h"
#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

namespace {

const char* const Tips[] = {"New", "Delete", "Move Up", "Move Down"};

} // namespace

CListBoxExBuddy::CListBoxExBuddy(bool twoButtons, QWidget* parent)
    : QWidget(parent), m_nStripWidth(twoButtons ? 44 : 88), m_nButtonCount(twoButtons ? 2 : 4)
{
    m_nHotButton = m_nButtonCount;
    // The strip's greys take the current button colours, as pictures of buttons do.
    const std::vector<BYTE> file = ListBoxExStripFile(twoButtons);
    CDib strip;
    if (strip.LoadFileImage(file.data(), file.size())) {
        Map3DColors(strip, palette());
        m_strip = DibToImage(strip);
    }
    m_rcButtons.resize(static_cast<std::size_t>(m_nButtonCount));
    setMouseTracking(true);
    LayOut();
}

CListBoxExBuddy::~CListBoxExBuddy() = default;

void CListBoxExBuddy::SetListbox(CListBoxEx* listBox)
{
    m_pListBox = listBox;
}

void CListBoxExBuddy::SetText(const QString& text)
{
    m_text = text;
    update();
}

int CListBoxExBuddy::FindButton(const QPoint& point) const
{
    for (int index = 0; index < m_nButtonCount; ++index) {
        if (m_rcButtons[static_cast<std::size_t>(index)].contains(point)) {
            return index;
        }
    }
    return m_nButtonCount;
}

QString CListBoxExBuddy::GetTipText(int index) const
{
    return index >= 0 && index < m_nButtonCount ? QString::fromLatin1(Tips[index]) : QString();
}

QSize CListBoxExBuddy::sizeHint() const
{
    return QSize(m_nStripWidth + 120, m_nButtonHeight + 4);
}

void CListBoxExBuddy::LayOut()
{
    m_rcButtons =
        list_box_ex::StripButtonRects(width(), height(), m_nButtonCount, m_nButtonWidth, m_nButtonHeight);
}

void CListBoxExBuddy::resizeEvent(QResizeEvent* event)
{
    LayOut();
    QWidget::resizeEvent(event);
}

bool CListBoxExBuddy::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int button = FindButton(help->pos());
        if (button < m_nButtonCount) {
            QToolTip::showText(help->globalPos(), GetTipText(button), this, m_rcButtons[static_cast<std::size_t>(button)]);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// The picture is composed off-screen and copied from x = 2 on: the text starts 2 pixels from the
// left and the strip ends flush with the right edge.
void CListBoxExBuddy::paintEvent(QPaintEvent*)
{
    const int clientWidth = width();
    const int clientHeight = height();
    QImage composed(clientWidth, clientHeight, QImage::Format_RGB32);
    composed.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&composed);
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, 0, clientWidth, clientHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_text);
        const int stripTop = (clientHeight - m_nButtonHeight) / 2;
        painter.drawImage(QPoint(clientWidth - m_nStripWidth - 2, stripTop), m_strip);
        if (m_nHotButton < m_nButtonCount) {
            const QRect cell(clientWidth - (m_nButtonCount - m_nHotButton) * m_nButtonWidth - 2, stripTop,
                             m_nButtonWidth, m_nButtonHeight);
            qDrawShadeRect(&painter, cell, palette(), m_bPressed, 1);
        }
    }
    QPainter window(this);
    window.drawImage(QPoint(2, 0), composed, QRect(0, 0, clientWidth - 2, clientHeight));
}

void CListBoxExBuddy::InvalidateButton(int index, bool updateNow)
{
    if (index < 0 || index >= m_nButtonCount) {
        return;
    }
    if (updateNow) {
        repaint(m_rcButtons[static_cast<std::size_t>(index)]);
    } else {
        update(m_rcButtons[static_cast<std::size_t>(index)]);
    }
}

void CListBoxExBuddy::mouseMoveEvent(QMouseEvent* event)
{
    const int button = FindButton(event->position().toPoint());
    if (!m_bPressed && button != m_nHotButton) {
        InvalidateButton(m_nHotButton, false);
        m_nHotButton = button;
        InvalidateButton(m_nHotButton, true);
    }
    QWidget::mouseMoveEvent(event);
}

void CListBoxExBuddy::leaveEvent(QEvent* event)
{
    InvalidateButton(m_nHotButton, false);
    m_nHotButton = m_nButtonCount;
    QWidget::leaveEvent(event);
}

void CListBoxExBuddy::mousePressEvent(QMouseEvent* event)
{
    m_nHotButton = FindButton(event->position().toPoint());
    if (m_nHotButton < m_nButtonCount) {
        m_bPressed = true;
        InvalidateButton(m_nHotButton, true);
    }
    QWidget::mousePressEvent(event);
}

void CListBoxExBuddy::mouseReleaseEvent(QMouseEvent* event)
{
    const int button = FindButton(event->position().toPoint());
    if (button == m_nHotButton && button < m_nButtonCount) {
        DoClick(button);
    }
    m_bPressed = false;
    update();
    m_nHotButton = button;
    QWidget::mouseReleaseEvent(event);
}

void CListBoxExBuddy::DoClick(int index)
{
    if (!m_pListBox) {
        return;
    }
    if (index == 0) {
        m_pListBox->EditNew();
        return;
    }
    const int selected = m_pListBox->GetCurSel();
    if (selected < 0) {
        return;
    }
    switch (index) {
    case 1:
        m_pListBox->DeleteString(selected);
        break;
    case 2:
        m_pListBox->MoveItemUp(selected);
        break;
    case 3:
        m_pListBox->MoveItemDown(selected);
        break;
    default:
        break;
    }
}
