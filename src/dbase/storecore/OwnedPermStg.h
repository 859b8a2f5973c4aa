#pragma once
// storecore::OwnedPermStg: a storage object (CPermStgObject or CGenstorePermStgObject) standing
// beside its business object as one of the object's implementation objects. The business object
// holds the data, its id and its dirty and loaded flags, which the storage object reads through
// its owner. The bases of the main and the GA storage classes are made from it.
#include <memory>

#include "system/toolbelt/objects/BaseImpObject.h"
#include "system/toolbelt/objects/BaseObject.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace storecore {

template <class Storage>
class OwnedPermStg : public CBaseImpObject, public Storage {
public:
    // The owner's flags and id; 0 and null while unbound.
    int IsBaseDirty() override { return GetOwner() != nullptr && GetOwner()->IsModified() ? 1 : 0; }
    int IsBaseLoaded() override { return GetOwner() != nullptr && GetOwner()->IsLoaded() ? 1 : 0; }
    CObSeqID* GetBaseID() override { return GetOwner() != nullptr ? GetOwner()->GetObjID() : nullptr; }
    // The owner's new id of its class; null while unbound.
    std::unique_ptr<CObSeqID> CreateNewBaseID(const CObSeqID* id) override
    {
        return GetOwner() != nullptr ? GetOwner()->CreateObjID(id) : nullptr;
    }

    // Init() and Init(owner): binds to the business object.
    using CBaseImpObject::Init;
};

} // namespace storecore
