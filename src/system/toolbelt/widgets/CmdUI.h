#pragma once
// Commands and their updates, as the suite's frames, dialogs and menus use them. A command target
// holds, per command identifier, a handler that runs the command and a handler that brings the
// command's user-interface item (menu item or control) up to date: enabled, checked, its text.
// A CCmdUI names one such item while it is updated.
#include <QPointer>

#include <functional>
#include <map>

#include "platform/base/WinTypes.h"

class CCmdUI;
class QAction;
class QMenu;
class QWidget;

class CCmdTarget {
public:
    using UpdateHandler = std::function<void(CCmdUI&)>;
    using CommandHandler = std::function<void()>;

    virtual ~CCmdTarget() = default;

    // An empty handler removes the command's handler.
    void SetUpdateHandler(UINT id, UpdateHandler handler);
    void SetCommandHandler(UINT id, CommandHandler handler);

    // Runs the update handler of the item's command; FALSE when there is none.
    virtual BOOL OnUpdateCommandUI(CCmdUI& item);
    virtual BOOL HasCommandHandler(UINT id) const;
    // Runs the command; FALSE when there is no handler.
    virtual BOOL OnCommand(UINT id);

private:
    std::map<UINT, UpdateHandler> m_updateHandlers;
    std::map<UINT, CommandHandler> m_commandHandlers;
};

class CCmdUI {
public:
    CCmdUI() = default;
    CCmdUI(const CCmdUI&) = default;
    CCmdUI& operator=(const CCmdUI&) = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    // A menu item: the menu and the item's index in it; for a sub-menu, m_pSubMenu is set.
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    QPointer<QMenu> m_pMenu;
    QPointer<QMenu> m_pSubMenu;
    // A control.
    QPointer<QWidget> m_pOther;
    // Set by Enable, so that an update can tell whether its handler decided.
    BOOL m_bEnableChanged = FALSE;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (check boxes).
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);

    // Runs the target's update handler for the item. Without one, and with disableIfNoHandler, the
    // item is enabled exactly when the target has a handler for the command. An identifier of 0
    // or with the low word 0xFFFF is no command. Returns whether an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // The menu item updated; null for a control.
    QAction* MenuAction() const;
};

// The command identifier of a menu item (0 for none).
void SetCommandId(QAction* action, UINT id);
UINT GetCommandId(const QAction* action);
