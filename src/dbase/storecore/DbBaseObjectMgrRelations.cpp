// The facade's routing of the relationship lists, kept apart because the main catalogue's
// relationship lists reach the relationship handlers, which themselves use the facade.
#include "dbase/storecore/DbBaseObjectMgr.h"

int CDbBaseObjectMgr::GetDependentList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink)
{
    if (id.GetDatabaseID() % 1000 == GenstoreType)
        return 0;
    return CDbObjectMgr(GetMDBConnection()).GetDependentList(list, id, canUnlink);
}

int CDbBaseObjectMgr::GetReferencedList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink)
{
    if (id.GetDatabaseID() % 1000 == GenstoreType)
        return 0;
    return CDbObjectMgr(GetMDBConnection()).GetReferencedList(list, id, canUnlink);
}
