#pragma once
// The library's COM module: its exports, with an empty class table (a program that holds a run
// method wraps it itself and never creates it through COM), and the count of the library's live
// objects that DllCanUnloadNow reads. Every method object and part is made in TMethodComObject,
// which counts itself here for its lifetime.
#include <atomic>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "system/toolbelt/objects/TComObject.h"

namespace protocolbook {

// The new count.
LONG LockModule();
LONG UnlockModule();
LONG GetLiveObjects();

// S_OK when no object of the library is alive, else S_FALSE.
HRESULT DllCanUnloadNow();
// E_POINTER for a null out-argument, else CLASS_E_CLASSNOTAVAILABLE for every class.
HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** object);
// Nothing to register: S_OK.
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

} // namespace protocolbook

template <class T>
class TMethodComObject : public TComObject<T> {
public:
    TMethodComObject() { protocolbook::LockModule(); }
    ~TMethodComObject() override { protocolbook::UnlockModule(); }
};
