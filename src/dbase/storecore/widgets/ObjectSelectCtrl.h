#pragma once
// CObjectSelectCtrl: what the object selection controls (list box, list view, tree) share
// without being a window: which database and project they last read, the identifiers they show
// (the current list) and a saved copy of the full list while some of its objects are hidden
// because they already stand in a dialog's selected list. Each concrete control derives from one
// identifier control of the toolbelt and from this interface, and shows the current list.
//
// The controls point at the identifiers of the current list, so identifiers that leave it are
// kept alive until the control has been refilled (ShowCurrentList) and only then freed.
#include <memory>
#include <string>
#include <vector>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/tools/Dictionary.h"

// 1 for the object types that live in the data database and go with the data project (samples,
// sample data, sequence results, galvo scan data, fragment results, sample plate results), 0 for
// every other type (system database, system project). The same 1/0 picks a project index.
int GetObjectDatabaseSource(LONG objType);

class CObjectSelectCtrl {
public:
    CObjectSelectCtrl();
    // The tree control hands over the list it shows as the current list.
    explicit CObjectSelectCtrl(std::unique_ptr<CObSeqIDList> currentList);
    // Each control owns its lists and manager: copies are not offered.
    CObjectSelectCtrl(const CObjectSelectCtrl&) = delete;
    CObjectSelectCtrl& operator=(const CObjectSelectCtrl&) = delete;
    virtual ~CObjectSelectCtrl();

    // Shows a copy of the list with `defaultId` selected; the saved full list is dropped. 1.
    virtual int DisplayList(const CObSeqIDList* list, const CObSeqID* defaultId);
    // Reads the objects of the type in the project (null: the project of no name, any), hides
    // those named in `excluded` and shows the rest with `defaultId` selected. 1.
    virtual int DisplayList(LONG objType, const CProjectID* project, const CObSeqID* defaultId,
                            const CObSeqIDList* excluded);
    // Shows the current list again with the remembered default identifier. 1.
    virtual int RedisplayList();
    // Empties `list`, then copies of the selected identifiers; their number (0: none selected).
    virtual int GetSelectedList(CObSeqIDList& list);
    // List box and tree: the number of items they hold; list view: the selected rows.
    virtual int GetSelectedCount() const = 0;
    // The selected identifiers, owned by the control; their number.
    virtual int GetRawSelectedList(std::vector<CObSeqID*>& list) const = 0;
    // The list view sorts (property as in CDbBaseObjectMgr::SortList); the others ignore it.
    virtual void SortByProperty(LONG objType, PROPERTY property);
    // The list view selects the rows of that name; the others have no such selection (0).
    virtual int SetSelectText(const std::string& text, BOOL keepOthers);
    // Fills the current list with the objects of the type in the project from the data or the
    // system database (by the type's side) and remembers the project of that side. 1.
    virtual int ReadList(LONG objType, const CProjectID* project);
    // Empties `list` and appends a copy of every non-null identifier; their number.
    virtual int ConvertList(CObSeqIDList& list, const std::vector<CObSeqID*>& pointers);

    // Keeps in `list` only the objects whose names the control offers (the full list, saved or
    // restored first) and frees the others; the number kept. 0 for a null or empty list, which
    // also brings hidden objects back.
    int CheckNames(CObSeqIDList* list);
    // Hides the objects named (case counting) in `list`, after bringing back those hidden
    // before; a null or empty list only brings them back. Does not redisplay.
    void RemoveExcludedItems(const CObSeqIDList* list);
    // Puts a copy of each identifier of `list` at its sorted place in the current list unless an
    // equal one is there, and empties `list`. Does not redisplay.
    void MoveSelectedListToMainList(CObSeqIDList& list);
    // Drops the saved full list.
    void ResetOriginalList();
    CObSeqIDList* GetCurrentList() { return m_pCurrentList.get(); }
    const CObSeqIDList* GetCurrentList() const { return m_pCurrentList.get(); }
    // 1 while the full list is saved aside.
    int IsOriginalSaved() const { return m_bOriginalSaved; }

    void SetSysDatabase(LONG databaseId) { m_nSysDatabase = databaseId; }
    void SetDataDatabase(LONG databaseId) { m_nDataDatabase = databaseId; }
    LONG GetSysDatabase() const { return m_nSysDatabase; }
    LONG GetDataDatabase() const { return m_nDataDatabase; }
    // The project of the last read of that side (1 data, 0 system); null before one.
    const CProjectID* GetReadProject(int source) const;

protected:
    // Fills the window from the current list with `defaultId` selected. 1.
    virtual int ShowCurrentList(const CObSeqID* defaultId) = 0;
    // Makes `list` current; the old identifiers stay alive until the window is refilled.
    void ReplaceCurrentList(std::unique_ptr<CObSeqIDList> list);
    // Takes an identifier out of the control's keeping; freed once the window is refilled.
    void Retire(CObSeqID* id);
    // Shows the current list and frees what left it meanwhile.
    int Show(const CObSeqID* defaultId);
    void RememberDefault(const CObSeqID* defaultId);
    CObSeqIDList* GetOriginalList() { return m_pOriginalList.get(); }
    void SetOriginalList(std::unique_ptr<CObSeqIDList> list) { m_pOriginalList = std::move(list); }

private:
    // Saves the current list aside, or puts the saved list back, ahead of hiding objects.
    void SaveOrRestoreOriginal();
    void RestoreOriginal();

    LONG m_nSysDatabase = 0;
    LONG m_nDataDatabase = 0;
    std::unique_ptr<CDbBaseObjectMgr> m_pObjectMgr;
    std::unique_ptr<CProjectID> m_pSysProject;
    std::unique_ptr<CProjectID> m_pDataProject;
    std::unique_ptr<CObSeqIDList> m_pOriginalList;
    std::unique_ptr<CObSeqIDList> m_pCurrentList;
    std::unique_ptr<YxDictionary> m_pPropertyDict;
    int m_bOriginalSaved = 0;
    std::unique_ptr<CObSeqID> m_pDefaultID;
    std::vector<std::unique_ptr<CObSeqIDList>> m_retiredLists;
    std::vector<std::unique_ptr<CObSeqID>> m_retiredIds;
};
