#pragma once
// The file-open dialog in which the user picks a database backup file and names the database the
// restore is to create. Before it closes it makes sure that the backup exists and that no database
// of that name exists on the server (RestoreDlgModel.h).
#include <string>

#include "system/toolbelt/widgets/VazFileDialog.h"

class QLineEdit;

class CVazRestoreDlg : public VazFileDialog {
    Q_OBJECT

public:
    // filter in the '|' form; okText null means "OK".
    explicit CVazRestoreDlg(QWidget* parent = nullptr, const char* defaultExtension = nullptr,
                            const char* fileName = nullptr, const char* filter = nullptr, const char* okText = nullptr,
                            const std::string& server = "(local)");
    ~CVazRestoreDlg() override;

    std::string GetDatabaseName() const { return m_strDatabaseName; }
    QLineEdit* DatabaseNameEdit() const { return name_; }

    std::string m_strDatabaseName; // edit 12108
    std::string m_strServer;
    std::string m_strOKText;

protected:
    virtual void Setup();
    void OnInitDone() override;
    void OnFileNameChange() override;
    BOOL OnFileNameOK() override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* name_ = nullptr;
};
