#pragma once
// The sample tables that use an object through their method sets, as the relationship handlers
// of run methods and analysis parameter sets list them.
#include "dbase/storecore/DbObRelationship.h"

class DbConnection;
class SampleTableMethodSet;

namespace storecore {

// Adds the sample tables that own one of the method sets the filter of `sets` selects (each
// table once, whatever number of its sets match) to the list as dependent objects of the
// database; the number added. The caller holds the database lock.
int AddSampleTablesOfSets(DbConnection& connection, int databaseId, SampleTableMethodSet& sets,
                          CDbObRelationshipList& list);

} // namespace storecore
