#pragma once
// A map from a number to an owned smart pointer. Whenever an entry goes (removed, replaced, the
// map emptied or destroyed) its smart pointer is deleted, which releases its object; Kill empties
// the map without releasing any object, for smart pointers whose references were never counted.
//
// The original kept a 17-bucket hash table; nothing depends on its layout, so entries are kept
// in key order.
#include <map>
#include <memory>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ComSmartPtr.h"

class CMapLongToPSmartPtr : public platform::Object {
public:
    CMapLongToPSmartPtr() = default;
    // Every entry of the source is cloned (ClonePtr) under the same key.
    CMapLongToPSmartPtr(const CMapLongToPSmartPtr& other);
    CMapLongToPSmartPtr& operator=(const CMapLongToPSmartPtr& other);
    ~CMapLongToPSmartPtr() override { Destroy(); }

    // The map takes smart; an entry already under key is removed first (its smart pointer
    // released and deleted). A null smart is kept as an empty entry.
    void SetAt(LONG key, std::unique_ptr<CComSmartPtr> smart);
    // The stored smart pointer, not a copy (it stays the map's).
    BOOL Lookup(LONG key, CComSmartPtr*& smart) const;
    // Removes the entry, releasing and deleting its smart pointer; FALSE when there is none.
    BOOL RemoveKey(LONG key);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Removes every entry, releasing and deleting the smart pointers.
    virtual void Destroy();
    // Removes every entry; the smart pointers are emptied with Kill before they are deleted, so
    // no object is released.
    virtual void Kill();

private:
    static void DeleteEntry(std::unique_ptr<CComSmartPtr>& smart);
    void CopyFrom(const CMapLongToPSmartPtr& other);

    std::map<LONG, std::unique_ptr<CComSmartPtr>> m_entries;
};
