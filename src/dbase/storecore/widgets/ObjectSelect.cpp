#include "dbase/storecore/widgets/ObjectSelect.h"

#include "dbase/storecore/DatabaseRegistry.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/widgets/ObjectSelectCtrl.h"
#include "dbase/storecore/widgets/ObjectSelectDlg.h"

CObjectSelect::CObjectSelect(QWidget* parent, QWidget* owner)
    : m_pSysProject(std::make_unique<CProjectID>()),
      m_pDataProject(std::make_unique<CProjectID>()),
      m_pOwner(owner),
      m_pParent(parent),
      m_pDefaultList(std::make_unique<CObSeqIDList>()),
      m_pTypeList(std::make_unique<CObSeqIDList>())
{
    CDbObjectMgr().GetListOfAllObjectTypes(*m_pTypeList, 0);
    if (!m_pTypeList->IsEmpty())
        m_nCurrentType = m_pTypeList->GetHead()->GetObToken();
}

CObjectSelect::~CObjectSelect()
{
    DeleteDialog();
}

void CObjectSelect::EnableSpecialOpen()
{
    m_bSpecialOpen = 1;
}

void CObjectSelect::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : DefaultTitle;
}

void CObjectSelect::GetProjectName(CProjectID& project, int index)
{
    const std::unique_ptr<CProjectID>& slot = index == 1 ? m_pDataProject : m_pSysProject;
    if (slot)
        project = *slot;
    else
        project.SetObName("");
}

void CObjectSelect::SetObjectTypeList(LONG defaultType, const LONG* types, int count)
{
    m_pTypeList->Destroy();
    if (types == nullptr || count <= 0) {
        m_nCurrentType = -1;
        CDbObjectMgr().GetListOfAllObjectTypes(*m_pTypeList, 0);
        return;
    }
    m_nCurrentType = defaultType;
    const CDbObjectMgr catalogue;
    for (int index = 0; index < count; ++index) {
        auto id = std::make_unique<CObSeqID>();
        catalogue.GetObjTypeID(types[index], *id, 0);
        m_pTypeList->AddTail(id.release());
    }
}

void CObjectSelect::SetDefaultID(const CObSeqID& id)
{
    m_pDefaultList->Destroy();
    m_pDefaultList->AddTail(id.CloneID().release());
}

void CObjectSelect::SetDefaultList(const CObSeqIDList& list)
{
    *m_pDefaultList = list;
}

int CObjectSelect::SelectOneObjectModal(LONG type, CObSeqID& id, const CProjectID* project)
{
    const int result = SelectModal(FALSE, type, project);
    if (result == 1 && m_pSelectedID)
        CopyID(id, *m_pSelectedID);
    return result;
}

int CObjectSelect::SelectObjectListModal(LONG type, CObSeqIDList& list, const CProjectID* project)
{
    list.Destroy();
    const int result = SelectModal(TRUE, type, project);
    if (result == 1 && m_pSelectedList)
        AppendCopies(list, *m_pSelectedList);
    return result;
}

BOOL CObjectSelect::SelectOneObject(LONG type, UINT notifyId, BOOL disableOwner, const CProjectID* project)
{
    return SelectModeless(FALSE, type, notifyId, disableOwner, project);
}

BOOL CObjectSelect::SelectObjectList(LONG type, UINT notifyId, BOOL disableOwner, const CProjectID* project)
{
    return SelectModeless(TRUE, type, notifyId, disableOwner, project);
}

void CObjectSelect::EnableSelectedList(BOOL enable)
{
    m_bSelectedListEnabled = enable ? 1 : 0;
    if (m_pDialog)
        m_pDialog->EnableSelectedList(enable);
}

void CObjectSelect::SetSelectedList(const CObSeqIDList& list)
{
    m_bSelectedListEnabled = 1;
    if (!m_pSelectedList)
        m_pSelectedList = CreateNewIDList();
    if (&list != m_pSelectedList.get())
        *m_pSelectedList = list;
    if (m_pDialog)
        m_pDialog->SetSelectedList(m_pSelectedList.get());
}

void CObjectSelect::SetSysDatabase(LONG databaseId)
{
    m_nSysDatabase = databaseId;
    if (m_pDialog)
        m_pDialog->SetSysDatabase(databaseId);
}

void CObjectSelect::SetDataDatabase(LONG databaseId)
{
    m_nDataDatabase = databaseId;
    if (m_pDialog)
        m_pDialog->SetDataDatabase(databaseId);
}

void CObjectSelect::SetSystemDataProjectID(const CProjectID& project, int index)
{
    std::unique_ptr<CProjectID>& slot = index == 1 ? m_pDataProject : m_pSysProject;
    if (!slot)
        slot = std::make_unique<CProjectID>();
    *slot = project;
}

void CObjectSelect::AppendCopies(CObSeqIDList& target, const CObSeqIDList& source)
{
    for (POSITION position = source.GetHeadPosition(); position != nullptr;) {
        if (const CObSeqID* id = source.GetNext(position); id != nullptr)
            target.AddTail(id->CloneID().release());
    }
}

