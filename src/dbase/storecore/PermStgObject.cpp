#include "dbase/storecore/PermStgObject.h"

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

std::atomic<int> CPermStgObject::s_bCopyUseExport{0};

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
