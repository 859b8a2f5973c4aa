#pragma once
// CGenstorePermStgObject: the database side of a storage object of a GA (laboratory) business
// object. It mirrors CPermStgObject (PermStgObject.h) operation for operation, so that code
// written against one reads the same against the other, but keeps no connection of its own:
// every catalogue question goes to the catalogue of the process's default system database
// (CDbObjectMgr made without a connection). GA objects have no object files.
#include <memory>

#include "platform/base/WinTypes.h"

class CBaseObject;
class CDbIdQuery;
class CObSeqID;
class CObSeqIDList;
class DbConnection;
template <class T>
class TComSmartPtr;

class CGenstorePermStgObject {
public:
    static constexpr LONG PersistentStorageKind = 1;
    static constexpr UINT BaseDirtyBit = 2;

    CGenstorePermStgObject() = default;
    // There is nothing to copy.
    CGenstorePermStgObject(const CGenstorePermStgObject&) {}
    CGenstorePermStgObject& operator=(const CGenstorePermStgObject&) { return *this; }
    virtual ~CGenstorePermStgObject() = default;

    // BaseDirtyBit when the business object is modified, else 0.
    virtual UINT IsDirty();
    virtual LONG Load(DbConnection* connection) = 0;
    virtual LONG Save(DbConnection* connection) = 0;
    virtual LONG CloneObject(TComSmartPtr<CBaseObject>& target) = 0;
    virtual int IsObjectLoaded();
    // Whether the default database's catalogue finds the object (the own id for null).
    virtual int IsObjectPresent(const CObSeqID* id);
    // Replaces the list's content by the objects of the own type that the query finds in the
    // default database (the type is added to the caller's query), as ids of the own id class.
    // Takes no lock. 0.
    virtual LONG ReadObjectIDList(CObSeqIDList& list, CDbIdQuery& query);
    // The same for every object of the own type, or those last edited in the named project.
    virtual LONG ReadObjectIDList(CObSeqIDList& list, const char* projectName);
    virtual LONG GetImpObjectType();
    virtual int IsBaseDirty() = 0;
    virtual int IsBaseLoaded() = 0;
    virtual CObSeqID* GetBaseID() = 0;
    virtual std::unique_ptr<CObSeqID> CreateNewBaseID(const CObSeqID* id) = 0;

    const CObSeqID* GetBaseIDPtr() { return GetBaseID(); }

    // As CPermStgObject::InitDbConnection; the result is returned, never kept.
    DbConnection* InitDbConnection(DbConnection* connection);

    // Does nothing (the list stays as it is) and returns 0.
    static LONG ReadGenericObjectIDList(CObSeqIDList& list, CDbIdQuery& query);
    // The parent's id from the default database's catalogue, owned by the caller; null when the
    // object or its parent is not found.
    std::unique_ptr<CObSeqID> FindParent();
    static std::unique_ptr<CObSeqID> FindGenericParent(const CObSeqID& id);
};
