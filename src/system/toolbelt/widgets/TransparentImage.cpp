#include "system/toolbelt/widgets/TransparentImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

QImage ComposeTransparent(const QImage& bitmap, const QSize& size, COLORREF transparent)
{
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(key);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, bitmap);
    }
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return picture;
}

CTransparentImage::CTransparentImage(QWidget* parent) : QLabel(parent) {}

void CTransparentImage::SetTransparentColor(COLORREF color)
{
    m_crTransparent = color;
    update();
}

void CTransparentImage::paintEvent(QPaintEvent* event)
{
    const QPixmap bitmap = pixmap();
    if (bitmap.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, ComposeTransparent(bitmap.toImage(), size(), m_crTransparent));
}

// The button is a picture: the mouse never moves it.
void CTransparentBitmap::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CTransparentBitmap::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CTransparentBitmap::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}
