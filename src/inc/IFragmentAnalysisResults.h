#pragma once
// The analysis result of one sample: its electropherogram, peak list, parameters, sample data and status.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IFragmentAnalysisResults : public platform::IDispatch {
public:
    VAZ_INTERFACE(IFragmentAnalysisResults, platform::IDispatch, "{8287541D-F814-11D2-8789-00A0C9B6CD6C}")

protected:
    ~IFragmentAnalysisResults() = default;
};

// Dual.
class IFragmentAnalysisResults2 : public IFragmentAnalysisResults {
public:
    VAZ_INTERFACE(IFragmentAnalysisResults2, IFragmentAnalysisResults, "{F245ECB3-7856-48FC-8B07-0A7185914089}")

protected:
    ~IFragmentAnalysisResults2() = default;
};
