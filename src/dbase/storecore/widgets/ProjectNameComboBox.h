#pragma once
// CProjectNameComboBox: the drop-down list of the projects of one database, optionally after the
// entry for no project. A change of selection reaches the parent as a command notification with
// code 6 (CObSeqIDComboBox).
#include <memory>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"

class CProjectNameComboBox : public CObSeqIDComboBox {
    Q_OBJECT
public:
    explicit CProjectNameComboBox(QWidget* parent = nullptr);
    ~CProjectNameComboBox() override;

    // Lists every project of the database (its manager moves to that database) and selects the
    // project (null: the first entry); `withNone` adds the entry for no project.
    void DisplayList(const CProjectID* project, BOOL withNone, LONG databaseId);
    // The selected project into `project` (empty name for none); the selected index, -1 for
    // nothing.
    int GetSelectedID(CProjectID& project) const;
    // Copies the project list into `list`: 1, or 0 when the box has no list yet.
    int GetProjectList(CObSeqIDList& list) const;

    // Kept for callers; the list is read from the database given to DisplayList.
    void SetSysDatabase(LONG databaseId) { m_nSysDatabase = databaseId; }
    void SetDataDatabase(LONG databaseId) { m_nDataDatabase = databaseId; }
    LONG GetSysDatabase() const { return m_nSysDatabase; }
    LONG GetDataDatabase() const { return m_nDataDatabase; }

private:
    std::unique_ptr<CObSeqIDList> m_pProjectList;
    std::unique_ptr<CDbBaseObjectMgr> m_pObjectMgr;
    LONG m_nSysDatabase = 0;
    LONG m_nDataDatabase = 0;
};
