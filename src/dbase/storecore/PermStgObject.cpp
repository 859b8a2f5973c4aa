#include "dbase/storecore/PermStgObject.h"

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

std::atomic<int> CPermStgObject::s_bCopyUseExport{0};

UINT CPermStgObject::IsDirty()
{
    return IsBaseDirty() ? BaseDirtyBit : 0;
}

int CPermStgObject::IsObjectLoaded()
{
    return IsBaseLoaded();
}

LONG CPermStgObject::GetImpObjectType()
{
    return PersistentStorageKind;
}

DbConnection* CPermStgObject::InitDbConnection(DbConnection* connection)
{
    return storecore::AdoptConnection(GetBaseID(), connection);
}

DbConnection* CPermStgObject::BindConnection()
{
    if (m_pDbConnection == nullptr)
        m_pDbConnection = InitDbConnection(nullptr);
    return m_pDbConnection;
}

int CPermStgObject::IsObjectPresent(const CObSeqID* id)
{
    if (id == nullptr)
        id = GetBaseID();
    if (id == nullptr)
        return 0;
    if (m_pDbConnection == nullptr)
        m_pDbConnection = CStorekeeper().OpenDatabase(id->GetDatabaseID(), 0);
    if (m_pDbConnection == nullptr)
        return 0;
    return CDbObjectMgr(m_pDbConnection).FindObject(CObSeqDbID(*id), nullptr) != 0 ? 1 : 0;
}

LONG CPermStgObject::ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query)
{
    const CObSeqID* own = GetBaseID();
    DbConnection* connection = BindConnection();
    if (own == nullptr || connection == nullptr) {
        list.Destroy();
        return 0;
    }
    query.AddObjtype(own->GetObType());
    CDbLock lock(connection);
    CDbObjectMgr catalogue(connection);
    storecore::ListInto(list, catalogue, query, [this](const CObSeqID& found) { return CreateNewBaseID(&found); });
    return 0;
}

LONG CPermStgObject::ReadObjectIDList(CObSeqIDList& list, const char* projectName)
{
    CDbIdQuery query;
    if (const CObSeqID* own = GetBaseID())
        query.AddObjtype(own->GetObType());
    if (projectName != nullptr)
        query.AddProjectname(projectName);
    return ReadObjectIDList(list, query);
}

LONG CPermStgObject::ReadGenericObjectIDList(CObSeqIDList& list, CDbIdQuery& query)
{
    DbConnection* connection = CStorekeeper().OpenDefaultDatabase(-1, 1);
    if (connection == nullptr) {
        list.Destroy();
        return 0;
    }
    CDbLock lock(connection);
    CDbObjectMgr catalogue(connection);
    storecore::ListInto(list, catalogue, query, [](const CObSeqID& found) { return CObSeqID::CreateNewID(&found); });
    return 0;
}

std::unique_ptr<CObSeqID> CPermStgObject::FindParent()
{
    const CObSeqID* own = GetBaseID();
    DbConnection* connection = BindConnection();
    if (own == nullptr || connection == nullptr)
        return nullptr;
    CDbObjectMgr catalogue(connection);
    return storecore::ParentOf(catalogue, *own);
}

std::unique_ptr<CObSeqID> CPermStgObject::FindGenericParent(const CObSeqID& id)
{
    DbConnection* connection = CStorekeeper().OpenDatabase(id.GetDatabaseID(), 0);
    if (connection == nullptr)
        return nullptr;
    CDbObjectMgr catalogue(connection);
    return storecore::ParentOf(catalogue, id);
}

namespace storecore {

DbConnection* AdoptConnection(CObSeqID* ownId, DbConnection* connection)
{
    if (connection != nullptr) {
        const int databaseId = connection->DatabaseId();
        if (ownId != nullptr && databaseId >= 0 && databaseId != ownId->GetDatabaseID())
            ownId->SetDatabaseID(databaseId);
        return connection;
    }
    if (ownId == nullptr)
        return nullptr;
    return CStorekeeper().OpenDatabase(ownId->GetDatabaseID(), 0);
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

LONG SaveAsOneTransaction(DbConnection& connection, const std::function<LONG(DbConnection&)>& writes)
{
    CDbLock lock(&connection);
    SaveTransaction transaction(connection.ConnectionHandle());
    const LONG result = writes(connection);
    if (result == 0)
        return 0; // the scope rolls the writes back
    return transaction.Commit() ? result : 0;
}

} // namespace storecore
