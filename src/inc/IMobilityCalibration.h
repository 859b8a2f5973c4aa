#pragma once
// A dye mobility calibration: a 4 by 4 matrix of singles by channel and dye.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class IMobilityCalibration : public platform::IDispatch {
public:
    VAZ_INTERFACE(IMobilityCalibration, platform::IDispatch, "{41572FB0-1937-11D3-8795-00A0C9B6CD6C}")

    // The element at (channel, dye), both 0 to 3; E_INVALIDARG otherwise.
    virtual HRESULT get_MobilityMatrix(std::int16_t channel, std::int16_t dye, float* value) = 0;
    virtual HRESULT put_MobilityMatrix(std::int16_t channel, std::int16_t dye, float value) = 0;

protected:
    ~IMobilityCalibration() = default;
};
