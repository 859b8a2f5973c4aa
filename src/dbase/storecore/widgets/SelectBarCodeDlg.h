#pragma once
// CSelectBarCodeDlg (template 3213 "Select Objects"): the chooser of a barcode search. It runs
// the search of one type (BarCodeSearch.h) and, when several objects match, lets the user pick
// one or, with multiple selection, several of them in an object list.
#include <memory>
#include <string>

#include <QDialog>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CObjectSelectListCtrl;
class QLabel;

class CSelectBarCodeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr UINT TemplateId = 3213;
    static constexpr UINT ListControlId = 4281;
    static constexpr UINT TypeLabelId = 4282;
    static constexpr UINT BarCodeLabelId = 4258;

    // Null or empty caption: "Select " and the type name, set when the dialog opens.
    CSelectBarCodeDlg(const char* caption, BOOL multiple, QWidget* parent);
    ~CSelectBarCodeDlg() override;

    void SetBarCode(const char* barcode);
    void SetObjType(LONG objType);
    void SetSysDatabase(LONG databaseId);
    void SetDataDatabase(LONG databaseId);
    // The project of one side (1: data, else system): a copy of `project`, or an unnamed one.
    BOOL SetSystemDataProject(const CProjectID* project, int source);
    // 1 for the data-side types, else 0.
    static int GetDatabaseSource(LONG objType);

    // Runs the search for the type, barcode and the project of the type's side; the number of
    // identifiers found.
    LONG GetObListByBarcode();
    LONG GetObListCount() const;
    // Shows the found list (nothing preselected); 1.
    int DisplayList();

    // Replace `list` by copies of the found (chosen) identifiers; untouched when there are none.
    void GetIDSelected(CObSeqIDList& list) const;
    void GetIDSelectList(CObSeqIDList& list) const;
    // Appends copies to the chosen list.
    void SetObIDList(const CObSeqIDList& list);

    // Shows the dialog modally; 1 (OK) or 2 (Cancel).
    int DoModal();

    // Sets the type and the column widths from the stored shares.
    void CreateSelectionCtrl(LONG objType);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    void accept() override;
    void OnNotifyColumnClick(int column);

private:
    LONG m_nSysDatabaseID = 0;
    LONG m_nDataDatabaseID = 0;
    std::unique_ptr<CProjectID> m_pSysProject;
    std::unique_ptr<CProjectID> m_pDataProject;
    LONG m_nObjType = -1;
    BOOL m_bMultipleSelection;
    std::string m_strBarCode;
    std::string m_strCaption;
    CObjectSelectListCtrl* m_pListCtrl = nullptr;
    CDbBaseObjectMgr m_ObjectMgr;
    CObSeqIDList m_FoundList;
    CObSeqIDList m_SelectedList;
    QLabel* m_pTypeLabel = nullptr;
    QLabel* m_pBarCodeLabel = nullptr;
};
