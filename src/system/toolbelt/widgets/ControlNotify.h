#pragma once
// How the notifications of a dialog's controls reach the dialog, where objects that hook the
// dialog (CWinHookBase) can see them first, and swallow them, before the dialog's own handling.
// A control's notification is a ControlNotifyEvent sent to its notify window, carrying the
// control, its identifier and the notification code with the numbers of the original (a command
// notification for buttons, edits, combo and list boxes; a notify message for spin buttons).
//
// Standard Qt controls report once EnableControlNotify has been called for them; the library's
// own controls report by themselves.
#include <QEvent>

#include "platform/base/WinTypes.h"

class QWidget;

inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_COMMAND = 0x0111;

// Command notification codes.
inline constexpr int BN_CLICKED = 0;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int LBN_SELCHANGE = 1;
// Notify code of a spin button that is about to move (the event carries the step).
inline constexpr int UDN_DELTAPOS = -722;

class ControlNotifyEvent : public QEvent {
public:
    // message: WM_COMMAND or WM_NOTIFY. delta: the step of UDN_DELTAPOS, else 0.
    ControlNotifyEvent(UINT message, QWidget* control, UINT controlId, int code, int delta = 0);

    static QEvent::Type Type();

    UINT Message() const { return message_; }
    QWidget* Control() const { return control_; }
    UINT ControlId() const { return controlId_; }
    int Code() const { return code_; }
    int Delta() const { return delta_; }
    // The first message parameter of the original: the identifier, and for a command the code in
    // the high word.
    DWORD WParam() const
    {
        return message_ == WM_COMMAND ? MAKELONG(static_cast<WORD>(controlId_), static_cast<WORD>(code_))
                                      : static_cast<DWORD>(controlId_);
    }

private:
    UINT message_;
    QWidget* control_;
    UINT controlId_;
    int code_;
    int delta_;
};

// Makes window the notify window of the controls below it.
void MarkNotifyWindow(QWidget* window);
// Where the control's notifications go: its nearest ancestor marked as notify window, else its
// top-level window; null for a control without parent.
QWidget* NotifyWindowOf(const QWidget* control);

// Sends the notification to the control's notify window and waits until it has been handled.
// FALSE when the control has no notify window.
BOOL SendControlNotify(QWidget* control, UINT message, int code, int delta = 0);

// Makes a standard control report: a button its clicks (BN_CLICKED); a line edit its focus
// (EN_SETFOCUS, EN_KILLFOCUS) and each change of its text (EN_UPDATE, then EN_CHANGE); a combo
// box the user's choice of an entry (CBN_SELCHANGE) or the user's change of its edit text
// (CBN_EDITCHANGE); a list box a change of its current row (LBN_SELCHANGE, which Qt also gives
// for changes made by the program). Calling it again for a control changes nothing.
void EnableControlNotify(QWidget* control);
