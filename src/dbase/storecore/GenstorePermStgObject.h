#pragma once
// CGenstorePermStgObject: the database side of a storage object of a GA (laboratory) business
// object. It shares its operations with CPermStgObject (storecore::PermStgBase), so that code
// written against one reads the same against the other, but keeps no connection of its own:
// every catalogue question goes to the catalogue of the process's default system database
// (CDbObjectMgr made without a connection). GA objects have no object files.
#include <memory>

#include "dbase/storecore/PermStgBase.h"
#include "platform/base/WinTypes.h"

class CDbIdQuery;
class CObSeqID;
class CObSeqIDList;

class CGenstorePermStgObject : public storecore::PermStgBase {
public:
    // Whether the default database's catalogue finds the object (the own id for null).
    int IsObjectPresent(const CObSeqID* id) override;
    // From the default database; takes no lock.
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override;
    using PermStgBase::ReadObjectIDList;

    // Does nothing (the list stays as it is) and returns 0.
    static LONG ReadGenericObjectIDList(CObSeqIDList& list, CDbIdQuery& query);
    // The parent's id from the default database's catalogue, owned by the caller; null when the
    // object or its parent is not found.
    std::unique_ptr<CObSeqID> FindParent();
    static std::unique_ptr<CObSeqID> FindGenericParent(const CObSeqID& id);
};
