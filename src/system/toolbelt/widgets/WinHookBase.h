#pragma once
// Lets an object watch and intercept the events of any window it knows only by pointer: a dialog
// it does not own, a control from a dialog, a frame of another class. A hooked window is
// subclassed once, by one event filter of the thread's hook registry, however many hooks and
// hook objects it has. Every event of the window is offered first to the message hook registered
// for its type, then to the window hooks from the last added to the first; the first handler that
// answers TRUE consumes the event: no later handler and not the window itself sees it.
//
// Messages are event types (QEvent::Type); the window's "previous procedure" is its own event
// handling. When a hooked window is destroyed every hook object of it is told once through
// OnRemoveHooks, and the window's record goes.
//
// The registry belongs to the thread that loaded the library (the user-interface thread); on
// every other thread the operations do nothing and answer FALSE.
#include "platform/base/WinTypes.h"

class QEvent;
class QWidget;

class CWinHookBase {
public:
    // A handler is a member function of the hook object; it answers TRUE to consume the event.
    using HookHandler = BOOL (CWinHookBase::*)(QWidget* window, QEvent* event);

    CWinHookBase() = default;
    // A copy has no hooks.
    CWinHookBase(const CWinHookBase&) {}
    CWinHookBase& operator=(const CWinHookBase&) { return *this; }
    virtual ~CWinHookBase();

    // Hooks one event type of the window with handler (null: defWndProcHook). There is at most one
    // message hook per window and type: the last registration, by whichever object, wins. FALSE,
    // with nothing registered, for a null window, type 0 or a thread without a registry.
    BOOL AddMsgHook(QWidget* window, UINT message, HookHandler handler = nullptr);
    // Hooks every event of the window with handler (null: defWndProcHook). The same object and
    // handler may be added more than once and are then called more than once.
    BOOL AddHwndHook(QWidget* window, HookHandler handler = nullptr);
    // Removes every hook of this object from every window; a window left without hooks is no
    // longer subclassed. OnRemoveHooks is not called.
    void RemoveHooks();

    // Whether the calling thread has a hook registry.
    static bool ThreadHasHookRegistry();
    // Whether the window is subclassed by the calling thread's registry.
    static bool IsHooked(const QWidget* window);

    // A hooked window is being destroyed; its hooks are gone after this. The window may only be
    // compared, not used: its widget part is already destroyed.
    virtual void OnRemoveHooks(QWidget* window);

protected:
    // The handler used when none is named; the base does not handle anything.
    virtual BOOL defWndProcHook(QWidget* window, QEvent* event);

    // Lets the window handle the event itself, without the hooks; FALSE when the window is not
    // hooked or the thread has no registry, else what the window's own handling answered.
    BOOL CallOriginalWndproc(QWidget* window, QEvent* event);

private:
    static HookHandler OrDefault(HookHandler handler);
};
