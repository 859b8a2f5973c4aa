#pragma once
// The dye mobility calibration step: the mobility of each dye relative to the reference dye.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentCollections.h"
#include "inc/IMobilityCalibration.h"

// Dual; the default interface of DyeMobilityCalibrator.
class IDyeMobilityCalibrator : public IAnalysisStep {
public:
    VAZ_INTERFACE(IDyeMobilityCalibrator, IAnalysisStep, "{ED4D7E46-528A-11D3-87DB-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID ComputeDyeMobilityCalibration = 1;
        static constexpr platform::DISPID MobilityCalibration = 2;
    };

    virtual HRESULT ComputeDyeMobilityCalibration(IPeakList* fragmentList, std::int16_t referenceDye,
                                                  LONG dyesDetected) = 0;
    virtual HRESULT get_MobilityCalibration(IMobilityCalibration** calibration) = 0;

protected:
    ~IDyeMobilityCalibrator() = default;
};
