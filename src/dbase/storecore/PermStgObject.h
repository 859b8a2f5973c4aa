#pragma once
// CPermStgObject: the database side of a storage object of the main database, the abstract base
// that every storage class of an object kept there shares (through CBasePermStgObject). It binds
// the object to a database connection on first need, and lists, finds and tells apart the stored
// objects of the object's own type through the object catalogue (CDbObjectMgr).
//
// The concrete storage classes load and save their objects; a save that writes several rows (the
// header, relationships, table rows and blobs of one object) runs them through
// storecore::SaveAsOneTransaction below, so that the database holds either the whole object or
// none of it, also when the saving process dies in the middle.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"

class CBaseObject;
class CDbIdQuery;
class CDbObjectMgr;
class CObSeqID;
class CObSeqIDList;
class DbConnection;
template <class T>
class TComSmartPtr;

class CPermStgObject {
public:
    // The kind code of a persistent-storage implementation object (GetImpObjectType).
    static constexpr LONG PersistentStorageKind = 1;
    // The IsDirty bit of an object whose business object is modified.
    static constexpr UINT BaseDirtyBit = 2;

    // Set to 1 by callers for the duration of a copy made by exporting an object to an object
    // file and importing it again; storage classes read it.
    static std::atomic<int> s_bCopyUseExport;

    CPermStgObject() = default;
    // Copies share the connection.
    CPermStgObject(const CPermStgObject&) = default;
    CPermStgObject& operator=(const CPermStgObject&) = default;
    virtual ~CPermStgObject() = default;

    // BaseDirtyBit when the business object is modified, else 0.
    virtual UINT IsDirty();
    virtual LONG Load(DbConnection* connection) = 0;
    virtual LONG Save(DbConnection* connection) = 0;
    virtual LONG CloneObject(TComSmartPtr<CBaseObject>& target) = 0;
    virtual int IsObjectLoaded();
    // Whether the catalogue of the id's database finds the object (the object's own id for
    // null). Without a connection yet, the id's database is opened and its connection kept.
    virtual int IsObjectPresent(const CObSeqID* id);
    // Replaces the list's content by the objects of the object's own type that the query finds
    // (the type is added to the caller's query), as ids of the object's own id class. Binds the
    // connection on first need. 0.
    virtual LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query);
    // The same for every object of the own type, or those last edited in the project when one
    // is named.
    virtual LONG ReadObjectIDList(CObSeqIDList& list, const char* projectName);
    virtual LONG GetImpObjectType();
    virtual int IsBaseDirty() = 0;
    virtual int IsBaseLoaded() = 0;
    // The object's own id; null when the storage object is not bound to a business object.
    virtual CObSeqID* GetBaseID() = 0;
    // A new id of the object's own id class, a copy of id (a default one for null); owned by the
    // caller.
    virtual std::unique_ptr<CObSeqID> CreateNewBaseID(const CObSeqID* id) = 0;

    const CObSeqID* GetBaseIDPtr() { return GetBaseID(); }

    // With a connection: a database id of 0 or more that differs from the own id's is taken into
    // the own id; the connection is returned. Without: the connection of the own id's database
    // (null when there is no id or it cannot be opened). The result is not kept.
    DbConnection* InitDbConnection(DbConnection* connection);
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

// What the storage bases of the main and the GA database share.
// The connection of InitDbConnection: with one, the own id (when there is one) takes its database
// id of 0 or more; without, the connection of the own id's database, null without an id.
DbConnection* AdoptConnection(CObSeqID* ownId, DbConnection* connection);
// Replaces the list's content by one id per object the catalogue lists for the query (hidden ones
// as the query says), each made by `make` from the catalogue's id; a null one is left out.
void ListInto(CObSeqIDList& list, CDbObjectMgr& catalogue, const CDbIdQuery& query,
              const std::function<std::unique_ptr<CObSeqID>(const CObSeqID&)>& make);
// A new copy of the id of the object's parent (the target of its parent relationship), null when
// the catalogue finds neither the object nor its parent.
std::unique_ptr<CObSeqID> ParentOf(CDbObjectMgr& catalogue, const CObSeqID& id);

// Runs the writes of one object's save on the connection as one transaction, under the
// connection lock: they are kept together when `writes` returns non-zero and the commit
// succeeds; otherwise, and when `writes` throws (the exception goes on), none of them is kept.
// Returns what `writes` returned, or 0 when the commit failed. A save run inside another save's
// transaction joins it and leaves the decision to the outer one.
LONG SaveAsOneTransaction(DbConnection& connection, const std::function<LONG(DbConnection&)>& writes);

} // namespace storecore
