#pragma once
// The pre-analysis step: raw channel data in, the analysed electropherogram and dye spectra out.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisParameters.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/IPeakdeskElectropherogram.h"

// Dual.
class IPreAnalyze : public IAnalysisStep {
public:
    VAZ_INTERFACE(IPreAnalyze, IAnalysisStep, "{77476294-3573-11D3-87C0-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID SetDataDimensions = 1;
        static constexpr platform::DISPID PutChannelDataFloat = 2;
        static constexpr platform::DISPID PutChannelDataInt = 3;
        static constexpr platform::DISPID DoPreAnalysis = 4;
        static constexpr platform::DISPID PeakdeskElectropherogram = 5;
        static constexpr platform::DISPID FragmentAnalysisParameters = 6;
    };

    virtual HRESULT SetDataDimensions(LONG dataPoints, std::int16_t channels) = 0;
    // `data` holds `points` values.
    virtual HRESULT PutChannelDataFloat(std::int16_t channel, LONG points, const float* data) = 0;
    virtual HRESULT PutChannelDataInt(std::int16_t channel, LONG points, const LONG* data) = 0;
    virtual HRESULT DoPreAnalysis() = 0;
    virtual HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram) = 0;
    virtual HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) = 0;
    virtual HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) = 0;

protected:
    ~IPreAnalyze() = default;
};

// Dual; the default interface of PreAnalyze.
class IPreAnalyzeA : public IPreAnalyze {
public:
    VAZ_INTERFACE(IPreAnalyzeA, IPreAnalyze, "{0B65B169-6C8E-4241-A3C4-DF0BAB1743B9}")

    struct DispId : IPreAnalyze::DispId {
        static constexpr platform::DISPID FragmentAnalysisResults = 7;
    };

    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;

protected:
    ~IPreAnalyzeA() = default;
};
