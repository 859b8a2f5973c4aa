#include "fragment/sizingcore/numerics/FitCalculators.h"

#include "fragment/sizingcore/numerics/EstPhiAmoeba.h"
#include "fragment/sizingcore/numerics/LevenbergMarquardt.h"
#include "inc/ComClassFactory.h"
#include "inc/SizingcoreClasses.h"

namespace {

template <class T>
HRESULT Register(platform::ComponentRegistry& registry, const platform::Guid& clsid,
                 const char* versionedProgId, const char* progId)
{
    return registry.RegisterFactory(clsid, {versionedProgId, progId},
                                    [](const platform::Guid& iid, void** object) {
                                        return CreateComponentInstance<T>(nullptr, iid, object);
                                    });
}

} // namespace

HRESULT RegisterFitCalculators(platform::ComponentRegistry& registry)
{
    const HRESULT registered =
        Register<EstPhiAmoeba>(registry, CLSID_EstPhiAmoeba, "VazZa2Sizingcore.EstPhiAmoeba.1",
                               "VazZa2Sizingcore.EstPhiAmoeba");
    if (FAILED(registered))
        return registered;
    return Register<LevenbergMarquardt>(registry, CLSID_LevenbergMarquardt,
                                        "VazZa2Sizingcore.LevenbergMarquardt.1",
                                        "VazZa2Sizingcore.LevenbergMarquardt");
}