int CObjectSelect::GetDatabaseSource(LONG type)
{
    return GetObjectDatabaseSource(type);
}

CProjectID& CObjectSelect::ProjectSlot(LONG type)
{
    std::unique_ptr<CProjectID>& slot = GetDatabaseSource(type == -1 ? m_nCurrentType : type) == 1 ? m_pDataProject
                                                                                                  : m_pSysProject;
    if (!slot)
        slot = std::make_unique<CProjectID>();
    return *slot;
}

void CObjectSelect::PassType(LONG type, const CProjectID& project)
{
    if (type == -1) {
        if (m_nCurrentType == -1 && !m_pTypeList->IsEmpty())
            m_nCurrentType = m_pTypeList->GetHead()->GetObToken();
        m_pDialog->SetSelectionData(m_nCurrentType, m_pTypeList.get(), &project);
    } else {
        m_nCurrentType = type;
        m_pDialog->SetSelectionData(type, &project);
    }
}

void CObjectSelect::DeleteDialog()
{
    if (m_pDialog && m_dialogAlive.isNull())
        (void)m_pDialog.release(); // a window that owned it has freed it
    m_pDialog.reset();
}

int CObjectSelect::SelectModal(BOOL multiple, LONG type, const CProjectID* project)
{
    CProjectID& slot = ProjectSlot(type);
    if (project != nullptr)
        slot = *project;
    const CProjectID starting = slot;

    DeleteDialog();
    m_pDialog = std::make_unique<CObjectSelectDlg>(m_strTitle.c_str(), multiple, m_pParent, m_bSpecialOpen);
    m_dialogAlive = m_pDialog.get();

    // A modal selection always works on the process's default main databases.
    CStorekeeper keeper;
    m_nSysDatabase = keeper.GetDefaultDatabaseID(MainDatabaseType, 0);
    m_nDataDatabase = keeper.GetDefaultDatabaseID(MainDatabaseType, 1);
    m_pDialog->SetSysDatabase(m_nSysDatabase);
    m_pDialog->SetDataDatabase(m_nDataDatabase);

    m_pDialog->SetSystemDataProject(m_pSysProject.get(), 0);
    m_pDialog->SetSystemDataProject(m_pDataProject.get(), 1);
    if (m_bSelectedListEnabled && m_pSelectedList)
        m_pDialog->SetSelectedList(m_pSelectedList.get());
    PassType(type, starting);
    m_pDialog->SetDefaultList(m_pDefaultList.get());

    const int result = m_pDialog->DoModal();
    GetObjectSelection();
    if (m_bSpecialOpen && m_pDialog->IsCreateNew()) {
        if (multiple)
            m_pSelectedList->Destroy();
        else
            m_pSelectedID.reset();
    }
    DeleteDialog();
    return result;
}

BOOL CObjectSelect::SelectModeless(BOOL multiple, LONG type, UINT notifyId, BOOL disableOwner,
                                   const CProjectID* project)
{
    CProjectID& slot = ProjectSlot(type);
    if (project != nullptr)
        slot = *project;

    DeleteDialog();
    m_pDialog = std::make_unique<CObjectSelectDlg>(m_bSpecialOpen);
    m_dialogAlive = m_pDialog.get();
    m_pDialog->SetSysDatabase(m_nSysDatabase);
    m_pDialog->SetDataDatabase(m_nDataDatabase);
    if (m_bSelectedListEnabled && m_pSelectedList)
        m_pDialog->SetSelectedList(m_pSelectedList.get());
    PassType(type, slot);
    m_pDialog->SetDefaultList(m_pDefaultList.get());

    const BOOL created = m_pDialog->Create(m_strTitle.c_str(), m_pParent, m_pOwner, multiple, disableOwner, notifyId);
    m_pDialog->SetSysDatabase(m_nSysDatabase);
    m_pDialog->SetDataDatabase(m_nDataDatabase);
    return created;
}

void CObjectSelect::GetObjectSelection()
{
    if (!m_pDialog || m_dialogAlive.isNull())
        return;
    if (!m_pDataProject)
        m_pDataProject = std::make_unique<CProjectID>();
    if (!m_pSysProject)
        m_pSysProject = std::make_unique<CProjectID>();
    m_pDialog->GetProjectID(*m_pDataProject, 1);
    m_pDialog->GetProjectID(*m_pSysProject, 0);
    if (!m_pSelectedList)
        m_pSelectedList = CreateNewIDList();
    m_pSelectedList->Destroy();
    m_nLastResult = m_pDialog->m_nCloseResult;
    if (m_nLastResult == 1 && m_pDialog->GetSelectedCount() > 0)
        AppendCopies(*m_pSelectedList, m_pDialog->GetResultList());
    if (!m_pSelectedList->IsEmpty())
        m_pSelectedID = m_pSelectedList->GetHead()->CloneID();
}
