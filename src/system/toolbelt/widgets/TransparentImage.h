#pragma once
// Two pictures for dialogs: CTransparentImage, a static picture whose bitmap is drawn with one
// colour left transparent, so the dialog shows through; and CTransparentBitmap, a bitmap button
// that ignores the mouse (a picture that looks like a button).
#include <QImage>
#include <QLabel>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"
#include "system/toolbelt/widgets/BitmapPushbutton.h"
#include "system/toolbelt/images/DibFormat.h"

// The picture of `size` that a transparent image shows: the bitmap at (0, 0), the rest of the
// area and every pixel of the transparent colour left fully transparent.
QImage ComposeTransparent(const QImage& bitmap, const QSize& size, COLORREF transparent);

class CTransparentImage : public QLabel {
    Q_OBJECT
public:
    explicit CTransparentImage(QWidget* parent = nullptr);

    void SetTransparentColor(COLORREF color);
    COLORREF GetTransparentColor() const { return m_crTransparent; }

protected:
    // Without a bitmap the label paints as usual.
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_crTransparent = MakeColorRef(255, 0, 0);
};

class CTransparentBitmap : public CBitmapPushbutton {
    Q_OBJECT
public:
    using CBitmapPushbutton::CBitmapPushbutton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
