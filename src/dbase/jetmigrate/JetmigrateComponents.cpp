// The component registry's entry of the administration package.
#include "dbase/jetmigrate/AccessToSQL.h"
#include "inc/ComClassFactory.h"
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErrFunctions.h"

VAZ_COMPONENT_ENTRY(registry)
{
    // The class reports through the error library and is not usable without it.
    if (ComErr_autoRegister() == 0)
        return E_FAIL;
    return registry.RegisterFactory(CLSID_AccessToSQL, {AccessToSQLProgId}, [](const platform::Guid& iid, void** object) {
        return CreateComponentInstance<CAccessToSQL>(nullptr, iid, object);
    });
}
