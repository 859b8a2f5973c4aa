#include "dbase/storecore/MruSave.h"

#include "dbase/storecore/VazApp.h"
#include "dbase/storecore/VazRecentFileList.h"

namespace {

// Only the database programs keep recent objects; any other application leaves them alone.
CVazApp* RunningDatabaseApp()
{
    return dynamic_cast<CVazApp*>(CVazBaseApp::GetVazApp());
}

} // namespace

CMruSave::CMruSave(const CObSeqID& id)
{
    if (CVazApp* app = RunningDatabaseApp())
        app->AddToRecentFileList(id);
}

CMruDisable::CMruDisable()
{
    if (CVazApp* app = RunningDatabaseApp()) {
        m_pList = &app->GetMRUList();
        m_pList->Disable();
    }
}

CMruDisable::~CMruDisable()
{
    Enable();
}

void CMruDisable::Enable()
{
    if (m_pList == nullptr)
        return;
    m_pList->Enable();
    m_pList = nullptr;
}
