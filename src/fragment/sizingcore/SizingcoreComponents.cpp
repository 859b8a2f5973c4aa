// The entry points of the library: the component registry's entry, which registers every class
// of the library, and the self-registration hook other modules may call.
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErrFunctions.h"
#include "fragment/sizingcore/numerics/FitCalculators.h"

// Other modules may call this hook; it has nothing to do and always succeeds.
extern "C" __attribute__((visibility("default"))) int Sizingcore_autoRegister()
{
    return 1;
}

VAZ_COMPONENT_ENTRY(registry)
{
    // The library reports through the error library and is not usable without it.
    if (ComErr_autoRegister() == 0) {
        return E_FAIL;
    }
    return RegisterFitCalculators(registry);
}
