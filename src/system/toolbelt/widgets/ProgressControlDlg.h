#pragma once
// A small modeless window that a long operation on the user-interface thread shows while it
// works: a one-line status, a progress bar in percent and, optionally, Cancel. The operation calls
// DisplayNext for every step and Continue between steps; Continue keeps the program responsive
// and tells the operation whether to go on, after the user confirmed a cancellation.
//
// The window is never a child of its owner, so the object is never freed by anyone but its
// holder: a dialog held as a scoped local simply goes out of scope; a heap dialog ends with
// DestroyWindow, which deletes it. When the owner goes away first, only the window closes and
// Continue answers FALSE.
#include <QDialog>
#include <QPointer>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/ProgressStatus.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

class CProgressControlDlg : public QDialog {
    Q_OBJECT

public:
    CProgressControlDlg(const char* title, QWidget* owner, BOOL noCancel);
    // The two-step form: CreateProgressDialog shows the window.
    CProgressControlDlg();
    ~CProgressControlDlg() override;

    BOOL CreateProgressDialog(const char* title, QWidget* owner, BOOL noCancel);

    void SetTotalCount(int total) { counter_.SetTotalCount(total); }
    int GetTotalCount() const { return counter_.GetTotalCount(); }
    void Reset() { counter_.Reset(); }
    int GetPosition() const { return counter_.GetPosition(); }
    void SetContinue(BOOL goOn) { goOn_ = goOn; }

    // Shows one step: the status text and the bar at the step's percentage.
    void DisplayNext(const char* text);
    // Shows format filled with text, the text shortened from its end until the line fits.
    void FormatNDisplayNext(const char* format, const char* text);

    // Handles what waits in the queue and returns whether the operation should go on; after
    // Cancel it asks the user first. FALSE at once when the window has gone.
    BOOL Continue();

    // Closes the window of a heap dialog and deletes the dialog.
    void DestroyWindow();

    // Whether the window still exists (it goes with DestroyWindow or with its owner).
    bool HasWindow() const { return hasWindow_; }

protected:
    void reject() override; // Cancel and Escape
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void OpenWindow(const char* title, QWidget* owner, BOOL noCancel);
    void OnInitDialog();
    void ShowStatus(const QString& text);

    QLineEdit* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    BOOL goOn_ = TRUE;
    BOOL noCancel_ = FALSE;
    ProgressCounter counter_;
    QPointer<QWidget> owner_;
    bool hasWindow_ = false;
};
