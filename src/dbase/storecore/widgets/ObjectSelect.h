#pragma once
// CObjectSelect: the front end through which programs let the user pick stored objects. It is
// told which object types to offer, what to preselect and in which project to start, runs the
// object selection dialog (CObjectSelectDlg) modally or modelessly and keeps what was chosen.
// Programs derive typed selections from it; CMultiObjectSelect is the library's own.
//
// A modeless dialog reports its close to the parent window with a DialogCommandEvent carrying
// the notify id; the caller then reads the result (CMultiObjectSelect::GetSelectedObject...).
#include <memory>
#include <string>

#include <QPointer>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CObjectSelectDlg;
class QObject;
class QWidget;

class CObjectSelect {
public:
    // Caption of a selection without title.
    static constexpr const char* DefaultTitle = "Select One Object";

    // The parent receives the modeless close notification; the owner may be disabled meanwhile.
    // Offers every object type; the current type is the first of them.
    CObjectSelect(QWidget* parent, QWidget* owner);
    CObjectSelect(const CObjectSelect&) = delete;
    CObjectSelect& operator=(const CObjectSelect&) = delete;
    virtual ~CObjectSelect();

    // The dialog then offers the "&New" / "&Open" choice.
    void EnableSpecialOpen();
    // Null gives "Select One Object".
    virtual void SetTitle(const char* title);
    // The chosen (or preset) project of that side (1 data, 0 system); empty name when none.
    virtual void GetProjectName(CProjectID& project, int index);
    // No array or count <= 0: every object type, current type -1 (the first type is taken at
    // the next select). Otherwise the listed types in array order, current type `defaultType`.
    virtual void SetObjectTypeList(LONG defaultType, const LONG* types, int count);
    virtual void SetDefaultID(const CObSeqID& id);
    virtual void SetDefaultList(const CObSeqIDList& list);
    // Type -1: the current type. Runs the dialog for one object; on OK with a choice it is copied
    // into `id` (CopyID). The dialog's result (1 OK, 2 Cancel).
    virtual int SelectOneObjectModal(LONG type, CObSeqID& id, const CProjectID* project);
    // Empties `list`, runs the dialog for several objects; on OK the list gets copies of them.
    virtual int SelectObjectListModal(LONG type, CObSeqIDList& list, const CProjectID* project);
    // Modeless selects; TRUE when the dialog window was created.
    virtual BOOL SelectOneObject(LONG type, UINT notifyId, BOOL disableOwner, const CProjectID* project);
    virtual BOOL SelectObjectList(LONG type, UINT notifyId, BOOL disableOwner, const CProjectID* project);
    virtual void CopyID(CObSeqID& target, const CObSeqID& source) = 0;
    virtual std::unique_ptr<CObSeqIDList> CreateNewIDList() = 0;

    void EnableSelectedList(BOOL enable);
    // Enables the selected list and makes it (which also receives the next result) a copy.
    void SetSelectedList(const CObSeqIDList& list);
    void SetSysDatabase(LONG databaseId);
    void SetDataDatabase(LONG databaseId);
    LONG GetSysDatabase() const { return m_nSysDatabase; }
    LONG GetDataDatabase() const { return m_nDataDatabase; }
    // Presets the project of that side (1 data, 0 system).
    void SetSystemDataProjectID(const CProjectID& project, int index);
    // 1 for data-side object types, else 0.
    static int GetDatabaseSource(LONG type);

    LONG GetCurrentType() const { return m_nCurrentType; }
    // 1 OK, 2 Cancel; -1 before any selection.
    int GetLastResult() const { return m_nLastResult; }
    const std::string& GetTitle() const { return m_strTitle; }
    const CObSeqIDList* GetTypeList() const { return m_pTypeList.get(); }
    const CObSeqIDList* GetDefaultList() const { return m_pDefaultList.get(); }
    // The open (modeless) dialog, or null.
    CObjectSelectDlg* GetDialog() const { return m_pDialog.get(); }

protected:
    // Runs the dialog modally; its result.
    virtual int SelectModal(BOOL multiple, LONG type, const CProjectID* project);
    // Creates the dialog window modelessly; TRUE when it was created.
    virtual BOOL SelectModeless(BOOL multiple, LONG type, UINT notifyId, BOOL disableOwner, const CProjectID* project);
    // Reads the chosen objects and projects back from the dialog.
    void GetObjectSelection();
    // The project slot of the type's side, created when missing.
    CProjectID& ProjectSlot(LONG type);
    // The type and type list handed to the dialog (type -1: the current type, or the first).
    void PassType(LONG type, const CProjectID& project);
    // Frees the dialog unless a window that owned it has freed it already.
    void DeleteDialog();
    // Appends a copy of every identifier of `source` to `target`.
    static void AppendCopies(CObSeqIDList& target, const CObSeqIDList& source);

    int m_bSpecialOpen = 0;
    LONG m_nCurrentType = -1;
    int m_nLastResult = -1;
    std::string m_strTitle;
    std::unique_ptr<CProjectID> m_pSysProject;
    std::unique_ptr<CProjectID> m_pDataProject;
    QWidget* m_pOwner = nullptr;
    QWidget* m_pParent = nullptr;
    std::unique_ptr<CObjectSelectDlg> m_pDialog;
    std::unique_ptr<CObSeqID> m_pSelectedID;
    std::unique_ptr<CObSeqIDList> m_pSelectedList;
    std::unique_ptr<CObSeqIDList> m_pDefaultList;
    std::unique_ptr<CObSeqIDList> m_pTypeList;
    int m_bSelectedListEnabled = 0;
    LONG m_nSysDatabase = 0;
    LONG m_nDataDatabase = 0;

private:
    // Tells whether the dialog still exists: a modeless dialog lives under the parent window.
    QPointer<QObject> m_dialogAlive;
};
