#pragma once
// What a dialog posts to the window it reports to when the report must arrive after the dialog
// has finished closing: the close notification of a modeless CVazDlg and the OK message of a
// CVazMsgBox. The receiver handles it in its event() (or an event filter), like a posted window
// message; it is delivered even when the dialog object is gone by then.
#include <QEvent>

#include "platform/base/WinTypes.h"

// The command message number that a modeless dialog's close notification carries.
inline constexpr UINT VazCommandMessage = 0x0111;

// The high word of a close notification is this base plus the close result.
inline constexpr UINT VazCloseNotifyBase = 0x320;

class DialogCommandEvent : public QEvent {
public:
    // message: VazCommandMessage for a close notification, else the caller's own number. id and
    // code are the low and high words of the command (the notify id and 0x320 + result).
    DialogCommandEvent(UINT message, UINT id, UINT code);

    static QEvent::Type Type();

    UINT Message() const { return message_; }
    UINT Id() const { return id_; }
    UINT Code() const { return code_; }
    // The command in its packed form: low word id, high word code.
    DWORD Command() const { return (static_cast<DWORD>(code_ & 0xFFFFu) << 16) | (id_ & 0xFFFFu); }

private:
    UINT message_;
    UINT id_;
    UINT code_;
};
