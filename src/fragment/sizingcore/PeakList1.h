#pragma once
// The class of the method peak-list step: its step frame, the references it holds, the per-dye
// quantitation amounts and noise and the detected-dye set. Sizing and quantitation themselves
// (DoMethodPeakListProcessing, ComputeFragmentSizesAndQuantitation) are not part of this build
// and answer E_NOTIMPL.
#include <cstdint>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "fragment/sizingcore/StepValues.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/IPeakList1.h"

class PeakList1 final : public IAnalysisStepImpl<IPeakList1A, PeakList1> {
public:
    PeakList1();

    // IPeakList1
    HRESULT get_PeakList(IPeakList** peaks) override;
    HRESULT put_PeakList(IPeakList* peaks) override;
    HRESULT get_QuantitationPeakAmount(std::int16_t dye, float* amount) override;
    HRESULT put_QuantitationPeakAmount(std::int16_t dye, float amount) override;
    HRESULT get_SizeStandard(ISizeStandard** standard) override;
    HRESULT put_SizeStandard(ISizeStandard* standard) override;
    HRESULT get_DetectedDyes(LONG* dyes) override;
    HRESULT put_DetectedDyes(LONG dyes) override;
    HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) override;
    HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) override;
    HRESULT DoMethodPeakListProcessing(std::int16_t analysisMethod, float effectiveCapillaryLength,
                                       float totalCapillaryLength, float separationVoltage) override;
    HRESULT get_DyeEstNoise(std::int16_t dye, float* noise) override;
    HRESULT put_DyeEstNoise(std::int16_t dye, float noise) override;
    // IPeakList1A
    HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) override;
    HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) override;
    HRESULT ComputeFragmentSizesAndQuantitation(std::int16_t analysisMethod) override;

    static const platform::DispatchTableOf<PeakList1>& DispatchMembers();

private:
    platform::ComPtr<IPeakList> peakList_;
    platform::ComPtr<ISizeStandard> sizeStandard_;
    platform::ComPtr<IFragmentAnalysisParameters> parameters_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
    sizingcore::DyeValues quantitationPeakAmount_{};
    sizingcore::DyeValues dyeEstNoise_{};
    LONG detectedDyes_ = 0;
};
