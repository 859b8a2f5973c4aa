#include "system/toolbelt/widgets/DlgCtrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "platform/base/Format.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DialogAssistant.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

const platform::ClassRegistration registrations[] = {
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlBase>("CDlgCtrlBase")),
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlButton>("CDlgCtrlButton")),
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlComboBox>("CDlgCtrlComboBox")),
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlStatic>("CDlgCtrlStatic")),
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlEdit>("CDlgCtrlEdit")),
    platform::ClassRegistration(platform::MakeRuntimeClass<CDlgCtrlListBox>("CDlgCtrlListBox")),
};

// Sets the notify mask of a wrapper for the length of a scope.
class NotifyMaskScope {
public:
    explicit NotifyMaskScope(CDlgCtrlBase& control) : control_(control) { control_.SetNotifyMask(TRUE); }
    ~NotifyMaskScope() { control_.SetNotifyMask(FALSE); }
    NotifyMaskScope(const NotifyMaskScope&) = delete;
    NotifyMaskScope& operator=(const NotifyMaskScope&) = delete;

private:
    CDlgCtrlBase& control_;
};

} // namespace

CDlgCtrlBase::~CDlgCtrlBase()
{
    if (m_nNotifyMask > 0 && m_hWnd) {
        m_hWnd->blockSignals(m_signalsWereBlocked);
    }
}

CDlgCtrlBase& CDlgCtrlBase::Attach(QWidget* window)
{
    if (window != nullptr) {
        m_hWnd = window;
        m_nID = GetDlgCtrlID(window);
        m_bDirty = FALSE;
    }
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::SetAssist(CDialogAssistant* assistant)
{
    m_pAssist = assistant;
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::SetValue(int value)
{
    SetWindowText(m_hWnd, platform::Format(m_bHasFormat ? m_strFormat : std::string("%d"), value));
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::SetValue(const char* value)
{
    SetWindowText(m_hWnd, platform::Format(m_bHasFormat ? m_strFormat : std::string("%s"), value));
    return *this;
}

BOOL CDlgCtrlBase::IsParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify)
{
    (void)wParam;
    (void)notify;
    return message == WM_NOTIFY || message == WM_COMMAND ? TRUE : FALSE;
}

BOOL CDlgCtrlBase::PreParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify)
{
    (void)message;
    (void)wParam;
    (void)notify;
    m_bInNotify = TRUE;
    return FALSE;
}

void CDlgCtrlBase::PostParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify, BOOL dialogCalled)
{
    (void)message;
    (void)wParam;
    (void)notify;
    (void)dialogCalled;
    m_bInNotify = FALSE;
}

CDlgCtrlBase& CDlgCtrlBase::SetFormat(const char* format)
{
    m_strFormat = format != nullptr ? format : "";
    m_bHasFormat = m_strFormat.empty() ? FALSE : TRUE;
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::Enable(BOOL enable)
{
    if (m_hWnd) {
        m_hWnd->setEnabled(enable != FALSE);
    }
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::Show(BOOL show)
{
    if (m_hWnd) {
        m_hWnd->setVisible(show != FALSE);
    }
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::SetDirty(BOOL dirty)
{
    if (m_pAssist != nullptr && m_pAssist->GetModifyMask()) {
        return *this;
    }
    m_bDirty = dirty;
    if (m_pAssist != nullptr) {
        m_pAssist->SetDirty(TRUE, FALSE);
    }
    return *this;
}

CDlgCtrlBase& CDlgCtrlBase::SetNotifyMask(BOOL mask)
{
    if (mask) {
        if (m_nNotifyMask++ == 0 && m_hWnd) {
            m_signalsWereBlocked = m_hWnd->blockSignals(true);
        }
    } else if (m_nNotifyMask > 0) {
        if (--m_nNotifyMask == 0 && m_hWnd) {
            m_hWnd->blockSignals(m_signalsWereBlocked);
        }
    }
    return *this;
}

void CDlgCtrlBase::DoUpdateCommandUI(CCmdTarget* target)
{
    CCtrlCmdUI item;
    item.m_nID = m_nID;
    item.m_pOther = m_hWnd;
    item.SetCtrlData(this);
    item.DoUpdate(target, FALSE);
}

CDlgCtrlButton& CDlgCtrlButton::Attach(QWidget* window)
{
    CDlgCtrlBase::Attach(window);
    if (!m_hWnd) {
        return *this;
    }
    if (qobject_cast<QCheckBox*>(m_hWnd.data()) != nullptr) {
        m_nButtonKind = DlgButtonCheck;
    } else if (qobject_cast<QRadioButton*>(m_hWnd.data()) != nullptr) {
        m_nButtonKind = DlgButtonRadio;
    } else {
        m_nButtonKind = DlgButtonPush;
    }
    return *this;
}

std::vector<QWidget*> CDlgCtrlButton::RadioGroup() const
{
    std::vector<QWidget*> group;
    if (m_nButtonKind != DlgButtonRadio || !m_hWnd) {
        return group;
    }
    group.push_back(m_hWnd);
    QWidget* parent = m_hWnd->parentWidget();
    if (parent == nullptr) {
        return group;
    }
    bool after = false;
    for (QObject* sibling : parent->children()) {
        if (sibling == m_hWnd) {
            after = true;
            continue;
        }
        if (!after || !sibling->isWidgetType()) {
            continue;
        }
        if (qobject_cast<QRadioButton*>(sibling) == nullptr) {
            break;
        }
        group.push_back(static_cast<QWidget*>(sibling));
    }
    return group;
}

CDlgCtrlButton& CDlgCtrlButton::SetValue(int value)
{
    NotifyMaskScope silent(*this);
    if (m_nButtonKind == DlgButtonCheck) {
        auto* box = static_cast<QCheckBox*>(m_hWnd.data());
        box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
    } else if (m_nButtonKind == DlgButtonRadio) {
        const std::vector<QWidget*> group = RadioGroup();
        for (std::size_t member = 0; member < group.size(); ++member) {
            auto* radio = static_cast<QRadioButton*>(group[member]);
            // Exclusive radio buttons cannot be unchecked one by one.
            const bool exclusive = radio->autoExclusive();
            const bool blocked = radio->blockSignals(true);
            radio->setAutoExclusive(false);
            radio->setChecked(static_cast<int>(member) == value);
            radio->setAutoExclusive(exclusive);
            radio->blockSignals(blocked);
        }
    }
    return *this;
}

BOOL CDlgCtrlButton::PreParentNotify(UINT message, DWORD wParam, const ControlNotifyEvent& notify)
{
    CDlgCtrlBase::PreParentNotify(message, wParam, notify);
    if (IsNotifyMasked()) {
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (m_nButtonKind == DlgButtonCheck || m_nButtonKind == DlgButtonRadio)) {
        SetDirty(TRUE);
    }
    return FALSE;
}
