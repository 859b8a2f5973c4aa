#pragma once
// The reference-counted root of the library's interface objects. Reference counting itself is
// supplied by the concrete wrapper (TComObject.h) from the class's InternalAddRef and
// InternalRelease; this root answers QueryInterface from an interface table and carries the
// (empty) dispatch operations every interface object of the suite has.
//
// Interface table: entries of interface id, data word and entry function, closed by an entry
// without function. A plain entry (function PlainEntry) hands out the interface that lies `data`
// bytes from the object's IUnknown; an entry with a null interface id is a blind entry that is
// tried for every id. The root's own table holds one plain entry, IUnknown at offset 0.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

class TIUnknown;

// Called with the object, the id asked for, the out-argument and the entry's data word.
using InterfaceEntryFunction = HRESULT (*)(TIUnknown* object, const platform::Guid& iid, void** out,
                                           std::uintptr_t data);

struct InterfaceMapEntry {
    const platform::Guid* iid; // null for a blind entry
    std::uintptr_t data;
    InterfaceEntryFunction function; // null closes the table
};

// Creates an aggregated object: called with the owning object, IID_IUnknown and the address of
// the member that keeps the aggregate's IUnknown.
using CachedInterfaceCreator = HRESULT (*)(TIUnknown* object, const platform::Guid& iid, void** out);

// The data of a _Cache entry (its data word points to one of these).
struct CachedInterfaceData {
    std::size_t memberOffset; // of a platform::IUnknown* member, from the object's IUnknown
    CachedInterfaceCreator creator;
};

class TIUnknown : public platform::IDispatch {
public:
    TIUnknown() = default;
    // Copies the reference word; a copy gets a lock of its own.
    TIUnknown(const TIUnknown& other) : platform::IDispatch(), m_dwRef(other.m_dwRef) {}
    TIUnknown& operator=(const TIUnknown& other)
    {
        m_dwRef = other.m_dwRef;
        return *this;
    }
    virtual ~TIUnknown() = default;

    // The dispatch operations do nothing: no member of the library is reached by name.
    virtual HRESULT GetTypeInfoCount(UINT* count);
    HRESULT GetIDsOfNames(std::span<const std::string> names, platform::DISPID* ids) override;
    HRESULT Invoke(platform::DISPID member, std::uint16_t flags, std::span<platform::Variant> arguments,
                   platform::Variant* result) override;

    // The object type number of the object.
    virtual LONG GetObjType() const = 0;

    // Looks iid up in the root's interface table (InternalQueryInterface). Every concrete
    // wrapper's QueryInterface forwards here.
    HRESULT _InternalQueryInterface(const platform::Guid& iid, void** out);

    // The interface-map rule over any table: IID_IUnknown gives the interface of the first
    // entry; otherwise entries are tried in order (see InterfaceMapEntry). S_OK, E_POINTER for a
    // null out-argument, E_NOINTERFACE at the end of the table, or an entry function's failure.
    static HRESULT InternalQueryInterface(TIUnknown* object, const InterfaceMapEntry* entries,
                                          const platform::Guid& iid, void** out);

    static const InterfaceMapEntry* _GetEntries();

    // The entry function of plain entries: AddRef on the interface `data` bytes from the
    // object's IUnknown and hands it out.
    static HRESULT PlainEntry(TIUnknown* object, const platform::Guid& iid, void** out, std::uintptr_t data);

    // The entry function for an aggregated interface made on first demand: `data` points to a
    // CachedInterfaceData. Under the object's lock the aggregate is created when its member is
    // still null; the member's QueryInterface then answers.
    static HRESULT _Cache(TIUnknown* object, const platform::Guid& iid, void** out, std::uintptr_t data);

    // The object's IUnknown (no reference added).
    platform::IUnknown* GetUnknown();
    platform::IUnknown* _GetRawUnknown() { return GetUnknown(); }

    void Init() {}
    // The concrete wrapper's destructor calls the class's FinalRelease before the class is
    // torn down; classes with such clean-up hide this one.
    void FinalRelease() {}

protected:
    // 0 after construction; the concrete wrapper's destructor sets it to 1. Stored objects count
    // their references elsewhere.
    LONG m_dwRef = 0;

private:
    static platform::IUnknown* InterfaceAt(TIUnknown* object, std::uintptr_t offset);

    // Re-entrant, since a creator called under it may ask the object for other interfaces.
    std::recursive_mutex m_lock;
};
