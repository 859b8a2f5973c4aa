#pragma once
// A size calibration: the selected standard peaks, their times and the curve from time to size.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class ISizeCalibration : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISizeCalibration, platform::IDispatch, "{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}")

protected:
    ~ISizeCalibration() = default;
};

// Dual.
class ISizeCalibration2 : public ISizeCalibration {
public:
    VAZ_INTERFACE(ISizeCalibration2, ISizeCalibration, "{7BBF8415-18D3-11D5-92F5-0010B5524994}")

protected:
    ~ISizeCalibration2() = default;
};
