#include "fragment/sizingcore/PeakList1.h"

#include "fragment/sizingcore/StepDispatch.h"

// Errors are reported for IPeakList1, not for the default interface.
PeakList1::PeakList1() : IAnalysisStepImpl("PeakList1", "version", platform::IidOf<IPeakList1>()) {}

HRESULT PeakList1::get_PeakList(IPeakList** peaks) { return GetHeldInterface(peakList_, peaks); }

HRESULT PeakList1::put_PeakList(IPeakList* peaks) { return PutHeldInterface(peakList_, peaks); }

HRESULT PeakList1::get_QuantitationPeakAmount(std::int16_t dye, float* amount)
{
    return sizingcore::GetDyeValue(quantitationPeakAmount_, dye, amount);
}

HRESULT PeakList1::put_QuantitationPeakAmount(std::int16_t dye, float amount)
{
    return sizingcore::PutDyeValue(quantitationPeakAmount_, dye, amount);
}

HRESULT PeakList1::get_SizeStandard(ISizeStandard** standard) { return GetHeldInterface(sizeStandard_, standard); }

HRESULT PeakList1::put_SizeStandard(ISizeStandard* standard) { return PutHeldInterface(sizeStandard_, standard); }

HRESULT PeakList1::get_DetectedDyes(LONG* dyes) { return sizingcore::GetValue(detectedDyes_, dyes); }
HRESULT PeakList1::put_DetectedDyes(LONG dyes) { return sizingcore::PutDetectedDyes(dyes, detectedDyes_); }

HRESULT PeakList1::get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters)
{
    return GetHeldInterface(parameters_, parameters);
}

HRESULT PeakList1::put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters)
{
    return PutHeldInterface(parameters_, parameters);
}

HRESULT PeakList1::DoMethodPeakListProcessing(std::int16_t /*analysisMethod*/, float /*effectiveCapillaryLength*/,
                                              float /*totalCapillaryLength*/, float /*separationVoltage*/)
{
    return E_NOTIMPL;
}

HRESULT PeakList1::get_DyeEstNoise(std::int16_t dye, float* noise)
{
    return sizingcore::GetDyeValue(dyeEstNoise_, dye, noise);
}
HRESULT PeakList1::put_DyeEstNoise(std::int16_t dye, float noise)
{
    return sizingcore::PutDyeValue(dyeEstNoise_, dye, noise);
}

HRESULT PeakList1::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

HRESULT PeakList1::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    return PutHeldInterface(results_, results);
}

HRESULT PeakList1::ComputeFragmentSizesAndQuantitation(std::int16_t /*analysisMethod*/) { return E_NOTIMPL; }

const platform::DispatchTableOf<PeakList1>& PeakList1::DispatchMembers()
{
    using Ids = IPeakList1A::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<PeakList1> members;
        AddStepDispatchMembers(members);
        sizingcore::StepDispatchBuilder<PeakList1>(members)
            .Interface("PeakList", Ids::PeakList, &PeakList1::get_PeakList, &PeakList1::put_PeakList)
            .DyeFloat("QuantitationPeakAmount", Ids::QuantitationPeakAmount, &PeakList1::get_QuantitationPeakAmount,
                      &PeakList1::put_QuantitationPeakAmount)
            .Interface("SizeStandard", Ids::SizeStandard, &PeakList1::get_SizeStandard, &PeakList1::put_SizeStandard)
            .Value("DetectedDyes", Ids::DetectedDyes, &PeakList1::get_DetectedDyes, &PeakList1::put_DetectedDyes)
            .Interface("FragmentAnalysisParameters", Ids::FragmentAnalysisParameters,
                       &PeakList1::get_FragmentAnalysisParameters, &PeakList1::put_FragmentAnalysisParameters)
            .Method("DoMethodPeakListProcessing", Ids::DoMethodPeakListProcessing, 4,
                    [](PeakList1& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        std::int16_t method = 0;
                        float settings[3] = {};
                        HRESULT converted = sizingcore::ArgumentAsShort(arguments[0], &method);
                        if (SUCCEEDED(converted)) {
                            converted = sizingcore::ArgumentsAsFloats(arguments.subspan(1), settings);
                        }
                        return FAILED(converted)
                                   ? converted
                                   : self.DoMethodPeakListProcessing(method, settings[0], settings[1], settings[2]);
                    })
            .DyeFloat("DyeEstNoise", Ids::DyeEstNoise, &PeakList1::get_DyeEstNoise, &PeakList1::put_DyeEstNoise)
            .Interface("FragmentAnalysisResults", Ids::FragmentAnalysisResults, &PeakList1::get_FragmentAnalysisResults,
                       &PeakList1::put_FragmentAnalysisResults)
            .Method("ComputeFragmentSizesAndQuantitation", Ids::ComputeFragmentSizesAndQuantitation, 1,
                    [](PeakList1& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        std::int16_t method = 0;
                        const HRESULT converted = sizingcore::ArgumentAsShort(arguments[0], &method);
                        return FAILED(converted) ? converted : self.ComputeFragmentSizesAndQuantitation(method);
                    });
        return members;
    }();
    return table;
}
