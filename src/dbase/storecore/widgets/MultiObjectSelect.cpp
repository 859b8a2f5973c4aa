#include "dbase/storecore/widgets/MultiObjectSelect.h"

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/widgets/GAResultOpenDlg.h"

CMultiObjectSelect::CMultiObjectSelect(QWidget* parent, QWidget* owner) : CObjectSelect(parent, owner)
{
    m_pSelectedList = CreateNewIDList();
}

CMultiObjectSelect::~CMultiObjectSelect() = default;

void CMultiObjectSelect::CopyID(CObSeqID& target, const CObSeqID& source)
{
    target = source;
}

std::unique_ptr<CObSeqIDList> CMultiObjectSelect::CreateNewIDList()
{
    return std::make_unique<CObSeqIDList>();
}

void CMultiObjectSelect::SetObjectTypeList(LONG defaultType, const LONG* types, int count)
{
    CObjectSelect::SetObjectTypeList(defaultType, types, count);
}

int CMultiObjectSelect::SelectFromGenstore(BOOL multiple)
{
    CGAResultOpenDlg dialog;
    const int result = dialog.DoModal();
    m_nLastResult = result;
    const CObSeqIDList& chosen = dialog.GetSelection();
    if (result == 1 && !chosen.IsEmpty()) {
        if (multiple) {
            m_pSelectedList->Destroy();
            AppendCopies(*m_pSelectedList, chosen);
        } else {
            m_pSelectedID = chosen.GetHead()->CloneID();
        }
    }
    return result;
}

int CMultiObjectSelect::SelectOneObjectModal(std::unique_ptr<CObSeqID>& id, const CProjectID* project)
{
    const int result = m_nSysDatabase % 1000 == CDbBaseObjectMgr::GenstoreType ? SelectFromGenstore(FALSE)
                                                                               : SelectModal(FALSE, -1, project);
    id = result == 1 && m_pSelectedID ? m_pSelectedID->CloneID() : nullptr;
    return result;
}

int CMultiObjectSelect::SelectObjectListModal(CObSeqIDList& list, const CProjectID* project)
{
    list.Destroy();
    const int result = m_nSysDatabase % 1000 == CDbBaseObjectMgr::GenstoreType ? SelectFromGenstore(TRUE)
                                                                               : SelectModal(TRUE, -1, project);
    if (result == 1)
        AppendCopies(list, *m_pSelectedList);
    return result;
}

BOOL CMultiObjectSelect::SelectOneObject(UINT notifyId, BOOL disableOwner, const CProjectID* project)
{
    return SelectModeless(FALSE, -1, notifyId, disableOwner, project);
}

BOOL CMultiObjectSelect::SelectObjectList(UINT notifyId, BOOL disableOwner, const CProjectID* project)
{
    return SelectModeless(TRUE, -1, notifyId, disableOwner, project);
}

int CMultiObjectSelect::GetSelectedObject(std::unique_ptr<CObSeqID>& id)
{
    GetObjectSelection();
    id.reset();
    if (!m_pSelectedList || m_pSelectedList->IsEmpty() || !m_pSelectedID)
        return -1;
    id = m_pSelectedID->CloneID();
    return m_nLastResult;
}

int CMultiObjectSelect::GetSelectedObjectList(CObSeqIDList& list)
{
    if (!m_pSelectedList)
        return -1;
    GetObjectSelection();
    list.Destroy();
    AppendCopies(list, *m_pSelectedList);
    return m_nLastResult;
}
