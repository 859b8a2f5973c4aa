#include "fragment/sizingcore/ComputeStdMobilityRef.h"

#include <span>

#include "inc/InterfaceVariant.h"

HRESULT ComputeStdMobilityRef::ComputeSMR(ISizeCalibration* calibration, platform::Variant* reference)
{
    if (reference == nullptr) {
        return E_POINTER;
    }
    if (calibration == nullptr) {
        return E_INVALIDARG;
    }
    return E_NOTIMPL;
}

const platform::DispatchTableOf<ComputeStdMobilityRef>& ComputeStdMobilityRef::DispatchMembers()
{
    // ComputeSMR(calibration, out reference): the second argument is written through when the
    // caller passes it by reference.
    static const auto table = platform::DispatchTableOf<ComputeStdMobilityRef>().Method(
        "ComputeSMR", IComputeStdMobilityRef::DispId::ComputeSMR, 2, 0,
        [](ComputeStdMobilityRef& self, std::span<platform::Variant> arguments, platform::Variant*) {
            platform::ComPtr<ISizeCalibration> calibration;
            const HRESULT converted = InterfaceFromVariant(arguments[0], calibration);
            if (FAILED(converted)) {
                return converted;
            }
            platform::Variant* target = arguments[1].Ref() != nullptr ? arguments[1].Ref() : &arguments[1];
            return self.ComputeSMR(calibration.Get(), target);
        });
    return table;
}
