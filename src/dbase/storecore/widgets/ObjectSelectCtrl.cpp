#include "dbase/storecore/widgets/ObjectSelectCtrl.h"

#include "dbase/storecore/ObjectTypeCodes.h"

namespace {

std::unique_ptr<CObSeqIDList> CopyOf(const CObSeqIDList* list)
{
    return list != nullptr ? std::make_unique<CObSeqIDList>(*list) : std::make_unique<CObSeqIDList>();
}

} // namespace

int GetObjectDatabaseSource(LONG objType)
{
    switch (objType) {
    case OBTYPE_SAMPLE:
    case OBTYPE_SAMPLE_DATA:
    case OBTYPE_SEQUENCE_RESULT:
    case OBTYPE_GALVO_SCAN_DATA:
    case OBTYPE_FRAGMENT_RESULT:
    case OBTYPE_SAMPLE_TABLE_RESULT:
        return 1;
    default:
        return 0;
    }
}

CObjectSelectCtrl::CObjectSelectCtrl() : CObjectSelectCtrl(std::make_unique<CObSeqIDList>()) {}

CObjectSelectCtrl::CObjectSelectCtrl(std::unique_ptr<CObSeqIDList> currentList)
    : m_pObjectMgr(std::make_unique<CDbBaseObjectMgr>()),
      m_pOriginalList(std::make_unique<CObSeqIDList>()),
      m_pCurrentList(currentList ? std::move(currentList) : std::make_unique<CObSeqIDList>()),
      m_pPropertyDict(std::make_unique<YxDictionary>())
{
}

CObjectSelectCtrl::~CObjectSelectCtrl() = default;

int CObjectSelectCtrl::DisplayList(const CObSeqIDList* list, const CObSeqID* defaultId)
{
    if (m_pOriginalList)
        m_pOriginalList->Destroy();
    m_bOriginalSaved = 0;
    ReplaceCurrentList(CopyOf(list));
    return Show(defaultId);
}

int CObjectSelectCtrl::DisplayList(LONG objType, const CProjectID* project, const CObSeqID* defaultId,
                                   const CObSeqIDList* excluded)
{
    ReadList(objType, project);
    RemoveExcludedItems(excluded);
    return Show(defaultId);
}

int CObjectSelectCtrl::RedisplayList()
{
    return Show(m_pDefaultID.get());
}

int CObjectSelectCtrl::GetSelectedList(CObSeqIDList& list)
{
    list.Destroy();
    std::vector<CObSeqID*> selected;
    if (GetRawSelectedList(selected) == 0)
        return 0;
    return ConvertList(list, selected);
}

void CObjectSelectCtrl::SortByProperty(LONG, PROPERTY) {}

int CObjectSelectCtrl::SetSelectText(const std::string&, BOOL)
{
    return 0;
}

int CObjectSelectCtrl::ReadList(LONG objType, const CProjectID* project)
{
    m_bOriginalSaved = 0;
    m_pPropertyDict->RemoveAll();
    std::unique_ptr<CProjectID>& slot = GetObjectDatabaseSource(objType) == 1 ? m_pDataProject : m_pSysProject;
    m_pObjectMgr->SetDatabase(GetObjectDatabaseSource(objType) == 1 ? m_nDataDatabase : m_nSysDatabase, nullptr);
    slot = std::make_unique<CProjectID>(project != nullptr ? project->GetObName().c_str() : "");

    auto list = std::make_unique<CObSeqIDList>();
    m_pObjectMgr->GetSelectionList(objType, *list, slot.get());
    ReplaceCurrentList(std::move(list));
    m_pOriginalList = std::make_unique<CObSeqIDList>();
    return 1;
}

int CObjectSelectCtrl::ConvertList(CObSeqIDList& list, const std::vector<CObSeqID*>& pointers)
{
    list.Destroy();
    for (const CObSeqID* id : pointers) {
        if (id != nullptr)
            list.AddTail(id->CloneID().release());
    }
    return list.GetCount();
}

int CObjectSelectCtrl::CheckNames(CObSeqIDList* list)
{
    if (!m_pOriginalList || !m_pCurrentList)
        return 0;
    if (list == nullptr || list->IsEmpty()) {
        if (m_bOriginalSaved)
            RestoreOriginal();
        return 0;
    }
    SaveOrRestoreOriginal();
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        const POSITION at = position;
        CObSeqID* id = list->GetNext(position);
        if (id == nullptr || m_pCurrentList->FindName(id->GetObName()) == nullptr) {
            list->RemoveAt(at);
            delete id;
        }
    }
    return list->GetCount();
}

void CObjectSelectCtrl::RemoveExcludedItems(const CObSeqIDList* list)
{
    if (!m_pOriginalList || !m_pCurrentList)
        return;
    if (list == nullptr || list->IsEmpty()) {
        if (m_bOriginalSaved)
            RestoreOriginal();
        return;
    }
    SaveOrRestoreOriginal();
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list->GetNext(position);
        if (id == nullptr)
            continue;
        if (const POSITION found = m_pCurrentList->FindName(id->GetObName()); found != nullptr) {
            CObSeqID* hidden = m_pCurrentList->GetAt(found);
            m_pCurrentList->RemoveAt(found);
            Retire(hidden);
        }
    }
}

void CObjectSelectCtrl::MoveSelectedListToMainList(CObSeqIDList& list)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        if (id != nullptr && m_pCurrentList->FindMatch(*id) == nullptr)
            m_pCurrentList->Insert(*id);
    }
    list.Destroy();
}

void CObjectSelectCtrl::ResetOriginalList()
{
    if (m_pOriginalList)
        m_pOriginalList->Destroy();
    m_bOriginalSaved = 0;
}

const CProjectID* CObjectSelectCtrl::GetReadProject(int source) const
{
    return source == 1 ? m_pDataProject.get() : m_pSysProject.get();
}

void CObjectSelectCtrl::ReplaceCurrentList(std::unique_ptr<CObSeqIDList> list)
{
    if (m_pCurrentList)
        m_retiredLists.push_back(std::move(m_pCurrentList));
    m_pCurrentList = std::move(list);
}

void CObjectSelectCtrl::Retire(CObSeqID* id)
{
    m_retiredIds.emplace_back(id);
}

int CObjectSelectCtrl::Show(const CObSeqID* defaultId)
{
    RememberDefault(defaultId);
    ShowCurrentList(m_pDefaultID.get());
    m_retiredIds.clear();
    m_retiredLists.clear();
    return 1;
}

void CObjectSelectCtrl::RememberDefault(const CObSeqID* defaultId)
{
    if (defaultId == m_pDefaultID.get())
        return;
    m_pDefaultID = defaultId != nullptr ? defaultId->CloneID() : nullptr;
}

void CObjectSelectCtrl::SaveOrRestoreOriginal()
{
    if (m_bOriginalSaved) {
        RestoreOriginal();
    } else {
        *m_pOriginalList = *m_pCurrentList;
        m_bOriginalSaved = 1;
    }
}

void CObjectSelectCtrl::RestoreOriginal()
{
    ReplaceCurrentList(std::make_unique<CObSeqIDList>(*m_pOriginalList));
}
