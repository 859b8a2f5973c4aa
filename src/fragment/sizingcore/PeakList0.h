#pragma once
// The class of the sample peak-list step: its step frame, the references it holds and the
// detected-dye set. The standard location itself (DoSamplePeakListProcessing, the Locate
// members, ClearSizeAndStandardInfoFromFragments) is not part of this build and answers
// E_NOTIMPL; the quantitation window accessors answer E_NOTIMPL in every build.
#include <cstdint>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/IPeakList0.h"

class PeakList0 final : public IAnalysisStepImpl<IPeakList0A, PeakList0> {
public:
    PeakList0();

    // IPeakList0
    HRESULT get_PeakList(IPeakList** peaks) override;
    HRESULT put_PeakList(IPeakList* peaks) override;
    HRESULT get_QuantitationPeakStart(std::int16_t dye, float* start) override;
    HRESULT put_QuantitationPeakStart(std::int16_t dye, float start) override;
    HRESULT get_QuantitationPeakStop(std::int16_t dye, float* stop) override;
    HRESULT put_QuantitationPeakStop(std::int16_t dye, float stop) override;
    HRESULT get_DetectedDyes(LONG* dyes) override;
    HRESULT put_DetectedDyes(LONG dyes) override;
    HRESULT get_StandardMobilityReference(ISizeCalibration** reference) override;
    HRESULT put_StandardMobilityReference(ISizeCalibration* reference) override;
    HRESULT DoSamplePeakListProcessing(float effectiveCapillaryLength, float totalCapillaryLength,
                                       float separationVoltage) override;
    HRESULT get_SizeStandard(ISizeStandard** standard) override;
    HRESULT put_SizeStandard(ISizeStandard* standard) override;
    // IPeakList0A
    HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) override;
    HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) override;
    HRESULT LocateQuantitationStandards() override;
    HRESULT LocateSizeStandards() override;
    HRESULT LocateSNPSizeStandards() override;
    HRESULT ClearSizeAndStandardInfoFromFragments() override;

    static const platform::DispatchTableOf<PeakList0>& DispatchMembers();

private:
    platform::ComPtr<IPeakList> peakList_;
    platform::ComPtr<ISizeCalibration> standardMobilityReference_;
    platform::ComPtr<ISizeStandard> sizeStandard_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
    LONG detectedDyes_ = 0;
};
