#pragma once
// The analysis step: finds and characterises the peaks of every dye trace.
#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisParameters.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/IFragmentCollections.h"
#include "inc/IPeakdeskElectropherogram.h"

// Dual.
class IAnalyze : public IAnalysisStep {
public:
    VAZ_INTERFACE(IAnalyze, IAnalysisStep, "{77476296-3573-11D3-87C0-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID PeakdeskElectropherogram = 1;
        static constexpr platform::DISPID FragmentAnalysisParameters = 2;
        static constexpr platform::DISPID CVMigrationOffset = 3;
        static constexpr platform::DISPID DoAnalysis = 4;
        static constexpr platform::DISPID TotalCapillaryLength = 5;
        static constexpr platform::DISPID EffectiveCapillaryLength = 6;
        static constexpr platform::DISPID SeparationVoltage = 7;
        static constexpr platform::DISPID PeakList = 8;
    };

    virtual HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram) = 0;
    virtual HRESULT put_PeakdeskElectropherogram(IPeakdeskElectropherogram* electropherogram) = 0;
    virtual HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) = 0;
    virtual HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) = 0;
    // Data points.
    virtual HRESULT get_CVMigrationOffset(float* offset) = 0;
    virtual HRESULT put_CVMigrationOffset(float offset) = 0;
    virtual HRESULT DoAnalysis() = 0;
    // Centimetres.
    virtual HRESULT get_TotalCapillaryLength(float* length) = 0;
    virtual HRESULT put_TotalCapillaryLength(float length) = 0;
    virtual HRESULT get_EffectiveCapillaryLength(float* length) = 0;
    virtual HRESULT put_EffectiveCapillaryLength(float length) = 0;
    // Volts.
    virtual HRESULT get_SeparationVoltage(float* voltage) = 0;
    virtual HRESULT put_SeparationVoltage(float voltage) = 0;
    virtual HRESULT get_PeakList(IPeakList** peaks) = 0;

protected:
    ~IAnalyze() = default;
};

// Dual; the default interface of Analyze.
class IAnalyzeA : public IAnalyze {
public:
    VAZ_INTERFACE(IAnalyzeA, IAnalyze, "{2907AB30-55E6-4208-9E43-D8DD9D7B8FB1}")

    struct DispId : IAnalyze::DispId {
        static constexpr platform::DISPID FragmentAnalysisResults = 9;
    };

    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;

protected:
    ~IAnalyzeA() = default;
};
