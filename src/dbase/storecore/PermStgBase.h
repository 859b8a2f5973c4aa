#pragma once
// storecore::PermStgBase: what the storage objects of the main database (CPermStgObject) and of a
// GA database (CGenstorePermStgObject) share: the operations every storage class answers, the
// dirty and loaded answers made from the business object's, and the binding of an own id to the
// database of a connection. The two differ only in where they ask the catalogue.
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

namespace storecore {

class PermStgBase {
public:
    // The kind code of a persistent-storage implementation object (GetImpObjectType).
    static constexpr LONG PersistentStorageKind = 1;
    // The IsDirty bit of an object whose business object is modified.
    static constexpr UINT BaseDirtyBit = 2;

    virtual ~PermStgBase() = default;

    // BaseDirtyBit when the business object is modified, else 0.
    virtual UINT IsDirty();
    virtual LONG Load(DbConnection* connection) = 0;
    virtual LONG Save(DbConnection* connection) = 0;
    virtual LONG CloneObject(TComSmartPtr<CBaseObject>& target) = 0;
    virtual int IsObjectLoaded();
    // Whether the catalogue finds the object (the object's own id for null).
    virtual int IsObjectPresent(const CObSeqID* id) = 0;
    // Replaces the list's content by the objects of the object's own type that the query finds
    // (the type is added to the caller's query), as ids of the object's own id class. 0.
    virtual LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query) = 0;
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

protected:
    PermStgBase() = default;
    PermStgBase(const PermStgBase&) = default;
    PermStgBase& operator=(const PermStgBase&) = default;
};

// Replaces the list's content by one id per object the catalogue lists for the query (hidden ones
// as the query says), each made by `make` from the catalogue's id; a null one is left out.
void ListInto(CObSeqIDList& list, CDbObjectMgr& catalogue, const CDbIdQuery& query,
              const std::function<std::unique_ptr<CObSeqID>(const CObSeqID&)>& make);
// A new copy of the id of the object's parent (the target of its parent relationship), null when
// the catalogue finds neither the object nor its parent.
std::unique_ptr<CObSeqID> ParentOf(CDbObjectMgr& catalogue, const CObSeqID& id);

} // namespace storecore
