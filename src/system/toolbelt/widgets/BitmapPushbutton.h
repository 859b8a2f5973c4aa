#pragma once
// A bitmap button that stays down after a click and comes up after the next one (a toggle),
// optionally drawn with one colour of its pictures transparent. It tells its owner when it went
// down (code 2) or came up (code 3); the report arrives after the click, like a posted message.
//
// Pictures: normal, selected (down), focused and disabled; the selected, focused and disabled
// ones may be missing, and the normal one is drawn in their place.
#include <QAbstractButton>
#include <QImage>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

class QPainter;

class CBitmapPushbutton : public QAbstractButton {
    Q_OBJECT

public:
    // The click states: up, going down (pressed while up), down, going up (pressed while down).
    enum ClickState : int { Up = 0, GoingDown = 1, Down = 2, GoingUp = 3 };
    // Where the mouse is during a click: inside, inside (moved), just left, outside.
    enum Tracking : int { Inside = 0, InsideMoved = 1, JustLeft = 2, Outside = 3 };
    static constexpr int CodeWentDown = 2;
    static constexpr int CodeCameUp = 3;

    explicit CBitmapPushbutton(QWidget* parent = nullptr);

    // The pictures from the bitmap resources (0: none); FALSE when the normal one cannot be loaded.
    BOOL LoadBitmaps(UINT normalId, UINT selectedId = 0, UINT focusId = 0, UINT disabledId = 0);
    void SetBitmaps(const QImage& normal, const QImage& selected = {}, const QImage& focus = {},
                    const QImage& disabled = {});
    // Sizes the button to its normal picture.
    void SizeToContent();

    // Puts the button down or up without telling anyone.
    void Push();
    void Release();
    int IsPushed() const { return isDown() ? 1 : 0; }
    int IsReleased() const { return IsPushed() ? 0 : 1; }

    // 0: no transparent colour (black cannot be one).
    void SetTransparentColor(COLORREF color) { m_transparentColor = color; }
    COLORREF GetTransparentColor() const { return m_transparentColor; }

    int GetClickState() const { return m_state; }
    int GetTracking() const { return m_tracking; }

    // Draws image at (x, y), leaving the target's pixels where the image has the transparent colour.
    static void DrawTransparent(QPainter& painter, const QImage& image, int x, int y, COLORREF transparent);

    QSize sizeHint() const override;

signals:
    // The button went down (CodeWentDown) or came up (CodeCameUp); id is its control identifier.
    void Notified(UINT id, int code);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The button goes up and down by the mouse only: the keyboard and the loss of the focus do
    // not move it as they move a plain button.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetHighlight();
    void PostChange();
    const QImage& CurrentPicture() const;

    int m_previousState = Up;
    int m_state = Up;
    int m_tracking = Inside;
    COLORREF m_transparentColor = 0;
    QImage m_normal;
    QImage m_selected;
    QImage m_focus;
    QImage m_disabled;
};
