// The class this library offers through the component registry.
#include "platform/com/ComponentRegistry.h"
#include "system/makerhub/Makerhub.h"

VAZ_COMPONENT_ENTRY(registry)
{
    return registry.RegisterClass<Makerhub>(CLSID_Makerhub, {"VazMk1.Makerhub", "VazMk1.Makerhub.1"});
}
