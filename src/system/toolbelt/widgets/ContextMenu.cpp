#include "system/toolbelt/widgets/ContextMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <set>
#include <vector>

#include "system/toolbelt/widgets/CmdUI.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/MenuResources.h"

namespace {

constexpr UINT SubMenuId = 0xFFFFFFFFu;

// The identifier of the item as the menu machinery saw it: 0 for a separator, all ones for a
// sub-menu, else the command.
UINT ItemId(const QAction* action)
{
    if (action == nullptr || action->isSeparator()) {
        return 0;
    }
    if (action->menu() != nullptr) {
        return SubMenuId;
    }
    return GetCommandId(action);
}

// Announces every (sub-)menu that is about to show to the owner, for as long as it lives.
class PopupAnnouncer {
public:
    PopupAnnouncer(QMenu& menu, QWidget* owner) : owner_(owner) { Watch(menu); }
    ~PopupAnnouncer()
    {
        for (const auto& connection : connections_) {
            QObject::disconnect(connection);
        }
    }
    PopupAnnouncer(const PopupAnnouncer&) = delete;
    PopupAnnouncer& operator=(const PopupAnnouncer&) = delete;

private:
    void Watch(QMenu& menu)
    {
        QMenu* watched = &menu;
        connections_.push_back(QObject::connect(watched, &QMenu::aboutToShow, [this, watched] {
            // Sub-menus made or changed by an update are watched from their first showing.
            for (QAction* action : watched->actions()) {
                if (QMenu* sub = action->menu(); sub != nullptr && watchedMenus_.count(sub) == 0) {
                    Watch(*sub);
                }
            }
            if (owner_) {
                InitMenuPopupEvent announce(watched, IndexInParent(*watched), FALSE);
                QCoreApplication::sendEvent(owner_, &announce);
            }
        }));
        watchedMenus_.insert(watched);
        for (QAction* action : menu.actions()) {
            if (QMenu* sub = action->menu(); sub != nullptr && watchedMenus_.count(sub) == 0) {
                Watch(*sub);
            }
        }
    }

    static UINT IndexInParent(const QMenu& menu)
    {
        for (QObject* object : menu.menuAction()->associatedObjects()) {
            if (auto* parent = qobject_cast<QMenu*>(object); parent != nullptr && parent != &menu) {
                const qsizetype index = parent->actions().indexOf(menu.menuAction());
                return index < 0 ? 0 : static_cast<UINT>(index);
            }
        }
        return 0;
    }

    QPointer<QWidget> owner_;
    std::vector<QMetaObject::Connection> connections_;
    std::set<QMenu*> watchedMenus_;
};

} // namespace

InitMenuPopupEvent::InitMenuPopupEvent(QMenu* menu, UINT index, BOOL systemMenu)
    : QEvent(Type()), menu_(menu), index_(index), systemMenu_(systemMenu)
{
}

QEvent::Type InitMenuPopupEvent::Type()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

YxContextMenu::YxContextMenu() = default;

YxContextMenu::~YxContextMenu()
{
    RemoveHooks();
}

QMenu& YxContextMenu::Menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
    }
    return *m_menu;
}

YxContextMenu& YxContextMenu::SetCmdTarget(CCmdTarget* target)
{
    m_pCmdTarget = target;
    return *this;
}

YxContextMenu& YxContextMenu::SetAutoEnable(BOOL autoEnable)
{
    m_bAutoEnable = autoEnable;
    return *this;
}

BOOL YxContextMenu::TrackPopupMenu(UINT flags, int x, int y, QWidget* owner, const QRect* exclude)
{
    (void)exclude;
    if (owner == nullptr) {
        return FALSE;
    }
    AddMsgHook(owner, static_cast<UINT>(InitMenuPopupEvent::Type()));
    if (m_pCmdTarget == nullptr) {
        m_pCmdTarget = dynamic_cast<CCmdTarget*>(owner);
    }
    QAction* chosen = nullptr;
    {
        PopupAnnouncer announcer(Menu(), owner);
        chosen = Menu().exec(QPoint(x, y));
    }
    RemoveHooks();
    const UINT command = chosen != nullptr ? GetCommandId(chosen) : 0;
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(command);
    }
    if (command != 0) {
        QCoreApplication::postEvent(owner, new DialogCommandEvent(WM_COMMAND, command, 0));
    }
    return TRUE;
}

BOOL YxContextMenu::LoadAndTrack(QWidget* owner, UINT menuId, const QPoint& point, UINT flags, const QRect* exclude)
{
    const std::optional<MenuTemplate> loaded = MenuResources::Process().Load(menuId);
    if (!loaded) {
        return FALSE;
    }
    const MenuItemTemplate* firstPopup = nullptr;
    for (const MenuItemTemplate& item : *loaded) {
        if (!item.popup.empty()) {
            firstPopup = &item;
            break;
        }
    }
    if (firstPopup == nullptr) {
        return FALSE;
    }
    // The loaded pop-up is this object's menu while it is tracked, then it goes.
    std::unique_ptr<QMenu> held = std::move(m_menu);
    m_menu = std::make_unique<QMenu>();
    BuildMenu(*m_menu, firstPopup->popup);
    const BOOL result = TrackPopupMenu(flags, point.x(), point.y(), owner, exclude);
    m_menu = std::move(held);
    return result;
}

BOOL YxContextMenu::defWndProcHook(QWidget* window, QEvent* event)
{
    (void)window;
    if (event->type() != InitMenuPopupEvent::Type()) {
        return FALSE;
    }
    const auto* announce = static_cast<const InitMenuPopupEvent*>(event);
    return OnInitMenuPopup(announce->Menu(), announce->Index(), announce->IsSystemMenu());
}

BOOL YxContextMenu::OnInitMenuPopup(QMenu* popup, UINT index, BOOL systemMenu)
{
    (void)index;
    (void)systemMenu;
    if (popup == nullptr) {
        return FALSE;
    }
    CCmdUI item;
    item.m_pMenu = popup;
    int count = static_cast<int>(popup->actions().size());
    item.m_nIndexMax = static_cast<UINT>(count);
    for (int position = 0; position < count; ++position) {
        item.m_nIndex = static_cast<UINT>(position);
        QAction* action = popup->actions().value(position);
        const UINT id = ItemId(action);
        if (id == 0) {
            continue;
        }
        if (id == SubMenuId) {
            QMenu* sub = action->menu();
            const UINT first = sub != nullptr && !sub->actions().isEmpty() ? ItemId(sub->actions().first()) : 0;
            if (first == 0 || first == SubMenuId) {
                continue;
            }
            item.m_nID = first;
            item.m_pSubMenu = sub;
            // Sub-menus are never disabled automatically.
            item.DoUpdate(m_pCmdTarget, FALSE);
        } else {
            item.m_nID = id;
            item.m_pSubMenu = nullptr;
            item.DoUpdate(m_pCmdTarget, m_bAutoEnable && id < FirstSystemCommand ? TRUE : FALSE);
        }
        // A handler may have removed items: step back by their number, then past the items that
        // still carry the command just updated.
        const int now = static_cast<int>(popup->actions().size());
        if (now < count) {
            position -= count - now;
            while (position >= 0 && position < now && ItemId(popup->actions().value(position)) == item.m_nID) {
                ++position;
            }
        }
        count = now;
        item.m_nIndexMax = static_cast<UINT>(count);
    }
    return FALSE;
}
