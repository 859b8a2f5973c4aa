#pragma once
// YxPropertySetEditor: the modal "Sample Property Sets" editor. The user creates, deletes and
// edits the named property sets of the default system database (tblSamplePropertySet); the sets
// are read once when the editor opens and written back, all of them, only by OK after a change.
// Given a dictionary, the editor selects the stored set with the same content, or first offers
// to save it as a new set. Enter does not close the editor; only the "OK" button does.
#include <QDialog>
#include <QPointer>

#include <string>

#include "dbase/storecore/widgets/YxPropertySetEditorModel.h"
#include "platform/base/WinTypes.h"

class CPropertyGridCtrl;
class QListWidget;
class QPushButton;

class YxPropertySetEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr UINT IDD = 3003;
    static constexpr UINT IdSetList = 4001;
    static constexpr UINT IdDelete = 4005;
    static constexpr UINT IdCreate = 4007;
    static constexpr UINT IdGrid = 4020;
    static constexpr UINT IdAddRow = 4021;
    static constexpr UINT IdDeleteRows = 4022;
    static constexpr UINT IdRowUp = 4023;
    static constexpr UINT IdRowDown = 4024;
    static constexpr UINT IdOk = 4025;

    explicit YxPropertySetEditor(QWidget* parent = nullptr);
    ~YxPropertySetEditor() override;

    // Runs the editor; with a dictionary the editor starts from a copy of it. IDOK or IDCANCEL.
    int DoModal(const YxDictionary* dictionary);

    // The working dictionary: after OK, the content of the selected set.
    const YxDictionary& GetSelectedSet() const { return m_model.Working(); }
    BOOL IsModified() const { return m_model.IsModified() ? TRUE : FALSE; }
    const std::string& GetSelectedName() const { return m_model.Selected(); }

    CPropertyGridCtrl* Grid() const { return m_pGrid; }
    QListWidget* SetList() const { return m_pSetList; }
    QPushButton* Button(UINT id) const;

    // The commands of the editor's buttons.
    void OnOK();
    void OnDeleteSet();
    void OnCreateSet();
    void OnAddRow();
    void OnDeleteRows();
    void OnRowUp();
    void OnRowDown();
    // Another set chosen in the list.
    void OnSelChangeSet();
    // The grid reports a changed cell.
    void OnHeditorChange(UINT gridId);
    // Another window's request to delete the grid's selected rows.
    void OnGridRowDelete() { OnDeleteRows(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Loads the sets and settles the start selection; false when the user cancelled.
    bool OnInitDialog();
    // The model's state into the controls (the list's selection, the grid, "&Delete").
    void TransferToControls();
    // The controls into the model.
    void TransferFromControls();
    void FillSetList();
    void fetchHeditorChanges();
    YxDictionary GetGridData() const;
    void UpdateGridData(const YxDictionary& dictionary);
    // Every property name is filled in; otherwise the user is told and the first empty name cell
    // becomes current.
    bool CheckPropertyListCells();
    YxPropertySetEditorModel::SaveAnswer AskSaveName();

    YxPropertySetEditorModel m_model;
    BOOL m_bGridEdited = FALSE;
    // Above 0 while the editor itself changes the list's selection.
    int m_nFillingList = 0;
    QPointer<CPropertyGridCtrl> m_pGrid;
    QPointer<QListWidget> m_pSetList;
};
