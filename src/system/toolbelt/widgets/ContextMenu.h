#pragma once
// A pop-up menu that, while it is shown, brings its items up to date through the update handlers
// of a command target (CmdUI.h), so that items are enabled, checked or renamed by the same
// handlers as the program's main menus. With auto-enable on, an item whose command has neither an
// update nor a command handler is disabled (system commands, 0xF000 and up, never are).
//
// While the menu is shown the object hooks its owner window; each (sub-)menu about to show is
// announced to the owner with an InitMenuPopupEvent, which the object handles first and the owner
// then gets as well.
#include <QEvent>
#include <QPoint>

#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/WinHookBase.h"

class CCmdTarget;
class QMenu;
class QRect;

// The chosen command is returned instead of being posted to the owner.
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class InitMenuPopupEvent : public QEvent {
public:
    InitMenuPopupEvent(QMenu* menu, UINT index, BOOL systemMenu);
    static QEvent::Type Type();

    QMenu* Menu() const { return menu_; }
    // The menu's position in its parent menu (0 for the top menu).
    UINT Index() const { return index_; }
    BOOL IsSystemMenu() const { return systemMenu_; }

private:
    QMenu* menu_;
    UINT index_;
    BOOL systemMenu_;
};

class YxContextMenu : public CWinHookBase {
public:
    static constexpr UINT FirstSystemCommand = 0xF000;

    YxContextMenu();
    ~YxContextMenu() override;
    YxContextMenu(const YxContextMenu&) = delete;
    YxContextMenu& operator=(const YxContextMenu&) = delete;

    // The menu this object holds and shows, made on first use.
    QMenu& Menu();

    YxContextMenu& SetCmdTarget(CCmdTarget* target);
    YxContextMenu& SetAutoEnable(BOOL autoEnable);
    CCmdTarget* GetCmdTarget() const { return m_pCmdTarget; }
    BOOL GetAutoEnable() const { return m_bAutoEnable; }

    // Shows the menu at the screen point (x, y) for owner and waits for the user. Without a
    // command target the owner becomes it (when it is one), and stays it. With TPM_RETURNCMD the
    // chosen command is returned (0 for none); otherwise the command is posted to the owner as a
    // DialogCommandEvent and the result is TRUE. FALSE without owner. The exclusion rectangle is
    // left to the window system's placement of menus.
    BOOL TrackPopupMenu(UINT flags, int x, int y, QWidget* owner, const QRect* exclude = nullptr);
    // Shows the first pop-up of the menu resource menuId (MenuResources.h) as TrackPopupMenu does;
    // FALSE when there is no such menu.
    BOOL LoadAndTrack(QWidget* owner, UINT menuId, const QPoint& point, UINT flags, const QRect* exclude = nullptr);

    // Brings the items of popup up to date; returns 0, so that the owner gets the event as well.
    BOOL OnInitMenuPopup(QMenu* popup, UINT index, BOOL systemMenu);

protected:
    BOOL defWndProcHook(QWidget* window, QEvent* event) override;

private:
    std::unique_ptr<QMenu> m_menu;
    CCmdTarget* m_pCmdTarget = nullptr;
    BOOL m_bAutoEnable = TRUE;
};
