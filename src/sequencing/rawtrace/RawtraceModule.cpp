#include "sequencing/rawtrace/RawtraceModule.h"

#include "system/toolbelt/objects/LibraryObjectCount.h"

namespace rawtrace {
namespace {

constinit LibraryObjectCount liveObjects;

} // namespace

const platform::Guid TypeLibraryId = platform::Guid::Parse("{9F1C24D1-61BA-42B0-9C74-CFC0A2A7C442}").value();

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
    return liveObjects.Live();
}

HRESULT DllCanUnloadNow()
{
    return liveObjects.CanUnloadNow();
}

HRESULT DllGetClassObject(const platform::Guid&, const platform::Guid&, void** object)
{
    return NoClassObject(object);
}

HRESULT DllRegisterServer()
{
    return S_OK;
}

HRESULT DllUnregisterServer()
{
    return S_OK;
}

} // namespace rawtrace
