#include "dbase/storecore/widgets/ProjectNameComboBox.h"

CProjectNameComboBox::CProjectNameComboBox(QWidget* parent)
    : CObSeqIDComboBox(false, parent), m_pObjectMgr(std::make_unique<CDbBaseObjectMgr>())
{
}

CProjectNameComboBox::~CProjectNameComboBox() = default;

void CProjectNameComboBox::DisplayList(const CProjectID* project, BOOL withNone, LONG databaseId)
{
    if (!m_pProjectList)
        m_pProjectList = std::make_unique<CObSeqIDList>();
    m_pProjectList->Destroy();
    m_pObjectMgr->SetDatabase(databaseId, nullptr);
    m_pObjectMgr->GetProjectNameList(*m_pProjectList);
    const CProjectID none;
    CObSeqIDComboBox::DisplayList(project != nullptr ? *project : none, m_pProjectList.get(), withNone);
}

int CProjectNameComboBox::GetSelectedID(CProjectID& project) const
{
    return CObSeqIDComboBox::GetSelectedID(project);
}

int CProjectNameComboBox::GetProjectList(CObSeqIDList& list) const
{
    if (!m_pProjectList)
        return 0;
    list = *m_pProjectList;
    return 1;
}
