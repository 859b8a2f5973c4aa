#pragma once
// CObjectSaveAsDlg: the common "Save As" dialog for database objects. The caller hands it the
// identifier of the object it is about to store and its project; the user picks or types the
// name, the destination project and, where a GA database is configured, the database. The dialog
// checks the name against what is stored and returns a copy of the identifier with the new name
// and database; storing the object stays the caller's job, and the identifier passed in is never
// changed. The decisions are ObjectSaveAsDlgModel's; this is the window around them.
#include <QPointer>

#include <memory>
#include <string>

#include "dbase/storecore/widgets/ObjectSaveAsDlgModel.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/VazDlg.h"

class CListEditSync;
class CProjectNameComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CObjectSaveAsDlg : public CVazDlg {
    Q_OBJECT

public:
    static constexpr UINT IDD = 3001;
    static constexpr UINT IdDatabaseName = 4012;
    static constexpr UINT IdObjectName = 4013;
    static constexpr UINT IdObjectList = 4009;
    static constexpr UINT IdProjectName = 4011;
    static constexpr UINT IdDatabaseGroup = 4016;
    static constexpr UINT IdMdb = 4017;
    static constexpr UINT IdGenstore = 4018;
    static constexpr UINT IdScanBarcode = 4027;

    explicit CObjectSaveAsDlg(QWidget* parent = nullptr, const char* title = "Save As");
    ~CObjectSaveAsDlg() override;

    // Runs the dialog on a copy of the identifier (and of the project when given): IDOK or IDCANCEL.
    int DoModal(const CObSeqID& id, const CProjectID* project);
    // The same preparation, then a modeless dialog that disables owner while it is up and
    // reports its close to notifyWindow with notifyId.
    BOOL Create(QWidget* notifyWindow, QWidget* owner, UINT notifyId, const CObSeqID& id, const CProjectID* project);

    // The identifier with the chosen name and database.
    const CObSeqID& GetSelectedID() const { return m_model.GetSelectedID(); }
    std::string GetSelectedProjectName() const { return m_model.GetProject().GetObName(); }

    void SetSysDatabase(LONG databaseId);
    void SetDataDatabase(LONG databaseId);
    LONG GetSysDatabase() const { return m_model.GetSysDatabase(); }
    LONG GetDataDatabase() const { return m_model.GetDataDatabase(); }
    void SetTitle(const char* title);

    void CloseDlg(UINT result) override;

    // Handlers of the dialog's controls.
    void OnChangeObjname();
    void OnChangeProjectname();
    void OnProjectNameDropList();
    void OnSaveasMdb();
    void OnSaveasGenstore();
    void OnSaveAsScanBarcode();

    // The measured drop-down width and number of projects of the project list.
    int ProjectListWidth() const { return m_nProjectListWidth; }
    int ProjectCount() const { return m_nProjectCount; }
    // The drop-down width OnProjectNameDropList sets, for a screen of that width.
    int DropListWidth(int screenRight, int dropLeft) const;

    QLineEdit* NameEdit() const { return m_pNameEdit; }
    QListWidget* ObjectList() const { return m_pObjectList; }
    CProjectNameComboBox* ProjectCombo() const { return m_pProjectCombo; }
    QLabel* DatabaseLabel() const { return m_pDatabaseLabel; }
    QLineEdit* DatabaseName() const { return m_pDatabaseName; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    BOOL OnInitDialog() override;
    bool event(QEvent* event) override;

private:
    void DisplayDatabaseProject();
    void setupObjList();
    void GetProjectDropListWidth();
    void RefillProjects();

    ObjectSaveAsDlgModel m_model;
    std::unique_ptr<CListEditSync> m_pNameList;
    QPointer<CProjectNameComboBox> m_pProjectCombo;
    int m_nProjectListWidth = 50;
    int m_nProjectCount = 0;

    QLabel* m_pDatabaseLabel = nullptr;
    QLineEdit* m_pDatabaseName = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    QListWidget* m_pObjectList = nullptr;
    QGroupBox* m_pDatabaseGroup = nullptr;
    QRadioButton* m_pMdb = nullptr;
    QRadioButton* m_pGenstore = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pScanBarcode = nullptr;
};
