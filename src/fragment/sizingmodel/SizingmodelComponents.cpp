// The component registry's entry of the fragment object server: registers every class of the
// library under its class id and ProgIDs.
#include <string>
#include <vector>

#include "fragment/sizingmodel/DefaultCalibrations.h"
#include "fragment/sizingmodel/DyeSpectrumSet.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "inc/ComClassFactory.h"
#include "inc/SizingmodelClasses.h"
#include "platform/com/ComponentRegistry.h"

namespace {

// The class of the default calibrations has no class id of its own elsewhere: clients create it
// by its ProgID.
constexpr platform::Guid CLSID_DefaultCalibrations = platform::Guid::FromLiteral("{1F0C5E2A-7B6D-4C39-9E51-3A8D2B7C4E60}");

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
        {CLSID_SizeCalibration, {"VazMk1Sizing.SizeCalibration.1", "VazMk1Sizing.SizeCalibration"},
         &CreateComponentInstance<SizeCalibration>},
        {CLSID_DefaultCalibrations, {DefaultCalibrationsProgId}, &CreateComponentInstance<DefaultCalibrations>},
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
