#pragma once
// CBaseGenstorePermStgObject: the base of the storage objects of GA business objects, the
// counterpart of CBasePermStgObject (BasePermStgObject.h) without object files: it reads the
// dirty and loaded flags and the id through the business object it is bound to.
#include <memory>
#include <string>

#include "dbase/storecore/GenstorePermStgObject.h"
#include "dbase/storecore/OwnedPermStg.h"
#include "platform/base/WinTypes.h"

class CBaseGenstorePermStgObject : public storecore::OwnedPermStg<CGenstorePermStgObject> {
public:
    // The one database name every GA storage object reports.
    static constexpr const char* GenstoreDatabaseName = "Genstore";

    CBaseGenstorePermStgObject() = default;
    ~CBaseGenstorePermStgObject() override = default;

    // Signals a missing override with a warning message box (no caption).
    virtual void DisplayProperties();

    // The same process-wide text, "Genstore", for every object.
    const std::string& GetDatabaseName();
};
