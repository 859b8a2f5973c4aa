#pragma once
// The file dialog under the library's file choosers (directory, export, import and restore
// dialogs): Qt's own file dialog widget, never the desktop's, so that its name and type controls
// can be hidden, a panel of the caller's added below it and the acceptance decided by the
// chooser. The overridable steps are those of the system's file dialog: initialisation once the
// controls exist, file name, folder and type changes, and the check when the user accepts.
#include <QFileDialog>

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class QLabel;
class QLineEdit;
class QPushButton;

class VazFileDialog : public QFileDialog {
    Q_OBJECT

public:
    enum class Mode { Open, OpenMultiple, Save };

    explicit VazFileDialog(QWidget* parent, Mode mode);
    ~VazFileDialog() override;

    // Runs the dialog; IDOK when the chooser accepted, IDCANCEL otherwise.
    virtual int DoModal();

    // The file types in the '|' form of the file dialogs ("Text (*.txt)|*.txt|...|").
    void SetFilter(const std::string& filter);
    // The chosen file type, from 1.
    int FilterIndex() const;
    void SetFilterIndex(int index);

    // The text of the file name field and the folder shown.
    QString NameText() const;
    void SetNameText(const QString& text);
    std::string Folder() const;
    // The folder joined with the name field (the name alone when it is absolute).
    std::string FullPathName() const;

    void SetOkText(const std::string& text);

    void ShowFileNameControls(bool shown);
    void ShowFileTypeControls(bool shown);
    // Adds the chooser's panel below the file dialog's own controls.
    void AddPanel(QWidget* panel);

    // The item last made current in the file list (a file or a folder), empty before any.
    QString CurrentFile() const { return currentFile_; }

    QPushButton* AcceptButton() const;
    QLineEdit* NameEdit() const;

protected:
    // Once the controls exist, before the dialog is shown.
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    // The user accepted: TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }

    void accept() override;

private:
    std::vector<QString> nameFilters_;
    QString currentFile_;
    QWidget* panel_ = nullptr;
};
