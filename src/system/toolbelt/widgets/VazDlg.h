#pragma once
// The base dialog of the suite, for modal and modeless use. A modeless instance can disable an
// owner window while it is up and, when it closes, posts a DialogCommandEvent with the close
// result to the window it reports to. Derived dialogs build their controls in their constructor,
// exchange data in DoDataExchange and prepare themselves in OnInitDialog.
#include <QDialog>
#include <QPointer>

#include <string>

#include "platform/base/WinTypes.h"

class CDataExchange;
class QLineEdit;

// The close result of the close box.
inline constexpr UINT VazIdClose = 8;

class CVazDlg : public QDialog {
    Q_OBJECT

public:
    // Modal use: caption (null gives none) over parent. The reports go to parent.
    explicit CVazDlg(const char* caption, QWidget* parent = nullptr);
    // Modeless use: set up with Create.
    CVazDlg();
    ~CVazDlg() override;

    // Shows the dialog modeless under notifyWindow; owner is disabled while the dialog is up when
    // disableOwner is set. The close posts a command with notifyId to notifyWindow (when given).
    BOOL Create(const char* caption, QWidget* notifyWindow, QWidget* owner, BOOL disableOwner, UINT notifyId);

    // Runs the dialog modally; the result is kept in m_nCloseResult and returned (IDOK, IDCANCEL
    // or the result a derived dialog closed with).
    int DoModal();

    virtual void CloseDlg(UINT result);
    void OnOK() { CloseDlg(1); }
    void OnCancel() { CloseDlg(2); }
    void OnAbort() { CloseDlg(3); }
    void OnClose() { CloseDlg(VazIdClose); }

    // Range check of a numeric field: TRUE when the field's number lies within minimum..maximum;
    // otherwise the user is told the range and the field gets the focus.
    BOOL SpinEditVerify(QLineEdit* field, double minimum, double maximum, int decimals);

    // Runs the dialog's data exchange in one direction; FALSE when a field was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    int m_nCloseResult = -1;
    BOOL m_bModeless = FALSE;
    BOOL m_bDisableOwner = FALSE;
    BOOL m_bOwnerWasEnabled = TRUE;
    UINT m_nNotifyID = 0;
    std::string m_strCaption;
    QPointer<QWidget> m_pNotifyWnd;
    QPointer<QWidget> m_pOwner;

protected:
    // Called once the controls exist, before the dialog is first shown by Create or DoModal.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* exchange);

    // Escape, the dialog's accept and reject paths and the close box reach CloseDlg.
    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableOwnerAgain();

    bool closing_ = false; // a modeless close in progress: its own hide must not close again
};
