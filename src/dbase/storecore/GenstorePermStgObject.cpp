#include "dbase/storecore/GenstorePermStgObject.h"

#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

int CGenstorePermStgObject::IsObjectPresent(const CObSeqID* id)
{
    if (id == nullptr)
        id = GetBaseID();
    if (id == nullptr)
        return 0;
    return CDbObjectMgr().FindObject(CObSeqDbID(*id), nullptr) != 0 ? 1 : 0;
}

LONG CGenstorePermStgObject::ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query)
{
    const CObSeqID* own = GetBaseID();
    if (own == nullptr) {
        list.Destroy();
        return 0;
    }
    query.AddObjtype(own->GetObType());
    CDbObjectMgr catalogue;
    storecore::ListInto(list, catalogue, query, [this](const CObSeqID& found) { return CreateNewBaseID(&found); });
    return 0;
}

LONG CGenstorePermStgObject::ReadGenericObjectIDList(CObSeqIDList& list, CDbIdQuery& query)
{
    (void)list;
    (void)query;
    return 0;
}

std::unique_ptr<CObSeqID> CGenstorePermStgObject::FindParent()
{
    const CObSeqID* own = GetBaseID();
    return own != nullptr ? FindGenericParent(*own) : nullptr;
}

std::unique_ptr<CObSeqID> CGenstorePermStgObject::FindGenericParent(const CObSeqID& id)
{
    CDbObjectMgr catalogue;
    return storecore::ParentOf(catalogue, id);
}
