#pragma once
// The library's COM module and its exports. Every live interface object made through TComObject
// holds one lock on the module, so DllCanUnloadNow can tell whether any object is still alive.
// The library offers no COM classes of its own: its class table is empty.
//
// The exports live in namespace toolbelt because every class library of the suite has exports of
// the same names, and on Linux one library's global symbol would stand in for the others'.
#include <atomic>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"

class CToolbeltModule {
public:
    static constexpr platform::Guid LibraryId = platform::Guid::FromLiteral("{AAFFD37B-644C-4F2C-9D65-BD16452CF24A}");

    // The process's module object, alive from the library's load to its unload.
    static CToolbeltModule& Instance();

    // Both return the new count.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const;

    // E_POINTER for a null out-argument; otherwise the out-argument is emptied and, the class
    // table being empty, CLASS_E_CLASSNOTAVAILABLE is returned for every class id.
    HRESULT GetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** object) const;

    // There are neither classes nor a type library to register: both succeed with nothing done.
    HRESULT RegisterServer(BOOL registerTypeLibrary) const;
    HRESULT UnregisterServer(BOOL unregisterTypeLibrary) const;

private:
    CToolbeltModule() = default;

    std::atomic<LONG> m_lockCount{0};
};

// What a regular library of the suite calls once at its start so that it finds this library's
// resources and run-time classes. Here the string tables and the class registry are process-wide
// chains that this library joins when it is loaded, so every caller finds them already; the call
// is kept for the callers and has nothing further to link.
void InitToolbeltDLL();

namespace toolbelt {

// S_OK when no interface object of the library is alive, else S_FALSE.
HRESULT DllCanUnloadNow();
HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** object);
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

} // namespace toolbelt
