#include "system/toolbelt/objects/BaseImpObject.h"

void CBaseImpObject::Init(CBaseObject* owner)
{
    m_owner = owner;
    if (m_owner == nullptr) {
        return; // the references stay pending
    }
    while (m_pendingRefs > 0) {
        // This class's own counting: subclasses that count references of their own have
        // counted these already.
        CBaseImpObject::InternalAddRef();
        --m_pendingRefs;
    }
}

ULONG CBaseImpObject::InternalAddRef()
{
    if (m_owner != nullptr) {
        return m_owner->AddRef();
    }
    return static_cast<ULONG>(++m_pendingRefs);
}

ULONG CBaseImpObject::InternalRelease()
{
    if (m_pendingRefs > 0) {
        --m_pendingRefs;
        return 1;
    }
    if (m_owner != nullptr) {
        return m_owner->Release();
    }
    return 1;
}

LONG CBaseImpObject::GetObjType() const
{
    return m_owner != nullptr ? m_owner->GetObjType() : 0;
}

LONG CBaseImpObject::Erase()
{
    return m_owner != nullptr ? m_owner->Erase() : 0;
}

LONG CBaseImpObject::SetDefaultValues()
{
    return m_owner != nullptr ? m_owner->SetDefaultValues() : 0;
}

void CBaseImpObject::GetProjectID(CProjectID& id) const
{
    if (m_owner != nullptr) {
        m_owner->GetProjectID(id);
    }
}

void CBaseImpObject::SetProjectID(const CProjectID& id)
{
    if (m_owner != nullptr) {
        m_owner->SetProjectID(id);
    }
}

void CBaseImpObject::GetProjectString(std::string& project) const
{
    if (m_owner != nullptr) {
        m_owner->GetProjectString(project);
    } else {
        project.clear();
    }
}
