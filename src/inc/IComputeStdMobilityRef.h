#pragma once
// The calculator of a standard mobility reference from a size calibration.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "inc/ISizeCalibration.h"

// Dual.
class IComputeStdMobilityRef : public platform::IDispatch {
public:
    VAZ_INTERFACE(IComputeStdMobilityRef, platform::IDispatch, "{D1F142D0-B56D-4D54-AA8D-9CD9A2D4A7F5}")

    struct DispId {
        static constexpr platform::DISPID ComputeSMR = 1;
    };

    virtual HRESULT ComputeSMR(ISizeCalibration* calibration, platform::Variant* reference) = 0;

protected:
    ~IComputeStdMobilityRef() = default;
};
