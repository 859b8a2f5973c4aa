// The classes this library offers through the component registry.
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErrInfo.h"
#include "system/faultinfo/ComErrResult.h"

VAZ_COMPONENT_ENTRY(registry)
{
    const HRESULT info =
        registry.RegisterClass<ComErrInfo>(CLSID_ComErrInfo, {"Faultinfo.ComErrInfo", "Faultinfo.ComErrInfo.1"});
    if (FAILED(info)) {
        return info;
    }
    return registry.RegisterClass<ComErrResult>(CLSID_ComErrResult, {"VazMk1.ComErrResult", "VazMk1.ComErrResult.1"});
}
