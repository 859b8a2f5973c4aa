#pragma once
// CObjectSelectDlg: the batch selection dialog, in which a program picks stored objects of one
// type (or of several, one tab per type) for a batch analysis, a batch alignment or opening
// sample plates. It lists the objects of the chosen project and database (the candidates),
// optionally only those created within a date range, lets the user move them into a selected
// list that can be stored under a name and loaded again, finds sample plates by barcode and, in
// special-open mode, offers the choice between a new sample plate and existing ones. The caller
// reads the chosen objects, their number, the result and the chosen projects once it closed.
//
// The logic lives in storecore::ObjectSelectDlgModel; the dialog keeps the controls of template
// 3201 and turns their events into the model's calls.
//
// CIconButton: a push button showing an icon; while disabled it hides itself and its dialog
// paints the icon in its place.
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "dbase/storecore/widgets/ObjectSelectDlgModel.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/VazDlg.h"

class CObjectSelectCtrl;
class CObjectSelectListCtrl;
class CObSeqIDListBox;
class CProjectNameComboBox;
class CSelectionListStore;
class CSpinButtonCtrl;
class CTimeEdit;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

class CIconButton : public QPushButton {
    Q_OBJECT
public:
    explicit CIconButton(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

class CObjectSelectDlg : public CVazDlg {
    Q_OBJECT
public:
    static constexpr UINT IDD = 3201;
    // Control identifiers of the template.
    enum : UINT {
        IdOk = 1,
        IdCancel = 2,
        IdHelp = 9,
        IdDatabaseName = 4201,
        IdDatabaseLabel = 4202,
        IdCandidates = 4203,
        IdProject = 4204,
        IdProjectLabel = 4205,
        IdTabs = 4207,
        IdSelected = 4209,
        IdAdd = 4210,
        IdAddAll = 4211,
        IdRemove = 4212,
        IdRemoveAll = 4213,
        IdAllGroup = 4221,
        IdLoadList = 4222,
        IdSaveList = 4223,
        IdStartDate = 4230,
        IdStartSpin = 4231,
        IdEndDate = 4232,
        IdEndSpin = 4233,
        IdRefresh = 4234,
        IdEnableFilter = 4235,
        IdFilterGroup = 4236,
        IdStartLabel = 4237,
        IdEndLabel = 4238,
        IdExportPeaks = 4252,
        IdExportPath = 4253,
        IdExportBrowse = 4254,
        IdNoSave = 4255,
        IdExportGroup = 4256,
        IdScanBarcode = 4257,
        IdNew = 4277,
        IdOpen = 4278,
    };
    static constexpr UINT HelpCommand = 57670;

    // Modal use.
    CObjectSelectDlg(const char* caption, BOOL multipleSelection, QWidget* parent, BOOL specialOpen);
    // Modeless use: then Create.
    explicit CObjectSelectDlg(BOOL specialOpen);
    ~CObjectSelectDlg() override;

    BOOL Create(const char* caption, QWidget* notifyWindow, QWidget* owner, BOOL multipleSelection,
                BOOL disableOwner, UINT notifyId);
    // The selected count is 0 until the dialog closes with OK.
    int DoModal();

    void SetSysDatabase(LONG databaseId);
    void SetDataDatabase(LONG databaseId);
    LONG GetSysDatabase() const { return m_model.m_nSysDatabase; }
    LONG GetDataDatabase() const { return m_model.m_nDataDatabase; }

    // One type, no tabs.
    void SetSelectionData(LONG objType, const CProjectID* project);
    // One tab per entry of the type list (object name: label, token: type code); null: no tabs
    // offered, the list emptied.
    void SetSelectionData(LONG objType, const CObSeqIDList* typeList, const CProjectID* project);
    // Source 1: the data project, any other: the system project. 1.
    int SetSystemDataProject(const CProjectID* project, int source);
    void SetDefaultList(const CObSeqIDList* list);
    virtual const CObSeqID* GetDefaultID(LONG objType);
    // Copies the list and switches the selected list on.
    void SetSelectedList(const CObSeqIDList* list);
    void EnableSelectedList(BOOL enable);
    void ChangeMultipleSelectionChoice(BOOL multiple) { m_model.m_bMultipleSelection = multiple ? 1 : 0; }
    void GetProjectID(CProjectID& project, int source) const { m_model.GetProjectID(project, source); }
    BOOL IsCreateNew() const { return m_model.IsCreateNew(); }
    const std::string& GetExportPath() const { return m_strExportPath; }
    int GetExportFormat() const { return m_nExportFormat; }

    // Makes the candidate list the active selection control with the type's columns and widths.
    virtual void CreateSelectionCtrl(LONG objType);

    // What the caller reads after the close.
    int GetSelectedCount() const { return m_model.m_nSelectedCount; }
    const CObSeqIDList& GetResultList() const { return m_model.m_resultList; }
    LONG GetObjectType() const { return m_model.m_nCurrentType; }

    void CloseDlg(UINT result) override;

    // The logic and the controls, for the program's own checks and the tests.
    storecore::ObjectSelectDlgModel& Model() { return m_model; }
    CObjectSelectListCtrl* CandidateList() const { return m_pCandidates; }
    CObSeqIDListBox* SelectedBox() const { return m_pSelectedBox; }
    CProjectNameComboBox* ProjectBox() const { return m_pProjectBox; }
    QTabBar* Tabs() const { return m_pTabs; }
    CTimeEdit* StartDateEdit() const { return m_pStartDate; }
    CTimeEdit* EndDateEdit() const { return m_pEndDate; }

    // The handlers of the controls.
    void OnOK();
    void OnEnableAdd();
    void OnEnableRemove();
    void OnObjTypeSelection();
    void OnProjectNameChange();
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnSaveSelectionList();
    void OnLoadSelectionList();
    void OnFilterRefresh();
    void OnCheckEnableFilter();
    void OnScanBarcode();
    void OnSelNew();
    void OnSelOpen();
    void OnExportBrowse();
    void OnHelp();
    void OnNotifyColumnClick(int column);
    void SetObjectTypeTab(LONG objType);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void ArrangeLayout();
    void DisplayDatabaseProject(LONG objType);
    void GetProjectDropListWidth();
    // Shows the model's candidates, the type's default selected.
    void ShowCandidates();
    void ShowSelectedList();
    void ChangeObjectTypeList(LONG objType);
    void UpdateControls(BOOL enable);
    void EnableFilterControls(bool enable);
    // The filter fields into the model; FALSE (after the message) when a date cannot be read.
    BOOL TakeFilterControls();
    void SavePersistence();
    std::vector<const CObSeqID*> ChosenCandidates() const;
    CObjectSelectListCtrl* ListCtrl() const { return m_pCandidates; }

    storecore::ObjectSelectDlgModel m_model;
    std::string m_strExportPath;
    int m_nExportFormat = 0;
    int m_nProjectDropWidth = 50;
    int m_nProjectCount = 0;
    bool m_bInitialized = false;

    QRadioButton* m_pNew = nullptr;
    QRadioButton* m_pOpen = nullptr;
    QTabBar* m_pTabs = nullptr;
    QFrame* m_pTabFrame = nullptr;
    QLabel* m_pDatabaseLabel = nullptr;
    QLineEdit* m_pDatabaseName = nullptr;
    QGroupBox* m_pFilterGroup = nullptr;
    CTimeEdit* m_pStartDate = nullptr;
    CTimeEdit* m_pEndDate = nullptr;
    CSpinButtonCtrl* m_pStartSpin = nullptr;
    CSpinButtonCtrl* m_pEndSpin = nullptr;
    QCheckBox* m_pEnableFilter = nullptr;
    QPushButton* m_pRefresh = nullptr;
    CObjectSelectListCtrl* m_pCandidates = nullptr;
    CObjectSelectCtrl* m_pSelectionCtrl = nullptr;
    CIconButton* m_pAdd = nullptr;
    CIconButton* m_pRemove = nullptr;
    QPushButton* m_pAddAll = nullptr;
    QPushButton* m_pRemoveAll = nullptr;
    CObSeqIDListBox* m_pSelectedBox = nullptr;
    QPushButton* m_pLoadList = nullptr;
    QPushButton* m_pSaveList = nullptr;
    CProjectNameComboBox* m_pProjectBox = nullptr;
    QPushButton* m_pScanBarcode = nullptr;
    QPushButton* m_pOkButton = nullptr;
    std::unique_ptr<CSelectionListStore> m_pListStore;
};
