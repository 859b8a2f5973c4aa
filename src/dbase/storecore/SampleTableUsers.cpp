#include "dbase/storecore/SampleTableUsers.h"

#include <memory>
#include <vector>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace storecore {

int AddSampleTablesOfSets(DbConnection& connection, int databaseId, SampleTableMethodSet& sets,
                          CDbObRelationshipList& list)
{
    sets.SetSelectSubsetColumn(SAMPLETABLEMETHODSET_nIdfObHeader);
    SampleTable tables(connection);
    tables.ClearFilter();
    tables.ExternalSubset(SAMPLETABLE_nIdfObHeader, &sets);
    std::vector<LONG> keys;
    for (DBERR read = tables.GetSubsetRows(); read == DBERR_SUCCESS; read = tables.GetNextRow())
        keys.push_back(tables.GetnIdfObHeader());
    CObSeqIDList users;
    ObHeader header(connection);
    for (LONG table : keys) {
        if (header.GetRow(table) != DBERR_SUCCESS)
            continue;
        std::unique_ptr<CObSeqID> user = CObSeqID::CreateNewID(header.GetnIdfCOM_Type());
        user->SetObName(header.GetstrObName());
        user->SetDatabaseID(databaseId);
        users.AddTail(user.release());
    }
    list.Add(users, EREL_DEPENDENT, TRUE);
    return users.GetCount();
}

int ListSampleTableUsers(int databaseId, const CObSeqID& id, LONG type,
                         const std::function<int(DbConnection& connection, LONG key)>& listUsers)
{
    DbConnection* connection = CStorekeeper().OpenDatabase(databaseId, 0);
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    const LONG key = CDbObjectMgr(connection).FindObject(id.GetObName().c_str(), type, nullptr);
    return key == 0 ? 0 : listUsers(*connection, key);
}

} // namespace storecore
