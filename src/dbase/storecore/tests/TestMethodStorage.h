#pragma once
// What the storage tests share: a run method as a class library of the suite stores it (a
// business object with its storage object, saving a header with its blob, a parent relationship,
// its tblMethod row and one tblTimePgmEvent row per event, all in one transaction, and exporting
// itself as an object file).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbase/storecore/BaseGenstorePermStgObject.h"
#include "dbase/storecore/BasePermStgObject.h"
#include "system/toolbelt/objects/BaseComObject.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace persisttest {

struct TimeEvent {
    LONG event = 0;
    double seconds = 0;
    std::string comment;
    bool operator==(const TimeEvent&) const = default;
};

class CTestMethodStorage;

class CTestMethod : public CBaseComObject {
public:
    // The key of the storage implementation object.
    static constexpr LONG StorageKey = 7;

    CTestMethod();
    LONG GetObjType() const override { return OBTYPE_METHOD; }
    std::unique_ptr<CObSeqID> CreateObjID(const CObSeqID* id) const override;
    CObSeqID* GetObjID() override { return &m_id; }

    // The object's storage object, made on first use and kept by the object.
    CTestMethodStorage& Storage();

    CMethodID m_id;
    std::int16_t capFillRequired = 0;
    std::int16_t galvoAlignRequired = 0;
    std::vector<TimeEvent> events;
    // The stored object the method belongs to (its parent relationship), when named.
    std::unique_ptr<CObSeqID> parent;

protected:
    std::unique_ptr<CBaseImpObject> CreateImpObject(LONG key) override;
};

using MethodPtr = TComSmartPtr<CTestMethod>;

// A new method of that name, database id and events, with a header and a reference held by the
// pointer.
MethodPtr NewMethod(const std::string& name, LONG databaseId, std::vector<TimeEvent> events);

class CTestMethodStorage : public CBasePermStgObject {
public:
    // Reads header, method row and events of the stored method of the object's name; 1 when it
    // is stored.
    LONG Load(DbConnection* connection) override;
    // Writes header (made when new, with its parent relationship), method row and events.
    LONG Save(DbConnection* connection) override;
    // Copies the data into another CTestMethod.
    LONG CloneObject(TComSmartPtr<CBaseObject>& target) override;
    int ExportToYxFile(const char* path) override;
    // Restores the exported method under its own name into the object's database, in the project.
    int ImportFromYxFile(const char* path, LONG projectId) override;

    using CBasePermStgObject::FindObject;
    using CBasePermStgObject::LoadFromDisk;
    using CBasePermStgObject::SaveToDisk;
    using CBasePermStgObject::StickOnAppropriateYxExtension;

    CTestMethod& Method();

    // Called after each write of a save with what was written ("header", "method", "event 0" ...);
    // the process test stops a save there.
    std::function<void(const std::string& step)> saveHook;
    // The header key of the last save or load.
    LONG lastKey = 0;
};

// A GA storage class that overrides nothing but what it must.
class CTestGenstoreStorage : public CBaseGenstorePermStgObject {
public:
    LONG Load(DbConnection*) override { return 0; }
    LONG Save(DbConnection*) override { return 0; }
    LONG CloneObject(TComSmartPtr<CBaseObject>&) override { return 0; }
};

} // namespace persisttest
