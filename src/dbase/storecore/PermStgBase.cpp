#include "dbase/storecore/PermStgBase.h"

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace storecore {

UINT PermStgBase::IsDirty()
{
    return IsBaseDirty() ? BaseDirtyBit : 0;
}

int PermStgBase::IsObjectLoaded()
{
    return IsBaseLoaded();
}

LONG PermStgBase::GetImpObjectType()
{
    return PersistentStorageKind;
}

LONG PermStgBase::ReadObjectIDList(CObSeqIDList& list, const char* projectName)
{
    CDbIdQuery query;
    if (const CObSeqID* own = GetBaseID())
        query.AddObjtype(own->GetObType());
    if (projectName != nullptr)
        query.AddProjectname(projectName);
    return ReadObjectIDList(list, query);
}

DbConnection* PermStgBase::InitDbConnection(DbConnection* connection)
{
    CObSeqID* own = GetBaseID();
    if (connection != nullptr) {
        const int databaseId = connection->DatabaseId();
        if (own != nullptr && databaseId >= 0 && databaseId != own->GetDatabaseID())
            own->SetDatabaseID(databaseId);
        return connection;
    }
    if (own == nullptr)
        return nullptr;
    return CStorekeeper().OpenDatabase(own->GetDatabaseID(), 0);
}

void ListInto(CObSeqIDList& list, CDbObjectMgr& catalogue, const CDbIdQuery& query,
              const std::function<std::unique_ptr<CObSeqID>(const CObSeqID&)>& make)
{
    CObSeqDbIDList found;
    catalogue.GetObjectIDList(found, query, 1);
    list.Destroy();
    for (const auto& id : found) {
        if (std::unique_ptr<CObSeqID> made = make(*id))
            list.AddTail(made.release());
    }
}

std::unique_ptr<CObSeqID> ParentOf(CDbObjectMgr& catalogue, const CObSeqID& id)
{
    CDbObRelationship parent(EREL_PARENT, CObSeqID());
    if (catalogue.FindObject(CObSeqDbID(id), &parent) == 0)
        return nullptr;
    return parent.GetTargetID()->CloneID();
}

} // namespace storecore
