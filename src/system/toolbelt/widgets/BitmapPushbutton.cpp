#include "system/toolbelt/widgets/BitmapPushbutton.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

QImage LoadPicture(UINT id)
{
    if (id == 0) {
        return {};
    }
    CDib dib;
    return dib.Load(id) ? DibToImage(dib) : QImage();
}

QRgb RgbOf(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CBitmapPushbutton::CBitmapPushbutton(QWidget* parent) : QAbstractButton(parent) {}

BOOL CBitmapPushbutton::LoadBitmaps(UINT normalId, UINT selectedId, UINT focusId, UINT disabledId)
{
    const QImage normal = LoadPicture(normalId);
    if (normal.isNull()) {
        return FALSE;
    }
    SetBitmaps(normal, LoadPicture(selectedId), LoadPicture(focusId), LoadPicture(disabledId));
    return TRUE;
}

void CBitmapPushbutton::SetBitmaps(const QImage& normal, const QImage& selected, const QImage& focus,
                                   const QImage& disabled)
{
    m_normal = normal;
    m_selected = selected;
    m_focus = focus;
    m_disabled = disabled;
    update();
}

void CBitmapPushbutton::SizeToContent()
{
    if (!m_normal.isNull()) {
        setFixedSize(m_normal.size());
    }
}

QSize CBitmapPushbutton::sizeHint() const
{
    return m_normal.isNull() ? QSize(16, 16) : m_normal.size();
}

void CBitmapPushbutton::Push()
{
    m_state = m_previousState = Down;
    SetHighlight();
}

void CBitmapPushbutton::Release()
{
    m_state = m_previousState = Up;
    SetHighlight();
}

void CBitmapPushbutton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_previousState = m_state;
    if (m_state == Up) {
        m_state = GoingDown;
    } else if (m_state == Down) {
        m_state = GoingUp;
    }
    m_tracking = Inside;
    SetHighlight();
}

void CBitmapPushbutton::mouseMoveEvent(QMouseEvent* event)
{
    if (m_state != GoingDown && m_state != GoingUp) {
        return;
    }
    if (rect().contains(event->position().toPoint())) {
        if (m_tracking == Inside) {
            m_tracking = InsideMoved;
        } else if (m_tracking == JustLeft || m_tracking == Outside) {
            m_tracking = Inside;
            SetHighlight();
        }
    } else if (m_tracking == Inside || m_tracking == InsideMoved) {
        m_tracking = JustLeft;
        SetHighlight();
    } else if (m_tracking == JustLeft) {
        m_tracking = Outside;
    }
}

void CBitmapPushbutton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (m_state == GoingDown) {
        m_state = inside ? Down : Up;
    } else if (m_state == GoingUp) {
        m_state = inside ? Up : Down;
    }
    SetHighlight();
    if (m_state != m_previousState) {
        PostChange();
    }
}

void CBitmapPushbutton::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void CBitmapPushbutton::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
}

void CBitmapPushbutton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
}

void CBitmapPushbutton::SetHighlight()
{
    if (m_state == Down || (m_state == GoingDown && m_tracking == Inside)) {
        setDown(true);
    } else if (m_state == Up || (m_state == GoingDown && m_tracking == JustLeft)) {
        setDown(false);
    }
    update();
}

void CBitmapPushbutton::PostChange()
{
    const UINT id = GetDlgCtrlID(this);
    const int code = m_state == Down ? CodeWentDown : CodeCameUp;
    QMetaObject::invokeMethod(this, [this, id, code] { emit Notified(id, code); }, Qt::QueuedConnection);
}

const QImage& CBitmapPushbutton::CurrentPicture() const
{
    if (isDown() && !m_selected.isNull()) {
        return m_selected;
    }
    if (hasFocus() && !m_focus.isNull()) {
        return m_focus;
    }
    if (!isEnabled() && !m_disabled.isNull()) {
        return m_disabled;
    }
    return m_normal;
}

void CBitmapPushbutton::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QImage& picture = CurrentPicture();
    if (m_transparentColor == 0) {
        painter.drawImage(0, 0, picture);
    } else {
        DrawTransparent(painter, picture, 0, 0, m_transparentColor);
    }
}

void CBitmapPushbutton::DrawTransparent(QPainter& painter, const QImage& image, int x, int y, COLORREF transparent)
{
    if (image.isNull()) {
        return;
    }
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = RgbOf(transparent) & RGB_MASK;
    for (int row = 0; row < masked.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int column = 0; column < masked.width(); ++column) {
            pixels[column] = (pixels[column] & RGB_MASK) == key ? 0u : (pixels[column] | 0xFF000000u);
        }
    }
    painter.drawImage(x, y, masked);
}
