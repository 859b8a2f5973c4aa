#include "system/toolbelt/objects/ToolbeltModule.h"

CToolbeltModule& CToolbeltModule::Instance()
{
    // Trivially destructible, so objects that die during static destruction can still unlock it.
    static CToolbeltModule module;
    return module;
}

LONG CToolbeltModule::Lock()
{
    return m_lockCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

LONG CToolbeltModule::Unlock()
{
    return m_lockCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

LONG CToolbeltModule::GetLockCount() const
{
    return m_lockCount.load(std::memory_order_acquire);
}

HRESULT CToolbeltModule::GetClassObject(const platform::Guid& /*clsid*/, const platform::Guid& /*iid*/,
                                        void** object) const
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CToolbeltModule::RegisterServer(BOOL /*registerTypeLibrary*/) const
{
    return S_OK;
}

HRESULT CToolbeltModule::UnregisterServer(BOOL /*unregisterTypeLibrary*/) const
{
    return S_OK;
}

void InitToolbeltDLL()
{
    // Makes sure the module object exists before the caller creates objects of the library.
    CToolbeltModule::Instance();
}

namespace toolbelt {

HRESULT DllCanUnloadNow()
{
    return CToolbeltModule::Instance().GetLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid, void** object)
{
    return CToolbeltModule::Instance().GetClassObject(clsid, iid, object);
}

HRESULT DllRegisterServer()
{
    return CToolbeltModule::Instance().RegisterServer(TRUE);
}

HRESULT DllUnregisterServer()
{
    return CToolbeltModule::Instance().UnregisterServer(TRUE);
}

} // namespace toolbelt
