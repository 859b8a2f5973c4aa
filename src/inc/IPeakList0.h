#pragma once
// The sample peak-list step: locates the size, SNP and quantitation standards among the peaks.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/IFragmentCollections.h"
#include "inc/ISizeCalibration.h"
#include "inc/ISizeStandard.h"

// Dual.
class IPeakList0 : public IAnalysisStep {
public:
    VAZ_INTERFACE(IPeakList0, IAnalysisStep, "{BDC0D4C1-4155-11D3-87D3-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID PeakList = 1;
        static constexpr platform::DISPID QuantitationPeakStart = 2;
        static constexpr platform::DISPID QuantitationPeakStop = 3;
        static constexpr platform::DISPID DetectedDyes = 4;
        static constexpr platform::DISPID StandardMobilityReference = 5;
        static constexpr platform::DISPID DoSamplePeakListProcessing = 6;
        static constexpr platform::DISPID SizeStandard = 7;
    };

    virtual HRESULT get_PeakList(IPeakList** peaks) = 0;
    virtual HRESULT put_PeakList(IPeakList* peaks) = 0;
    virtual HRESULT get_QuantitationPeakStart(std::int16_t dye, float* start) = 0;
    virtual HRESULT put_QuantitationPeakStart(std::int16_t dye, float start) = 0;
    virtual HRESULT get_QuantitationPeakStop(std::int16_t dye, float* stop) = 0;
    virtual HRESULT put_QuantitationPeakStop(std::int16_t dye, float stop) = 0;
    // One bit per dye in the low four bits.
    virtual HRESULT get_DetectedDyes(LONG* dyes) = 0;
    virtual HRESULT put_DetectedDyes(LONG dyes) = 0;
    virtual HRESULT get_StandardMobilityReference(ISizeCalibration** reference) = 0;
    virtual HRESULT put_StandardMobilityReference(ISizeCalibration* reference) = 0;
    virtual HRESULT DoSamplePeakListProcessing(float effectiveCapillaryLength, float totalCapillaryLength,
                                               float separationVoltage) = 0;
    virtual HRESULT get_SizeStandard(ISizeStandard** standard) = 0;
    virtual HRESULT put_SizeStandard(ISizeStandard* standard) = 0;

protected:
    ~IPeakList0() = default;
};

// Dual; the default interface of PeakList0.
class IPeakList0A : public IPeakList0 {
public:
    VAZ_INTERFACE(IPeakList0A, IPeakList0, "{96948E43-6E67-4AA9-B789-CD9EBF93CE59}")

    struct DispId : IPeakList0::DispId {
        static constexpr platform::DISPID FragmentAnalysisResults = 8;
        static constexpr platform::DISPID LocateQuantitationStandards = 9;
        static constexpr platform::DISPID LocateSizeStandards = 10;
        static constexpr platform::DISPID LocateSNPSizeStandards = 11;
        static constexpr platform::DISPID ClearSizeAndStandardInfoFromFragments = 12;
    };

    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;
    virtual HRESULT LocateQuantitationStandards() = 0;
    virtual HRESULT LocateSizeStandards() = 0;
    virtual HRESULT LocateSNPSizeStandards() = 0;
    virtual HRESULT ClearSizeAndStandardInfoFromFragments() = 0;

protected:
    ~IPeakList0A() = default;
};
