#pragma once
// CPermStgObject: the database side of a storage object of the main database, the abstract base
// that every storage class of an object kept there shares (through CBasePermStgObject). It binds
// the object to a database connection on first need, and lists, finds and tells apart the stored
// objects of the object's own type through the object catalogue (CDbObjectMgr). What it shares
// with the GA storage object lives in storecore::PermStgBase (PermStgBase.h).
//
// The concrete storage classes load and save their objects; a save that writes several rows (the
// header, relationships, table rows and blobs of one object) runs them through
// storecore::SaveAsOneTransaction below, so that the database holds either the whole object or
// none of it, also when the saving process dies in the middle.
#include <atomic>
#include <functional>
#include <memory>

#include "dbase/storecore/PermStgBase.h"
#include "platform/base/WinTypes.h"

class CDbIdQuery;
class CObSeqID;
class CObSeqIDList;
class DbConnection;

class CPermStgObject : public storecore::PermStgBase {
public:
    // Set to 1 by callers for the duration of a copy made by exporting an object to an object
    // file and importing it again; storage classes read it.
    static std::atomic<int> s_bCopyUseExport;

    CPermStgObject() = default;
    // Copies share the connection.
    CPermStgObject(const CPermStgObject&) = default;
    CPermStgObject& operator=(const CPermStgObject&) = default;

    // Whether the catalogue of the id's database finds the object (the object's own id for
    // null). Without a connection yet, the id's database is opened and its connection kept.
    int IsObjectPresent(const CObSeqID* id) override;
    // From the own id's database; binds the connection on first need.
    LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) override;
    using PermStgBase::ReadObjectIDList;

    DbConnection* GetDbConnection() const { return m_pDbConnection; }

    // Replaces the list's content by what the query finds in the process's default data
    // database, each id in the class its type calls for. 0.
    static LONG ReadGenericObjectIDList(CObSeqIDList& list, CDbIdQuery& query);
    // The id of the object's parent (the target of its parent relationship), owned by the
    // caller; null when the object or its parent is not found. Binds the connection on first
    // need.
    std::unique_ptr<CObSeqID> FindParent();
    // The same for any id, in the database the id names.
    static std::unique_ptr<CObSeqID> FindGenericParent(const CObSeqID& id);

protected:
    // The connection in use; not owned (connections belong to the registry).
    DbConnection* m_pDbConnection = nullptr;

private:
    // Keeps the connection of the own id's database when none is bound yet; the result.
    DbConnection* BindConnection();
};

namespace storecore {

// Runs the writes of one object's save on the connection as one transaction, under the
// connection lock: they are kept together when `writes` returns non-zero and the commit
// succeeds; otherwise, and when `writes` throws (the exception goes on), none of them is kept.
// Returns what `writes` returned, or 0 when the commit failed. A save run inside another save's
// transaction joins it and leaves the decision to the outer one.
LONG SaveAsOneTransaction(DbConnection& connection, const std::function<LONG(DbConnection&)>& writes);

} // namespace storecore
