#include "sequencing/rawtrace/RawtraceModule.h"

#include <atomic>

namespace rawtrace {
namespace {

// Trivially destructible, so objects that die during static destruction can still unlock it.
std::atomic<LONG> liveObjects{0};

} // namespace

const platform::Guid TypeLibraryId = platform::Guid::Parse("{9F1C24D1-61BA-42B0-9C74-CFC0A2A7C442}").value();

LONG LockModule()
{
    return liveObjects.fetch_add(1, std::memory_order_relaxed) + 1;
}

LONG UnlockModule()
{
    return liveObjects.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

LONG GetLiveObjects()
{
    return liveObjects.load(std::memory_order_acquire);
}

HRESULT DllCanUnloadNow()
{
    return GetLiveObjects() == 0 ? S_OK : S_FALSE;
}

HRESULT DllGetClassObject(const platform::Guid&, const platform::Guid&, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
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
