#pragma once
// The small wrapper objects a dialog assistant (DialogAssistant.h) keeps for the controls of its
// dialog, one per control, chosen by the control's window class. They set the control's value
// through a format, keep the control's dirty flag and take part in the notifications the control
// sends to the dialog. A program may register its own wrapper class for a window class.
//
// The wrappers are made by class name through the process class registry: "CDlgCtrlBase",
// "CDlgCtrlButton", "CDlgCtrlComboBox", "CDlgCtrlStatic", "CDlgCtrlEdit", "CDlgCtrlListBox".
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/CmdUI.h"

class CDialogAssistant;
class ControlNotifyEvent;

class CDlgCtrlBase : public platform::Object {
public:
    CDlgCtrlBase() = default;
    // A copy refers to the same window and assistant.
    CDlgCtrlBase(const CDlgCtrlBase&) = default;
    CDlgCtrlBase& operator=(const CDlgCtrlBase&) = default;
    ~CDlgCtrlBase() override;

    // Takes the window (when there is one), its identifier, and a clean dirty flag.
    virtual CDlgCtrlBase& Attach(QWidget* window);
    virtual CDlgCtrlBase& SetAssist(CDialogAssistant* assistant);
    // The window text becomes the format (default "%d" and "%s") applied to the value.
    virtual CDlgCtrlBase& SetValue(int value);
    virtual CDlgCtrlBase& SetValue(const char* value);
    // Whether the message is one of the notifications the wrapper takes part in (WM_COMMAND and
    // WM_NOTIFY).
    virtual BOOL IsParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify);
    // Before the dialog handles the notification; nonzero keeps it from the dialog.
    virtual BOOL PreParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify);
    // After it; dialogCalled says whether the dialog handled it.
    virtual void PostParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify, BOOL dialogCalled);
    virtual CDlgCtrlBase& SetFormat(const char* format);
    virtual CDlgCtrlBase& Enable(BOOL enable);
    virtual CDlgCtrlBase& Show(BOOL show);
    virtual BOOL IsDirty() const { return m_bDirty; }
    // Ignored while the assistant's modify mask is set; otherwise stores the flag and marks the
    // dialog modified.
    virtual CDlgCtrlBase& SetDirty(BOOL dirty);
    // A nesting counter: while it is above 0 the control's notifications reach nobody (its signals
    // are blocked). Releases stop at 0.
    virtual CDlgCtrlBase& SetNotifyMask(BOOL mask);
    virtual BOOL IsNotifyMasked() const { return m_nNotifyMask > 0; }

    QWidget* GetHwnd() const { return m_hWnd; }
    QWidget* GetWnd() const { return m_hWnd; }
    UINT GetID() const { return m_nID; }
    CDialogAssistant* GetAssist() const { return m_pAssist; }
    const std::string& GetFormat() const { return m_strFormat; }
    BOOL IsInNotify() const { return m_bInNotify; }
    // Runs the target's update handler for the control, leaving a control without one unchanged.
    void DoUpdateCommandUI(CCmdTarget* target);

protected:
    std::string m_strFormat;
    BOOL m_bHasFormat = FALSE;
    BOOL m_bDirty = FALSE;
    BOOL m_bInNotify = FALSE;
    UINT m_nID = 0;
    QPointer<QWidget> m_hWnd;
    CDialogAssistant* m_pAssist = nullptr;
    int m_nNotifyMask = 0;

private:
    bool m_signalsWereBlocked = false;
};

// Button kinds.
inline constexpr int DlgButtonNone = 0; // not attached
inline constexpr int DlgButtonPush = 1;
inline constexpr int DlgButtonCheck = 2;
inline constexpr int DlgButtonRadio = 3;

class CDlgCtrlButton : public CDlgCtrlBase {
public:
    CDlgCtrlButton& Attach(QWidget* window) override;
    // Without notifications: a check box takes the value as its check state (0, 1, 2); in a radio
    // group the member with that number (0: this button) is checked and every other one
    // unchecked; other buttons are left alone.
    CDlgCtrlButton& SetValue(int value) override;
    using CDlgCtrlBase::SetValue;
    // A click on a check box or radio button marks the dialog modified.
    BOOL PreParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify) override;

    int GetButtonKind() const { return m_nButtonKind; }
    // This button and the radio buttons that follow it among its siblings without a break.
    std::vector<QWidget*> RadioGroup() const;

private:
    int m_nButtonKind = DlgButtonNone;
};

// Kinds a handler can tell apart; they add nothing.
class CDlgCtrlComboBox : public CDlgCtrlBase {};
class CDlgCtrlStatic : public CDlgCtrlBase {};
class CDlgCtrlEdit : public CDlgCtrlBase {};
class CDlgCtrlListBox : public CDlgCtrlBase {};

// The update item handed to the dialog's update handlers for a wrapped control.
class CCtrlCmdUI : public CCmdUI {
public:
    CCtrlCmdUI& SetCtrlData(CDlgCtrlBase* control)
    {
        m_pCtrlData = control;
        return *this;
    }
    CDlgCtrlBase* GetCtrlData() const { return m_pCtrlData; }

private:
    CDlgCtrlBase* m_pCtrlData = nullptr;
};
