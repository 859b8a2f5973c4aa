#include "sequencing/method/ProtocolbookModule.h"

#include "system/toolbelt/objects/LibraryObjectCount.h"

namespace protocolbook {
namespace {

CLibraryObjectCount liveObjects;

} // namespace

LONG LockModule()
{
    return liveObjects.Lock();
}

LONG UnlockModule()
{
    return liveObjects.Unlock();
}

LONG GetLiveObjects()
{
    return liveObjects.Get();
}

HRESULT DllCanUnloadNow()
{
    return liveObjects.CanUnloadNow();
}

HRESULT DllGetClassObject(const platform::Guid&, const platform::Guid&, void** object)
{
    return CLibraryObjectCount::GetClassObject(object);
}

HRESULT DllRegisterServer()
{
    return S_OK;
}

HRESULT DllUnregisterServer()
{
    return S_OK;
}

} // namespace protocolbook
