// The component registry's entry of the fragment object server: registers every class of the
// library under its class id and ProgIDs.
#include <string>
#include <vector>

#include "fragment/sizingmodel/DyeSpectra.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "inc/ComClassFactory.h"
#include "inc/SizingmodelClasses.h"
#include "platform/com/ComponentRegistry.h"

namespace {

struct ClassRegistration {
    platform::Guid clsid;
    std::vector<std::string> progIds; // the versioned ProgID first
    HRESULT (*create)(platform::IUnknown* outer, const platform::Guid& iid, void** object);
};

const std::vector<ClassRegistration>& Classes()
{
    static const std::vector<ClassRegistration> classes = {
        {CLSID_DyeSpectra, {"DyeSpectralResponse.DyeSpectra.1", "DyeSpectralResponse.DyeSpectra"},
         &CreateComponentInstance<DyeSpectra>},
        {CLSID_MobilityCalibration,
         {"PeakdeskMobilityCalib.MobilityCalibration.1", "PeakdeskMobilityCalib.MobilityCalibration"},
         &CreateComponentInstance<MobilityCalibration>},
        {CLSID_SizeStandard, {"VazMk1Sizing.SizeStandard.1", "VazMk1Sizing.SizeStandard"},
         &CreateComponentInstance<SizeStandard>},
    };
    return classes;
}

} // namespace

VAZ_COMPONENT_ENTRY(registry)
{
    for (const ClassRegistration& entry : Classes()) {
        const auto create = entry.create;
        const HRESULT registered = registry.RegisterFactory(
            entry.clsid, entry.progIds,
            [create](const platform::Guid& iid, void** object) { return create(nullptr, iid, object); });
        if (FAILED(registered))
            return registered;
    }
    return S_OK;
}
