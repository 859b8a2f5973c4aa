#include "system/toolbelt/objects/MapLongToPSmartPtr.h"

#include <utility>

CMapLongToPSmartPtr::CMapLongToPSmartPtr(const CMapLongToPSmartPtr& other) : platform::Object()
{
    CopyFrom(other);
}

CMapLongToPSmartPtr& CMapLongToPSmartPtr::operator=(const CMapLongToPSmartPtr& other)
{
    if (&other != this) {
        CopyFrom(other);
    }
    return *this;
}

void CMapLongToPSmartPtr::CopyFrom(const CMapLongToPSmartPtr& other)
{
    Destroy();
    for (const auto& [key, smart] : other.m_entries) {
        m_entries[key] = smart ? smart->ClonePtr() : nullptr;
    }
}

void CMapLongToPSmartPtr::DeleteEntry(std::unique_ptr<CComSmartPtr>& smart)
{
    if (smart) {
        smart->Delete();
        smart.reset();
    }
}

void CMapLongToPSmartPtr::SetAt(LONG key, std::unique_ptr<CComSmartPtr> smart)
{
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        // Taken out of the map before it goes, in case releasing its object reaches the map.
        std::unique_ptr<CComSmartPtr> old = std::move(found->second);
        found->second = std::move(smart);
        DeleteEntry(old);
        return;
    }
    m_entries.emplace(key, std::move(smart));
}

BOOL CMapLongToPSmartPtr::Lookup(LONG key, CComSmartPtr*& smart) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return FALSE;
    }
    smart = found->second.get();
    return TRUE;
}

BOOL CMapLongToPSmartPtr::RemoveKey(LONG key)
{
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return FALSE;
    }
    std::unique_ptr<CComSmartPtr> old = std::move(found->second);
    m_entries.erase(found);
    DeleteEntry(old);
    return TRUE;
}

void CMapLongToPSmartPtr::Destroy()
{
    // Emptied first: releasing an object may reach back into this map.
    auto entries = std::exchange(m_entries, {});
    for (auto& [key, smart] : entries) {
        DeleteEntry(smart);
    }
}

void CMapLongToPSmartPtr::Kill()
{
    auto entries = std::exchange(m_entries, {});
    for (auto& [key, smart] : entries) {
        if (smart) {
            smart->Kill();
        }
    }
}
