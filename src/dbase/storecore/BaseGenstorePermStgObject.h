#pragma once
// CBaseGenstorePermStgObject: the base of the storage objects of GA business objects, the
// counterpart of CBasePermStgObject (BasePermStgObject.h) without object files: it reads the
// dirty and loaded flags and the id through the business object it is bound to.
#include <memory>
#include <string>

#include "dbase/storecore/GenstorePermStgObject.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/BaseImpObject.h"

class CBaseGenstorePermStgObject : public CBaseImpObject, public CGenstorePermStgObject {
public:
    // The one database name every GA storage object reports.
    static constexpr const char* GenstoreDatabaseName = "Genstore";

    CBaseGenstorePermStgObject() = default;
    ~CBaseGenstorePermStgObject() override = default;

    // The owner's flags and id; 0 and null while unbound.
    int IsBaseDirty() override;
    int IsBaseLoaded() override;
    CObSeqID* GetBaseID() override;
    std::unique_ptr<CObSeqID> CreateNewBaseID(const CObSeqID* id) override;

    // Signals a missing override with a warning message box (no caption).
    virtual void DisplayProperties();

    // Init() and Init(owner): binds to the business object.
    using CBaseImpObject::Init;

    // The same process-wide text, "Genstore", for every object.
    const std::string& GetDatabaseName();
};
