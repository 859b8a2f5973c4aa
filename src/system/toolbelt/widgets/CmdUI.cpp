#include "system/toolbelt/widgets/CmdUI.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QVariant>

#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr const char* CommandIdProperty = "vazCommandId";

} // namespace

void CCmdTarget::SetUpdateHandler(UINT id, UpdateHandler handler)
{
    if (handler) {
        m_updateHandlers[id] = std::move(handler);
    } else {
        m_updateHandlers.erase(id);
    }
}

void CCmdTarget::SetCommandHandler(UINT id, CommandHandler handler)
{
    if (handler) {
        m_commandHandlers[id] = std::move(handler);
    } else {
        m_commandHandlers.erase(id);
    }
}

BOOL CCmdTarget::OnUpdateCommandUI(CCmdUI& item)
{
    const auto found = m_updateHandlers.find(item.m_nID);
    if (found == m_updateHandlers.end()) {
        return FALSE;
    }
    // A copy: the handler may replace itself.
    const UpdateHandler handler = found->second;
    handler(item);
    return TRUE;
}

BOOL CCmdTarget::HasCommandHandler(UINT id) const
{
    return m_commandHandlers.count(id) != 0 ? TRUE : FALSE;
}

BOOL CCmdTarget::OnCommand(UINT id)
{
    const auto found = m_commandHandlers.find(id);
    if (found == m_commandHandlers.end()) {
        return FALSE;
    }
    const CommandHandler handler = found->second;
    handler();
    return TRUE;
}

QAction* CCmdUI::MenuAction() const
{
    if (!m_pMenu) {
        return nullptr;
    }
    const QList<QAction*> actions = m_pMenu->actions();
    return m_nIndex < static_cast<UINT>(actions.size()) ? actions[static_cast<qsizetype>(m_nIndex)] : nullptr;
}

void CCmdUI::Enable(BOOL on)
{
    if (QAction* action = MenuAction()) {
        action->setEnabled(on != FALSE);
    } else if (m_pOther) {
        m_pOther->setEnabled(on != FALSE);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (QAction* action = MenuAction()) {
        action->setCheckable(true);
        action->setChecked(check != 0);
    } else if (auto* box = qobject_cast<QCheckBox*>(m_pOther.data())) {
        box->setCheckState(check == 0 ? Qt::Unchecked : check == 2 ? Qt::PartiallyChecked : Qt::Checked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_pOther.data()); button && button->isCheckable()) {
        button->setChecked(check != 0);
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text)
{
    const std::string value = text != nullptr ? text : "";
    if (QAction* action = MenuAction()) {
        action->setText(QString::fromStdString(value));
    } else if (m_pOther) {
        SetWindowText(m_pOther, value);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) {
        return TRUE;
    }
    m_bEnableChanged = FALSE;
    const BOOL handled = target != nullptr ? target->OnUpdateCommandUI(*this) : FALSE;
    if (disableIfNoHandler && !m_bEnableChanged) {
        Enable(target != nullptr && target->HasCommandHandler(m_nID));
    }
    return handled;
}

void SetCommandId(QAction* action, UINT id)
{
    if (action != nullptr) {
        action->setProperty(CommandIdProperty, id == 0 ? QVariant() : QVariant(id));
    }
}

UINT GetCommandId(const QAction* action)
{
    if (action == nullptr) {
        return 0;
    }
    const QVariant id = action->property(CommandIdProperty);
    return id.isValid() ? id.toUInt() : 0;
}
