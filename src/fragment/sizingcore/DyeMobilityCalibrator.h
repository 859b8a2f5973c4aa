#pragma once
// The class of the dye mobility calibration step: its step frame and the calibration it hands
// out. The calibration itself is not part of this build: ComputeDyeMobilityCalibration refuses
// a missing fragment list and otherwise answers E_NOTIMPL.
#include <cstdint>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/IDyeMobilityCalibrator.h"

class DyeMobilityCalibrator final : public IAnalysisStepImpl<IDyeMobilityCalibrator, DyeMobilityCalibrator> {
public:
    DyeMobilityCalibrator();

    HRESULT ComputeDyeMobilityCalibration(IPeakList* fragmentList, std::int16_t referenceDye,
                                          LONG dyesDetected) override;
    HRESULT get_MobilityCalibration(IMobilityCalibration** calibration) override;

    static const platform::DispatchTableOf<DyeMobilityCalibrator>& DispatchMembers();

private:
    platform::ComPtr<IMobilityCalibration> calibration_;
};
