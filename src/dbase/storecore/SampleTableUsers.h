#pragma once
// The sample tables that use an object through their method sets, as the relationship handlers
// of run methods and analysis parameter sets list them.
#include <functional>

#include "dbase/storecore/DbObRelationship.h"
#include "platform/base/WinTypes.h"

class CObSeqID;
class DbConnection;
class SampleTableMethodSet;

namespace storecore {

// Adds the sample tables that own one of the method sets the filter of `sets` selects (each
// table once, whatever number of its sets match) to the list as dependent objects of the
// database; the number added. The caller holds the database lock.
int AddSampleTablesOfSets(DbConnection& connection, int databaseId, SampleTableMethodSet& sets,
                          CDbObRelationshipList& list);

// Opens database `databaseId`, takes its lock, finds the object named by `id` with type `type`
// and answers what `listUsers` answers for the connection and the object's key; 0 when the
// database cannot be opened or holds no such object. The handler's entry catches what is thrown.
int ListSampleTableUsers(int databaseId, const CObSeqID& id, LONG type,
                         const std::function<int(DbConnection& connection, LONG key)>& listUsers);

} // namespace storecore
