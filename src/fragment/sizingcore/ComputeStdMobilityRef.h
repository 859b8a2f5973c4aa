#pragma once
// The calculator class of the standard mobility reference. The computation itself is not part
// of this build: ComputeSMR checks its arguments and then answers E_NOTIMPL.
#include "platform/com/DispatchTable.h"
#include "inc/IComputeStdMobilityRef.h"

class ComputeStdMobilityRef final : public platform::DispatchObject<ComputeStdMobilityRef, IComputeStdMobilityRef> {
public:
    HRESULT ComputeSMR(ISizeCalibration* calibration, platform::Variant* reference) override;

    static const platform::DispatchTableOf<ComputeStdMobilityRef>& DispatchMembers();
};
