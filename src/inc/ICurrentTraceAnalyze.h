#pragma once
// The current-trace step: checks the separation current of a run.
#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisResults.h"

// Dual; the default interface of CurrentTraceAnalyze.
class ICurrentTraceAnalyze : public IAnalysisStep {
public:
    VAZ_INTERFACE(ICurrentTraceAnalyze, IAnalysisStep, "{C04CD960-331F-40FC-A6F4-A2A7A78E5F2B}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID FragmentAnalysisResults = 1;
        static constexpr platform::DISPID DoAnalysis = 2;
    };

    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;
    virtual HRESULT DoAnalysis() = 0;

protected:
    ~ICurrentTraceAnalyze() = default;
};
