#pragma once
// The fragment-analysis parameter set: size standard, calibrations, locus tags and the settings of each analysis method.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IFragmentAnalysisParameters : public platform::IDispatch {
public:
    VAZ_INTERFACE(IFragmentAnalysisParameters, platform::IDispatch, "{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}")

protected:
    ~IFragmentAnalysisParameters() = default;
};

// Dual.
class IFragmentAnalysisParameters2 : public IFragmentAnalysisParameters {
public:
    VAZ_INTERFACE(IFragmentAnalysisParameters2, IFragmentAnalysisParameters, "{D36775D7-3091-4141-919A-6CAE43ABCAFB}")

protected:
    ~IFragmentAnalysisParameters2() = default;
};
