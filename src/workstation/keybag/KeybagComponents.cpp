// The entry points of the library: the component registry's entry, which registers its two map
// classes, and the self-registration hook other modules may call.
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErrFunctions.h"
#include "inc/ComClassFactory.h"
#include "workstation/keybag/PropertyMap.h"

// Other modules may call this hook; it has nothing to do and always succeeds.
extern "C" __attribute__((visibility("default"))) int Keybag_autoRegister()
{
    return 1;
}

VAZ_COMPONENT_ENTRY(registry)
{
    // The maps report through the error library and are not usable without it.
    if (ComErr_autoRegister() == 0) {
        return E_FAIL;
    }
    const HRESULT map = registry.RegisterFactory(
        CLSID_PropertyMap, {"Keybag.PropertyMap.1", "Keybag.PropertyMap"}, [](const platform::Guid& iid, void** object) {
            return CreateComponentInstance<keybag::PropertyMap>(nullptr, iid, object);
        });
    if (FAILED(map)) {
        return map;
    }
    return registry.RegisterFactory(
        CLSID_DataManager, {"Keybag.DataManager.1", "Keybag.DataManager"}, [](const platform::Guid& iid, void** object) {
            return CreateComponentInstance<keybag::DataManager>(nullptr, iid, object);
        });
}
