#pragma once
// The library's COM module: its exports, with an empty class table (programs link the sample data
// classes and never create them through COM), and the count of the library's live trace objects
// that DllCanUnloadNow reads.
#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"

namespace rawtrace {

// The type library the module names.
extern const platform::Guid TypeLibraryId;

// The new count.
LONG LockModule();
LONG UnlockModule();
LONG GetLiveObjects();

// S_OK when no trace object of the library is alive, else S_FALSE.
HRESULT DllCanUnloadNow();
// E_POINTER for a null out-argument, else CLASS_E_CLASSNOTAVAILABLE with the result set to none.
HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** object);
// No class to register or remove: S_OK.
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

// Counts a trace object of the library for its lifetime.
class ModuleLock {
public:
    ModuleLock() { LockModule(); }
    ModuleLock(const ModuleLock&) { LockModule(); }
    ModuleLock& operator=(const ModuleLock&) = default;
    ~ModuleLock() { UnlockModule(); }
};

} // namespace rawtrace
