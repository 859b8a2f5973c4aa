#pragma once
// Lets the user create a new, empty database file in a folder of his choice (template 11025,
// "New Database"). The folder walk, the checks and the creation are NewDatabasePresenter's; this
// is its window. The username and password fields of the second group have no behaviour and
// their contents are never kept or passed on.
#include <QDialog>

#include <string>

#include "system/toolbelt/widgets/NewDatabasePresenter.h"

class IDStorekeeper;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CNewDatabaseDlg : public QDialog {
    Q_OBJECT

public:
    explicit CNewDatabaseDlg(IDStorekeeper* manager, QWidget* parent = nullptr);
    ~CNewDatabaseDlg() override;

    // 0 after a database was created, IDCANCEL after Cancel.
    int DoModal();

    // The database created, read after DoModal; empty when none was.
    std::string m_strCreatedDatabaseName;

private:
    void OnInitDialog();
    void ShowDirectory();
    void OnUpOneDir();
    void OnDirectoryOpened(QListWidgetItem* item);
    void OnCreate();
    void OnAvailableDatabaseChosen();

    NewDatabasePresenter presenter_;
    QLineEdit* name_;
    QComboBox* drives_;
    QListWidget* directories_;
    QListWidget* databases_;
    QLabel* currentDirectory_;
    QLineEdit* userName_;
    QLineEdit* password_;
    QPushButton* createInto_;
    QPushButton* attach_;
    QLabel* status_;
};
