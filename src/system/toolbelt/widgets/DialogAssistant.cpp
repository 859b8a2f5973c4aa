#include "system/toolbelt/widgets/DialogAssistant.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include "system/toolbelt/tools/FindRuntimeClass.h"
#include "system/toolbelt/widgets/CmdUI.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgCtrl.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

using ClassMap = std::map<std::string, std::shared_ptr<const platform::RuntimeClass>>;

// Window class name to wrapper class, with the library's own registrations made on first use.
// It lives as long as the library, as the assistant the library held kept it alive.
ClassMap& RegisteredClasses()
{
    static ClassMap classes = [] {
        ClassMap defaults;
        const char* const pairs[][2] = {{"Button", "CDlgCtrlButton"},
                                        {"ComboBox", "CDlgCtrlComboBox"},
                                        {"Static", "CDlgCtrlStatic"},
                                        {"ListBox", "CDlgCtrlListBox"},
                                        {"Edit", "CDlgCtrlEdit"}};
        for (const auto& pair : pairs) {
            if (auto runtimeClass = FindRuntimeClass(pair[1])) {
                defaults[pair[0]] = std::move(runtimeClass);
            }
        }
        return defaults;
    }();
    return classes;
}

} // namespace

CDialogAssistant::CDialogAssistant(QWidget* parent) : m_pAssistParent(parent)
{
    RegisteredClasses();
}

CDialogAssistant::~CDialogAssistant()
{
    m_controls.clear();
    RemoveHooks();
}

CDialogAssistant& CDialogAssistant::SetAssistParent(QWidget* parent)
{
    m_pAssistParent = parent;
    return *this;
}

void CDialogAssistant::InitDialog()
{
    if (!m_pAssistParent) {
        return;
    }
    RescanControls();
    UpdateCtrlStates();
    SetTickFrequency(IdlePeriodMs);
    MarkNotifyWindow(m_pAssistParent);
    AddHwndHook(m_pAssistParent);
}

CDialogAssistant& CDialogAssistant::AddControl(UINT id)
{
    if (id < 1 || id > 0xFFFF || !m_pAssistParent) {
        return *this;
    }
    QWidget* control = GetDlgItem(m_pAssistParent, id);
    if (control == nullptr) {
        return *this;
    }
    std::unique_ptr<CDlgCtrlBase> wrapper = CreateDlgCtrlData(WindowClassName(control).c_str());
    if (!wrapper) {
        return *this;
    }
    wrapper->Attach(control);
    wrapper->SetAssist(this);
    m_controls[id] = std::move(wrapper);
    // The control's notifications go to the dialog, where the hook sees them.
    EnableControlNotify(control);
    return *this;
}

CDialogAssistant& CDialogAssistant::RemoveControl(UINT id)
{
    m_controls.erase(id);
    return *this;
}

CDialogAssistant& CDialogAssistant::RescanControls()
{
    for (auto it = m_controls.begin(); it != m_controls.end();) {
        it = it->second->GetHwnd() == nullptr ? m_controls.erase(it) : std::next(it);
    }
    if (!m_pAssistParent) {
        return *this;
    }
    for (QWidget* child : m_pAssistParent->findChildren<QWidget*>()) {
        const UINT id = GetDlgCtrlID(child);
        if (id != 0 && m_controls.count(id) == 0) {
            AddControl(id);
        }
    }
    return *this;
}

CDlgCtrlBase* CDialogAssistant::GetCtrlData(UINT id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.get();
}

CDialogAssistant& CDialogAssistant::AddEnableOnModify(UINT id)
{
    m_enableOnModify.push_back(id);
    m_nAppliedEnable = -1;
    return *this;
}

CDialogAssistant& CDialogAssistant::SetModifyMask(BOOL mask)
{
    if (mask) {
        ++m_nModifyMask;
    } else if (m_nModifyMask > 0) {
        --m_nModifyMask;
    }
    return *this;
}

void CDialogAssistant::SetDirty(BOOL dirty, BOOL allControls)
{
    if (GetModifyMask()) {
        return;
    }
    m_bModified = dirty;
    if (allControls) {
        // Each wrapper marks the dialog modified again, whatever it is given: the original did so.
        for (auto& [id, control] : m_controls) {
            control->SetDirty(dirty);
        }
    }
}

