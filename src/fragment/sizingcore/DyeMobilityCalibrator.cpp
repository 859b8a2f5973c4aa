#include "fragment/sizingcore/DyeMobilityCalibrator.h"

#include "fragment/sizingcore/StepDispatch.h"

DyeMobilityCalibrator::DyeMobilityCalibrator()
    : IAnalysisStepImpl("DyeMobilityCalibrator", "version", platform::IidOf<IDyeMobilityCalibrator>())
{
}

HRESULT DyeMobilityCalibrator::ComputeDyeMobilityCalibration(IPeakList* fragmentList, std::int16_t /*referenceDye*/,
                                                             LONG /*dyesDetected*/)
{
    if (fragmentList == nullptr) {
        return E_INVALIDARG;
    }
    return E_NOTIMPL;
}

HRESULT DyeMobilityCalibrator::get_MobilityCalibration(IMobilityCalibration** calibration)
{
    return GetHeldInterface(calibration_, calibration);
}

const platform::DispatchTableOf<DyeMobilityCalibrator>& DyeMobilityCalibrator::DispatchMembers()
{
    using Ids = IDyeMobilityCalibrator::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<DyeMobilityCalibrator> members;
        AddStepDispatchMembers(members);
        sizingcore::StepDispatchBuilder<DyeMobilityCalibrator>(members)
            .Method("ComputeDyeMobilityCalibration", Ids::ComputeDyeMobilityCalibration, 3,
                    [](DyeMobilityCalibrator& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        platform::ComPtr<IPeakList> fragments;
                        std::int16_t referenceDye = 0;
                        std::int32_t dyesDetected = 0;
                        HRESULT converted = InterfaceFromVariant(arguments[0], fragments);
                        if (SUCCEEDED(converted)) {
                            converted = sizingcore::ArgumentAsShort(arguments[1], &referenceDye);
                        }
                        if (SUCCEEDED(converted)) {
                            converted = platform::ArgumentAs(arguments[2], &dyesDetected);
                        }
                        return FAILED(converted) ? converted
                                                 : self.ComputeDyeMobilityCalibration(fragments.Get(), referenceDye,
                                                                                      dyesDetected);
                    })
            .Interface("MobilityCalibration", Ids::MobilityCalibration, &DyeMobilityCalibrator::get_MobilityCalibration);
        return members;
    }();
    return table;
}
