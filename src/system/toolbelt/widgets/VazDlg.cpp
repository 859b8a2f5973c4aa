#include "system/toolbelt/widgets/VazDlg.h"

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/widgets/DataExchange.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>

#include <cstdlib>

CVazDlg::CVazDlg(const char* caption, QWidget* parent)
    : QDialog(parent), m_strCaption(caption != nullptr ? caption : ""), m_pNotifyWnd(parent)
{
}

CVazDlg::CVazDlg() : QDialog(nullptr), m_bModeless(TRUE)
{
}

CVazDlg::~CVazDlg()
{
    // A window that goes away without closing still gives its owner back.
    if (m_bModeless && isVisible()) {
        EnableOwnerAgain();
    }
}

BOOL CVazDlg::Create(const char* caption, QWidget* notifyWindow, QWidget* owner, BOOL disableOwner, UINT notifyId)
{
    m_pNotifyWnd = notifyWindow;
    m_pOwner = owner;
    m_bDisableOwner = disableOwner;
    m_strCaption = caption != nullptr ? caption : "";
    m_nNotifyID = notifyId;
    // The dialog stays a window of its own over the notify window, as a modeless dialog does.
    setParent(notifyWindow, windowFlags() | Qt::Dialog);
    setModal(false);
    if (!OnInitDialog()) {
        return FALSE;
    }
    show();
    return TRUE;
}

int CVazDlg::DoModal()
{
    m_bModeless = FALSE;
    m_bDisableOwner = FALSE;
    m_nCloseResult = -1;
    OnInitDialog();
    platform::ModalLoopScope modal;
    m_nCloseResult = exec();
    return m_nCloseResult;
}

BOOL CVazDlg::OnInitDialog()
{
    if (!m_strCaption.empty()) {
        setWindowTitle(QString::fromStdString(m_strCaption));
    }
    if (m_bDisableOwner && m_pOwner != nullptr) {
        m_bOwnerWasEnabled = m_pOwner->isEnabled() ? TRUE : FALSE;
        if (m_bOwnerWasEnabled) {
            m_pOwner->setEnabled(false);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CVazDlg::DoDataExchange(CDataExchange* /*exchange*/)
{
}

BOOL CVazDlg::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(saveAndValidate != FALSE);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

void CVazDlg::CloseDlg(UINT result)
{
    m_nCloseResult = static_cast<int>(result);
    if (!m_bModeless) {
        if (result == static_cast<UINT>(IDOK)) {
            if (UpdateData(TRUE)) {
                done(IDOK);
            }
        } else if (result == static_cast<UINT>(IDCANCEL)) {
            done(IDCANCEL);
        }
        return;
    }
    UpdateData(TRUE); // a refused field does not stop the close
    if (m_pNotifyWnd != nullptr) {
        QCoreApplication::postEvent(m_pNotifyWnd,
                                    new DialogCommandEvent(VazCommandMessage, m_nNotifyID & 0xFFFFu,
                                                           VazCloseNotifyBase + result));
    }
    EnableOwnerAgain();
    if (m_pOwner != nullptr) {
        m_pOwner->setFocus(Qt::OtherFocusReason);
    }
    closing_ = true;
    hide();
    closing_ = false;
}

void CVazDlg::EnableOwnerAgain()
{
    if (m_bDisableOwner && m_pOwner != nullptr && m_bOwnerWasEnabled) {
        m_pOwner->setEnabled(true);
    }
}

BOOL CVazDlg::SpinEditVerify(QLineEdit* field, double minimum, double maximum, int decimals)
{
    const std::string text = field != nullptr ? field->text().toStdString() : std::string();
    const double value = platform::AtoF(text);
    if (value >= minimum && value <= maximum) {
        return TRUE;
    }
    std::string message;
    if (decimals != 0) {
        const std::string format = platform::Format("Please enter a value between %%.%df and %%.%df", decimals, decimals);
        message = platform::Format(format.c_str(), minimum, maximum);
    } else {
        message = platform::Format("Please enter a value between %.0f and %.0f", minimum, maximum);
    }
    platform::CurrentPrompter().MessageBox(message, std::string(), MB_OK);
    if (field != nullptr) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return FALSE;
}

void CVazDlg::accept()
{
    OnOK();
}

void CVazDlg::reject()
{
    OnCancel();
}

void CVazDlg::closeEvent(QCloseEvent* event)
{
    if (closing_ || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    if (m_bModeless) {
        OnClose();
    } else {
        // The close box of a modal dialog cancels it.
        OnCancel();
    }
}
