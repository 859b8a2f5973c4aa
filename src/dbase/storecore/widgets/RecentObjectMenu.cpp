#include "dbase/storecore/widgets/RecentObjectMenu.h"

#include <QAction>
#include <QMenu>

#include "dbase/storecore/VazApp.h"

namespace {

constexpr const char* CommandProperty = "vazCommandId";
constexpr const char* PlaceholderText = "Recent Object";

bool IsRecentCommand(UINT id)
{
    return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST;
}

} // namespace

// ---- CQtMruMenu -----------------------------------------------------------------------------

UINT CQtMruMenu::CommandID(const QAction* action)
{
    if (action == nullptr || action->isSeparator())
        return 0;
    const QVariant id = action->property(CommandProperty);
    return id.isValid() ? id.toUInt() : 0;
}

void CQtMruMenu::SetCommandID(QAction* action, UINT id)
{
    if (action != nullptr)
        action->setProperty(CommandProperty, id);
}

QAction* CQtMruMenu::ActionAt(UINT position) const
{
    if (m_menu == nullptr)
        return nullptr;
    const QList<QAction*> actions = m_menu->actions();
    return position < static_cast<UINT>(actions.size()) ? actions[static_cast<qsizetype>(position)] : nullptr;
}

UINT CQtMruMenu::GetMenuItemCount() const
{
    return m_menu != nullptr ? static_cast<UINT>(m_menu->actions().size()) : 0;
}

UINT CQtMruMenu::GetMenuItemID(UINT position) const
{
    return CommandID(ActionAt(position));
}

BOOL CQtMruMenu::IsSeparator(UINT position) const
{
    const QAction* action = ActionAt(position);
    return action != nullptr && action->isSeparator() ? TRUE : FALSE;
}

void CQtMruMenu::RemoveMenu(UINT position)
{
    if (QAction* action = ActionAt(position); action != nullptr) {
        m_menu->removeAction(action);
        // The menu made the entries; nobody else holds them.
        if (action->parent() == m_menu)
            action->deleteLater();
    }
}

void CQtMruMenu::InsertMenu(UINT position, UINT id, const std::string& text)
{
    if (m_menu == nullptr)
        return;
    auto* action = new QAction(QString::fromStdString(text), m_menu);
    SetCommandID(action, id);
    m_menu->insertAction(ActionAt(position), action);
}

void CQtMruMenu::InsertSeparator(UINT position)
{
    if (m_menu == nullptr)
        return;
    auto* separator = new QAction(m_menu);
    separator->setSeparator(true);
    m_menu->insertAction(ActionAt(position), separator);
}

void CQtMruMenu::SetMenuItemText(UINT position, const std::string& text)
{
    if (QAction* action = ActionAt(position); action != nullptr)
        action->setText(QString::fromStdString(text));
}

void CQtMruMenu::EnableMenuItem(UINT position, BOOL enable)
{
    if (QAction* action = ActionAt(position); action != nullptr)
        action->setEnabled(enable != FALSE);
}

// ---- CRecentObjectMenu ----------------------------------------------------------------------

CRecentObjectMenu::CRecentObjectMenu(QMenu& menu, CVazApp& app) : QObject(&menu), m_menu(menu), m_app(app)
{
    connect(&m_menu, &QMenu::aboutToShow, this, &CRecentObjectMenu::Update);
    connect(&m_menu, &QMenu::triggered, this, &CRecentObjectMenu::OnTriggered);
}

CRecentObjectMenu::~CRecentObjectMenu() = default;

QAction* CRecentObjectMenu::AddPlaceholder(QAction* before)
{
    auto* placeholder = new QAction(PlaceholderText, &m_menu);
    CQtMruMenu::SetCommandID(placeholder, ID_FILE_MRU_FIRST);
    placeholder->setEnabled(false);
    m_menu.insertAction(before, placeholder);
    return placeholder;
}

void CRecentObjectMenu::Update()
{
    CQtMruMenu menu(m_menu);
    // The entries start at the first recent-object item (the placeholder, or entry 0 of the last
    // build).
    UINT position = 0;
    while (position < menu.GetMenuItemCount() && !IsRecentCommand(menu.GetMenuItemID(position)))
        ++position;
    if (position >= menu.GetMenuItemCount())
        return;
    // The older entries behind the first, and the separators between their groups, go now, so
    // that when no recent object is left the placeholder stands alone with the separator that
    // closed the last group; a build with entries replaces all of them the same way.
    for (;;) {
        const UINT next = position + 1;
        if (next < menu.GetMenuItemCount() && IsRecentCommand(menu.GetMenuItemID(next)))
            menu.RemoveMenu(next);
        else if (next + 1 < menu.GetMenuItemCount() && menu.IsSeparator(next) &&
                 IsRecentCommand(menu.GetMenuItemID(next + 1)))
            menu.RemoveMenu(next);
        else
            break;
    }

    CMruCmdUI cmdUI;
    cmdUI.m_nID = ID_FILE_MRU_FIRST;
    cmdUI.m_pMenu = &menu;
    cmdUI.m_nIndex = position;
    cmdUI.m_nIndexMax = menu.GetMenuItemCount();
    m_app.OnUpdateRecentFileMenu(&cmdUI);
}

void CRecentObjectMenu::OnTriggered(QAction* action)
{
    const UINT id = CQtMruMenu::CommandID(action);
    if (!IsRecentCommand(id))
        return;
    m_app.OnCommand(id);
    emit CommandSent(id);
}
