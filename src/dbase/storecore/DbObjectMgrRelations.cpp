// The objects related to an object, as its type's relationship handler finds them.
#include "dbase/storecore/DbObjectMgr.h"

#include <exception>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelHandler.h"
#include "inc/ErrorReport.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

int CDbObjectMgr::GetObjectRelationshipList(CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type)
{
    return GetObjectRelationshipList(list, id, &type, 1);
}

int CDbObjectMgr::GetObjectRelationshipList(CDbObRelationshipList& list, const CObSeqID& id, const EREL_TYPE* types,
                                            int count)
{
    CDbObRelHandler* handler = CDbObRelHandler::GetHandler(id.GetObType());
    if (handler == nullptr || types == nullptr)
        return 0;
    CDbLock lock(OpenConnection());
    int related = 0;
    try {
        for (int index = 0; index < count; ++index)
            related += handler->GetRelatedObjects(id.GetDatabaseID(), list, id, types[index]);
    } catch (const std::exception& error) {
        YxErr << "Error in GetObjectRelationshipList() -- " << error << YxeReport;
        return 0;
    }
    return related;
}

int CDbObjectMgr::GetRelatedTargets(CObSeqIDList& list, const CObSeqID& id, EREL_TYPE type, int& canUnlink)
{
    CDbObRelationshipList related;
    GetObjectRelationshipList(related, id, type);
    canUnlink = 0;
    for (int index = 0; index < related.GetSize(); ++index) {
        const CDbObRelationship* relationship = related.GetAt(index);
        list.AddTail(relationship->GetTargetID()->CloneID().release());
        if (relationship->GetCanUnlink() != 0)
            canUnlink = 1;
    }
    return related.GetSize();
}

int CDbObjectMgr::GetDependentList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink)
{
    return GetRelatedTargets(list, id, EREL_DEPENDENT, canUnlink);
}

int CDbObjectMgr::GetReferencedList(CObSeqIDList& list, const CObSeqID& id, int& canUnlink)
{
    return GetRelatedTargets(list, id, EREL_REFERENCED, canUnlink);
}