void CDialogAssistant::UpdateCtrlStates()
{
    if (!m_pAssistParent) {
        return;
    }
    if (m_bModified != m_nAppliedEnable) {
        for (UINT id : m_enableOnModify) {
            if (QWidget* control = GetDlgItem(m_pAssistParent, id)) {
                control->setEnabled(m_bModified != FALSE);
            }
        }
        m_nAppliedEnable = m_bModified;
    }
    auto* target = dynamic_cast<CCmdTarget*>(m_pAssistParent.data());
    if (target == nullptr) {
        return;
    }
    // By identifier, as a handler may add or remove controls.
    std::vector<UINT> ids;
    for (const auto& [id, control] : m_controls) {
        ids.push_back(id);
    }
    for (UINT id : ids) {
        if (CDlgCtrlBase* control = GetCtrlData(id)) {
            control->DoUpdateCommandUI(target);
        }
    }
}

void CDialogAssistant::RegisterControlClass(const char* windowClass, const char* runtimeClassName)
{
    if (windowClass == nullptr) {
        return;
    }
    if (auto runtimeClass = FindRuntimeClass(runtimeClassName)) {
        RegisteredClasses()[windowClass] = std::move(runtimeClass);
    }
}

std::unique_ptr<CDlgCtrlBase> CDialogAssistant::CreateDlgCtrlData(const char* windowClass)
{
    if (windowClass == nullptr) {
        return nullptr;
    }
    const ClassMap& classes = RegisteredClasses();
    const auto found = classes.find(windowClass);
    if (found == classes.end()) {
        return nullptr;
    }
    std::unique_ptr<platform::Object> object = found->second->CreateObject();
    auto* wrapper = dynamic_cast<CDlgCtrlBase*>(object.get());
    if (wrapper == nullptr) {
        return nullptr;
    }
    object.release();
    return std::unique_ptr<CDlgCtrlBase>(wrapper);
}

BOOL CDialogAssistant::OnIdleTick()
{
    if (!CIdleHook::OnIdleTick()) {
        return FALSE;
    }
    UpdateCtrlStates();
    return TRUE;
}

BOOL CDialogAssistant::defWndProcHook(QWidget* window, QEvent* event)
{
    if (window != m_pAssistParent) {
        return FALSE;
    }
    if (event->type() == ControlNotifyEvent::Type()) {
        auto& notify = *static_cast<ControlNotifyEvent*>(event);
        return notify.Message() == WM_COMMAND ? OnParentWmCommand(notify)
               : notify.Message() == WM_NOTIFY ? OnParentWmNotify(notify)
                                               : FALSE;
    }
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildRemoved) {
        return OnWmParentNotify(event);
    }
    return FALSE;
}

BOOL CDialogAssistant::OnParentWmCommand(ControlNotifyEvent& notify)
{
    return OnControlNotify(WM_COMMAND, LOWORD(notify.WParam()), notify);
}

BOOL CDialogAssistant::OnParentWmNotify(ControlNotifyEvent& notify)
{
    return OnControlNotify(WM_NOTIFY, notify.WParam(), notify);
}

BOOL CDialogAssistant::OnControlNotify(UINT message, UINT id, ControlNotifyEvent& notify)
{
    CDlgCtrlBase* control = GetCtrlData(id);
    const DWORD wParam = notify.WParam();
    if (control == nullptr || !control->IsParentNotify(message, wParam, notify)) {
        return FALSE;
    }
    if (control->IsNotifyMasked()) {
        return TRUE;
    }
    BOOL dialogCalled = FALSE;
    if (!control->PreParentNotify(message, wParam, notify)) {
        CallOriginalWndproc(m_pAssistParent, &notify);
        dialogCalled = TRUE;
    }
    // The dialog's handling may have removed the control.
    if (CDlgCtrlBase* still = GetCtrlData(id); still == control) {
        control->PostParentNotify(message, wParam, notify, dialogCalled);
    }
    return TRUE;
}

BOOL CDialogAssistant::OnWmParentNotify(QEvent* event)
{
    auto* childEvent = static_cast<QChildEvent*>(event);
    QObject* child = childEvent->child();
    if (event->type() == QEvent::ChildPolished) {
        if (child != nullptr && child->isWidgetType()) {
            const UINT id = GetDlgCtrlID(static_cast<QWidget*>(child));
            // Polishing also happens to controls wrapped already (when the dialog is first shown).
            if (id != 0 && GetCtrlData(id) == nullptr) {
                AddControl(id);
            }
        }
    } else {
        // A destroyed child already reads as no window; a child moved elsewhere is itself.
        for (auto it = m_controls.begin(); it != m_controls.end();) {
            QWidget* window = it->second->GetHwnd();
            it = window == nullptr || window == child ? m_controls.erase(it) : std::next(it);
        }
    }
    return FALSE;
}
