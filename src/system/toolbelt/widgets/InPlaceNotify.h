#pragma once
// What the in-place controls (InPlaceEdit.h) report to the window that laid them over a cell: a
// key that ends the edit, a click of the button, or the loss of the focus. The owner answers
// whether the control may hide itself.
#include <QPoint>

class QWidget;

inline constexpr int InPlaceKey = 1;
inline constexpr int InPlaceClick = 2;
inline constexpr int InPlaceFocusLost = 3;

// Virtual-key codes of the keys reported.
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;

struct InPlaceNotify {
    // The reporting control; null in a click report.
    QWidget* control = nullptr;
    // InPlaceKey, InPlaceClick or InPlaceFocusLost.
    int code = 0;
    // Key: the virtual-key code. Click: the button's control identifier. Focus lost: 0.
    int value = 0;
    // Focus lost: the window that receives the focus, or null.
    QWidget* focusTo = nullptr;
    // Screen position of the mouse when the report was made.
    QPoint position;
};
