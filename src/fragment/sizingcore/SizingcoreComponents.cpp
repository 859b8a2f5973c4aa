// The entry points of the library: the component registry's entry, which registers every class
// of the library, and the self-registration hook other modules may call.
#include <string>
#include <vector>

#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErrFunctions.h"
#include "fragment/sizingcore/Analyze.h"
#include "fragment/sizingcore/ComputeStdMobilityRef.h"
#include "fragment/sizingcore/CurrentTraceAnalyze.h"
#include "fragment/sizingcore/DyeMobilityCalibrator.h"
#include "fragment/sizingcore/numerics/EstPhiAmoeba.h"
#include "fragment/sizingcore/numerics/LevenbergMarquardt.h"
#include "fragment/sizingcore/PeakDetect.h"
#include "fragment/sizingcore/PeakList0.h"
#include "fragment/sizingcore/PeakList1.h"
#include "fragment/sizingcore/PreAnalyze.h"
#include "inc/ComClassFactory.h"
#include "inc/SizingcoreClasses.h"

namespace {

struct ClassRegistration {
    platform::Guid clsid;
    std::vector<std::string> progIds; // the versioned ProgID first: it is the class's own
    HRESULT (*create)(platform::IUnknown* outer, const platform::Guid& iid, void** object);
};

const std::vector<ClassRegistration>& Classes()
{
    static const std::vector<ClassRegistration> classes = {
        {CLSID_PreAnalyze, {"VazMk1Sizingcore.PreAnalyze.1", "VazMk1Sizingcore.PreAnalyze"},
         &CreateComponentInstance<PreAnalyze>},
        {CLSID_Analyze, {"VazMk1Sizingcore.Analyze.1", "VazMk1Sizingcore.Analyze"}, &CreateComponentInstance<Analyze>},
        {CLSID_PeakList0, {"VazMk1Sizingcore.PeakList0.1", "VazMk1Sizingcore.PeakList0"},
         &CreateComponentInstance<PeakList0>},
        {CLSID_PeakList1, {"VazMk1Sizingcore.PeakList1.1", "VazMk1Sizingcore.PeakList1"},
         &CreateComponentInstance<PeakList1>},
        // Registered under the names the library writes, not the "VazMk1" ones its class key
        // once pointed to.
        {CLSID_DyeMobilityCalibrator, {"Sizingcore.DyeMobilityCalibrator.1", "Sizingcore.DyeMobilityCalibrator"},
         &CreateComponentInstance<DyeMobilityCalibrator>},
        {CLSID_CurrentTraceAnalyze, {"VazMk1Sizingcore.CurrentTraceAnalyze.1", "VazMk1Sizingcore.CurrentTraceAnalyze"},
         &CreateComponentInstance<CurrentTraceAnalyze>},
        {CLSID_ComputeStdMobilityRef,
         {"VazMk1Sizingcore.ComputeStdMobilityRef.1", "VazMk1Sizingcore.ComputeStdMobilityRef"},
         &CreateComponentInstance<ComputeStdMobilityRef>},
        {CLSID_EstPhiAmoeba, {"VazZa2Sizingcore.EstPhiAmoeba.1", "VazZa2Sizingcore.EstPhiAmoeba"},
         &CreateComponentInstance<EstPhiAmoeba>},
        {CLSID_LevenbergMarquardt, {"VazZa2Sizingcore.LevenbergMarquardt.1", "VazZa2Sizingcore.LevenbergMarquardt"},
         &CreateComponentInstance<LevenbergMarquardt>},
        {CLSID_PeakDetect, {"VazZa2Sizingcore.PeakDetect.1", "VazZa2Sizingcore.PeakDetect"},
         &CreateComponentInstance<PeakDetect>},
    };
    return classes;
}

} // namespace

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
    for (const ClassRegistration& entry : Classes()) {
        const auto create = entry.create;
        const HRESULT registered = registry.RegisterFactory(
            entry.clsid, entry.progIds,
            [create](const platform::Guid& iid, void** object) { return create(nullptr, iid, object); });
        if (FAILED(registered)) {
            return registered;
        }
    }
    return S_OK;
}
