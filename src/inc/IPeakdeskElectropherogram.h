#pragma once
// The analysed data of a result: channel data, dye traces, noise estimates and the analysis range.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IPeakdeskElectropherogram : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPeakdeskElectropherogram, platform::IDispatch, "{6C0C3CCE-D736-11D2-877E-00A0C9B6CD6C}")

protected:
    ~IPeakdeskElectropherogram() = default;
};
