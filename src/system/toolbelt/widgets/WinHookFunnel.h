#pragma once
// Gathers chosen events of many windows (controls of a form, frame buttons, the form itself) into
// one command: whenever a watched event arrives at a watched window, the funnel sends its parent
// one command (a DialogCommandEvent with the funnel's command identifier, default 29117), and the
// parent's handler asks the funnel which event it was (GetCurrentMessage). The funnel only
// listens: the event goes on to the window afterwards.
//
// A watched "message" is an event type; a control's notifications (ControlNotify.h) are watched
// on the window they go to with AddNotifyHook.
#include <QEvent>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/WinHookBase.h"
#include "system/toolbelt/widgets/WindowArray.h"

class CWinHookFunnel : public CWindowArray, public CWinHookBase {
public:
    static constexpr UINT DefaultNotifyCommand = 29117;

    // What the funnel saw last.
    struct MSG {
        QWidget* hwnd = nullptr;
        // The event type.
        UINT message = 0;
        // For a control's notification: WM_COMMAND or WM_NOTIFY, else 0.
        UINT notifyMessage = 0;
        // A notification's first parameter (ControlNotifyEvent::WParam), a key event's key, else 0.
        DWORD wParam = 0;
        // A notification's control, else null.
        QWidget* control = nullptr;
    };

    struct tFilter {
        QWidget* window = nullptr;
        UINT message = 0;       // event type
        UINT notifyMessage = 0; // with a notification event type: WM_COMMAND or WM_NOTIFY, 0 for any
        BOOL checkParam = FALSE;
        // WM_NOTIFY: control identifier in the low word, code in the high word; else the exact
        // first parameter.
        UINT param = 0;
    };

    CWinHookFunnel() = default;
    // The windows and a deep copy of the filters; no parent, the default command, and no window
    // hooked: a copy sends nothing for the windows it took over.
    CWinHookFunnel(const CWinHookFunnel& other);
    CWinHookFunnel& operator=(const CWinHookFunnel& other);
    ~CWinHookFunnel() override;

    // Kept only when parent is a window.
    CWinHookFunnel& SetParent(QWidget* parent);
    QWidget* GetParent() const { return m_parent; }
    CWinHookFunnel& SetNotifyCommand(UINT command);
    UINT GetNotifyCommand() const { return m_notifyCommand; }

    // Watches an event type of the window (hooking it on its first filter).
    CWinHookFunnel& AddHook(QWidget* window, UINT message, BOOL checkParam = FALSE, UINT param = 0);
    // The same for the parent's control with that identifier.
    CWinHookFunnel& AddHook(UINT controlId, UINT message, BOOL checkParam = FALSE, UINT param = 0);
    // Watches, on the parent itself, one notification code of one of its controls; message is
    // WM_COMMAND or WM_NOTIFY (any other value watches that event type of the parent).
    CWinHookFunnel& AddNotifyHook(UINT controlId, UINT code, UINT message);
    // AddHook for every window of the array, in order.
    CWinHookFunnel& AddHookAll(UINT message, BOOL checkParam = FALSE, UINT param = 0);

    CWinHookFunnel& AddHwnd(QWidget* window)
    {
        CWindowArray::AddHwnd(window);
        return *this;
    }
    CWinHookFunnel& operator<<(QWidget* window) { return AddHwnd(window); }
    CWinHookFunnel& AddControl(UINT controlId)
    {
        CWindowArray::AddControl(m_parent, controlId);
        return *this;
    }
    CWinHookFunnel& operator<<(UINT controlId) { return AddControl(controlId); }

    // The event behind the command being handled; it stays until the next match.
    const MSG& GetCurrentMessage() const { return m_current; }
    // Whether a command is being sent right now.
    BOOL IsBusy() const { return m_bBusy; }

protected:
    using FilterList = std::vector<std::unique_ptr<tFilter>>;
    // The window's filters, or null.
    const FilterList* getFilterArray(QWidget* window) const;

    BOOL defWndProcHook(QWidget* window, QEvent* event) override;

private:
    static bool Matches(const tFilter& filter, QEvent* event, const MSG& seen);
    void CopyFiltersFrom(const CWinHookFunnel& other);

    QPointer<QWidget> m_parent;
    UINT m_notifyCommand = DefaultNotifyCommand;
    std::map<QWidget*, FilterList> m_filters;
    BOOL m_bBusy = FALSE;
    MSG m_current;
};
