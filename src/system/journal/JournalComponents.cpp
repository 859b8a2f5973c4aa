// The class this library offers through the component registry.
#include "platform/com/ComponentRegistry.h"
#include "system/journal/SysLog.h"

VAZ_COMPONENT_ENTRY(registry)
{
    return registry.RegisterClass<SysLog>(CLSID_SysLog, {"Journal.SysLog", "Journal.SysLog.1"});
}
