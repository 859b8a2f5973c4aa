#pragma once
// The recent-object entries of a database program's menu. The program puts the placeholder item
// (command ID_FILE_MRU_FIRST, "Recent Object") where the entries belong, typically in its File
// menu; each time the menu opens, the application rebuilds the entries from the stored lists
// (CVazApp::OnUpdateRecentFileMenu), and choosing one sends its command to the application
// (CVazApp::OnCommand), which opens the object or drops the entry.
//
// CQtMruMenu is the real menu behind the headless menu interface of the recent-object list: a
// menu position is an index into the menu's actions, and each action carries its command id. It
// only lends itself to one update of a menu that outlives it.
#include <QObject>

#include <string>

#include "dbase/storecore/VazRecentFileList.h"
#include "platform/base/WinTypes.h"

class CVazApp;
class QAction;
class QMenu;

class CQtMruMenu : public CMruMenu {
public:
    explicit CQtMruMenu(QMenu& menu) : m_menu(&menu) {}

    UINT GetMenuItemCount() const override;
    UINT GetMenuItemID(UINT position) const override;
    BOOL IsSeparator(UINT position) const override;
    void RemoveMenu(UINT position) override;
    void InsertMenu(UINT position, UINT id, const std::string& text) override;
    void InsertSeparator(UINT position) override;
    void SetMenuItemText(UINT position, const std::string& text) override;
    void EnableMenuItem(UINT position, BOOL enable) override;

    // The command id an action carries; 0 for a separator, an action without one or null.
    static UINT CommandID(const QAction* action);
    static void SetCommandID(QAction* action, UINT id);

private:
    QAction* ActionAt(UINT position) const;

    QMenu* m_menu;
};

class CRecentObjectMenu : public QObject {
    Q_OBJECT

public:
    // Serves `menu` for `app`; both must outlive this object, which is a child of the menu.
    CRecentObjectMenu(QMenu& menu, CVazApp& app);
    ~CRecentObjectMenu() override;

    // Adds the placeholder item before `before` (at the end when null) and returns it.
    QAction* AddPlaceholder(QAction* before = nullptr);
    // Rebuilds the entries, as opening the menu does. Nothing happens without the placeholder
    // or an entry in the menu.
    void Update();

signals:
    // A recent-object command went to the application (after it was handled).
    void CommandSent(UINT id);

private:
    void OnTriggered(QAction* action);

    QMenu& m_menu;
    CVazApp& m_app;
};
