#include "system/toolbelt/output/BaseImpOutputObject.h"

#include <mutex>

#include "system/toolbelt/objects/BaseObject.h"

CBaseImpOutputObject::~CBaseImpOutputObject()
{
    if (m_bHoldsOwnerRef) {
        CBaseImpObject::InternalRelease();
    }
    m_bHoldsOwnerRef = FALSE;
}

ULONG CBaseImpOutputObject::InternalAddRef()
{
    if (!m_bHoldsOwnerRef) {
        return CBaseImpObject::InternalAddRef();
    }
    CBaseObject* owner = GetOwner();
    std::unique_lock<std::recursive_mutex> guard;
    if (owner != nullptr) {
        guard = std::unique_lock<std::recursive_mutex>(owner->GetLock());
    }
    const ULONG result = CBaseImpObject::InternalAddRef();
    ++m_nOutputRefs;
    return result;
}

ULONG CBaseImpOutputObject::InternalRelease()
{
    if (!m_bHoldsOwnerRef) {
        return CBaseImpObject::InternalRelease();
    }
    CBaseObject* owner = GetOwner();
    std::unique_lock<std::recursive_mutex> guard;
    ULONG count = 0;
    if (owner != nullptr) {
        guard = std::unique_lock<std::recursive_mutex>(owner->GetLock());
        count = static_cast<ULONG>(owner->GetRefCount());
    } else {
        count = static_cast<ULONG>(GetPendingRefs());
    }
    if (count <= 1) {
        // Releasing may delete the owner and its lock: let go of the lock first.
        if (guard.owns_lock()) {
            guard.unlock();
        }
        CBaseImpObject::InternalRelease();
        m_bHoldsOwnerRef = FALSE;
        delete this;
        return 1;
    }
    if (m_nOutputRefs > 0) {
        --m_nOutputRefs;
    }
    if (m_nOutputRefs == 0) {
        // The lock belongs to the owner, which outlives this deletion (it still holds references).
        delete this;
    } else {
        CBaseImpObject::InternalRelease();
    }
    return 1;
}
