#include "system/toolbelt/objects/ComSmartPtr.h"

#include <utility>

CComSmartPtr& CComSmartPtr::operator=(const CComSmartPtr& other)
{
    TCopy(other.m_held);
    return *this;
}

BOOL CComSmartPtr::operator==(const void* object) const
{
    return static_cast<const void*>(m_held) == object ? TRUE : FALSE;
}

BOOL CComSmartPtr::operator!=(const void* object) const
{
    return static_cast<const void*>(m_held) != object ? TRUE : FALSE;
}

LONG CComSmartPtr::GetObjType() const
{
    return m_held != nullptr ? m_held->GetObjType() : 0;
}

void CComSmartPtr::TCopy(TIUnknown* object)
{
    if (object == m_held) {
        return;
    }
    // The new reference first: the object may be kept alive only by the one released.
    TIUnknown* old = std::exchange(m_held, object);
    TAdd();
    TRelease(old);
}

void CComSmartPtr::TAdd()
{
    if (m_held != nullptr) {
        m_held->AddRef();
    }
}

void CComSmartPtr::TRelease()
{
    if (TIUnknown* held = std::exchange(m_held, nullptr)) {
        held->Release();
    }
}

void CComSmartPtr::TRelease(TIUnknown* object)
{
    if (object != nullptr) {
        object->Release();
    }
}

std::unique_ptr<CComSmartPtr> CGenericComSmartPtr::ClonePtr() const
{
    return std::make_unique<CGenericComSmartPtr>(*this);
}
