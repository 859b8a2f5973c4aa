#include "fragment/sizingcore/PeakList0.h"

#include "fragment/sizingcore/StepValues.h"
#include "fragment/sizingcore/StepDispatch.h"

PeakList0::PeakList0() : IAnalysisStepImpl("PeakList0", "version", platform::IidOf<IPeakList0A>()) {}

HRESULT PeakList0::get_PeakList(IPeakList** peaks) { return GetHeldInterface(peakList_, peaks); }

HRESULT PeakList0::put_PeakList(IPeakList* peaks) { return PutHeldInterface(peakList_, peaks); }

HRESULT PeakList0::get_QuantitationPeakStart(std::int16_t /*dye*/, float* /*start*/) { return E_NOTIMPL; }
HRESULT PeakList0::put_QuantitationPeakStart(std::int16_t /*dye*/, float /*start*/) { return E_NOTIMPL; }
HRESULT PeakList0::get_QuantitationPeakStop(std::int16_t /*dye*/, float* /*stop*/) { return E_NOTIMPL; }
HRESULT PeakList0::put_QuantitationPeakStop(std::int16_t /*dye*/, float /*stop*/) { return E_NOTIMPL; }

HRESULT PeakList0::get_DetectedDyes(LONG* dyes) { return sizingcore::GetValue(detectedDyes_, dyes); }
HRESULT PeakList0::put_DetectedDyes(LONG dyes) { return sizingcore::PutDetectedDyes(dyes, detectedDyes_); }

HRESULT PeakList0::get_StandardMobilityReference(ISizeCalibration** reference)
{
    return GetHeldInterface(standardMobilityReference_, reference);
}

HRESULT PeakList0::put_StandardMobilityReference(ISizeCalibration* reference)
{
    return PutHeldInterface(standardMobilityReference_, reference);
}

HRESULT PeakList0::DoSamplePeakListProcessing(float /*effectiveCapillaryLength*/, float /*totalCapillaryLength*/,
                                              float /*separationVoltage*/)
{
    return E_NOTIMPL;
}

HRESULT PeakList0::get_SizeStandard(ISizeStandard** standard) { return GetHeldInterface(sizeStandard_, standard); }

HRESULT PeakList0::put_SizeStandard(ISizeStandard* standard) { return PutHeldInterface(sizeStandard_, standard); }

HRESULT PeakList0::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

HRESULT PeakList0::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    return PutHeldInterface(results_, results);
}

HRESULT PeakList0::LocateQuantitationStandards() { return E_NOTIMPL; }
HRESULT PeakList0::LocateSizeStandards() { return E_NOTIMPL; }
HRESULT PeakList0::LocateSNPSizeStandards() { return E_NOTIMPL; }
HRESULT PeakList0::ClearSizeAndStandardInfoFromFragments() { return E_NOTIMPL; }

const platform::DispatchTableOf<PeakList0>& PeakList0::DispatchMembers()
{
    using Ids = IPeakList0A::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<PeakList0> members;
        AddStepDispatchMembers(members);
        sizingcore::StepDispatchBuilder<PeakList0>(members)
            .Interface("PeakList", Ids::PeakList, &PeakList0::get_PeakList, &PeakList0::put_PeakList)
            .DyeFloat("QuantitationPeakStart", Ids::QuantitationPeakStart, &PeakList0::get_QuantitationPeakStart,
                      &PeakList0::put_QuantitationPeakStart)
            .DyeFloat("QuantitationPeakStop", Ids::QuantitationPeakStop, &PeakList0::get_QuantitationPeakStop,
                      &PeakList0::put_QuantitationPeakStop)
            .Value("DetectedDyes", Ids::DetectedDyes, &PeakList0::get_DetectedDyes, &PeakList0::put_DetectedDyes)
            .Interface("StandardMobilityReference", Ids::StandardMobilityReference,
                       &PeakList0::get_StandardMobilityReference, &PeakList0::put_StandardMobilityReference)
            .Method("DoSamplePeakListProcessing", Ids::DoSamplePeakListProcessing, 3,
                    [](PeakList0& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        float settings[3] = {};
                        const HRESULT converted = sizingcore::ArgumentsAsFloats(arguments, settings);
                        return FAILED(converted) ? converted
                                                 : self.DoSamplePeakListProcessing(settings[0], settings[1], settings[2]);
                    })
            .Interface("SizeStandard", Ids::SizeStandard, &PeakList0::get_SizeStandard, &PeakList0::put_SizeStandard)
            .Interface("FragmentAnalysisResults", Ids::FragmentAnalysisResults, &PeakList0::get_FragmentAnalysisResults,
                       &PeakList0::put_FragmentAnalysisResults)
            .Method("LocateQuantitationStandards", Ids::LocateQuantitationStandards,
                    &PeakList0::LocateQuantitationStandards)
            .Method("LocateSizeStandards", Ids::LocateSizeStandards, &PeakList0::LocateSizeStandards)
            .Method("LocateSNPSizeStandards", Ids::LocateSNPSizeStandards, &PeakList0::LocateSNPSizeStandards)
            .Method("ClearSizeAndStandardInfoFromFragments", Ids::ClearSizeAndStandardInfoFromFragments,
                    &PeakList0::ClearSizeAndStandardInfoFromFragments);
        return members;
    }();
    return table;
}
