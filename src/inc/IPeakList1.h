#pragma once
// The method peak-list step: size calibration, fragment sizes and quantitation.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisParameters.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/IFragmentCollections.h"
#include "inc/ISizeStandard.h"

// Dual.
class IPeakList1 : public IAnalysisStep {
public:
    VAZ_INTERFACE(IPeakList1, IAnalysisStep, "{BDC0D4C3-4155-11D3-87D3-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID PeakList = 1;
        static constexpr platform::DISPID QuantitationPeakAmount = 2;
        static constexpr platform::DISPID SizeStandard = 3;
        static constexpr platform::DISPID DetectedDyes = 4;
        static constexpr platform::DISPID FragmentAnalysisParameters = 5;
        static constexpr platform::DISPID DoMethodPeakListProcessing = 6;
        static constexpr platform::DISPID DyeEstNoise = 7;
    };

    virtual HRESULT get_PeakList(IPeakList** peaks) = 0;
    virtual HRESULT put_PeakList(IPeakList* peaks) = 0;
    virtual HRESULT get_QuantitationPeakAmount(std::int16_t dye, float* amount) = 0;
    virtual HRESULT put_QuantitationPeakAmount(std::int16_t dye, float amount) = 0;
    virtual HRESULT get_SizeStandard(ISizeStandard** standard) = 0;
    virtual HRESULT put_SizeStandard(ISizeStandard* standard) = 0;
    // One bit per dye in the low four bits.
    virtual HRESULT get_DetectedDyes(LONG* dyes) = 0;
    virtual HRESULT put_DetectedDyes(LONG dyes) = 0;
    virtual HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) = 0;
    virtual HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) = 0;
    virtual HRESULT DoMethodPeakListProcessing(std::int16_t analysisMethod, float effectiveCapillaryLength,
                                               float totalCapillaryLength, float separationVoltage) = 0;
    virtual HRESULT get_DyeEstNoise(std::int16_t dye, float* noise) = 0;
    virtual HRESULT put_DyeEstNoise(std::int16_t dye, float noise) = 0;

protected:
    ~IPeakList1() = default;
};

// Dual; the default interface of PeakList1.
class IPeakList1A : public IPeakList1 {
public:
    VAZ_INTERFACE(IPeakList1A, IPeakList1, "{91F6351A-69D9-4EE4-A650-B6C4DD973404}")

    struct DispId : IPeakList1::DispId {
        static constexpr platform::DISPID FragmentAnalysisResults = 8;
        static constexpr platform::DISPID ComputeFragmentSizesAndQuantitation = 9;
    };

    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;
    virtual HRESULT ComputeFragmentSizesAndQuantitation(std::int16_t analysisMethod) = 0;

protected:
    ~IPeakList1A() = default;
};
