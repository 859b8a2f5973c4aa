#pragma once
// The raw data of one sample with its acquisition settings and the ramp times of its method.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "inc/FragmentTypes.h"

// Dual.
class ISampleData : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISampleData, platform::IDispatch, "{42B4D589-2493-11D5-92FC-0010B5524994}")

    // Samples per second.
    virtual HRESULT get_DataRate(float* rate) = 0;
    // Data points.
    virtual HRESULT get_CVDelay(float* delay) = 0;
    // Volts.
    virtual HRESULT get_TargetVoltage(float* voltage) = 0;
    // Centimetres; E_UNEXPECTED when no sample is loaded.
    virtual HRESULT get_CapLengthToDetector(double* length) = 0;
    virtual HRESULT get_CapTotalLength(double* length) = 0;
    // A one-dimensional array of 16 singles: the sample's default dye spectra.
    virtual HRESULT get_SystemDyeSpectraVAR(platform::Variant* spectra) = 0;
    // A one-dimensional array of singles with the channel's samples; channel -1 to 10.
    virtual HRESULT get_ChannelData(eYXDATATYPE channel, platform::Variant* data) = 0;
    // The raw sample data output part the object reads.
    virtual HRESULT put_RawDataHandle(std::uintptr_t part) = 0;
    // Minutes.
    virtual HRESULT get_SeparateStage1Ramp(double* minutes) = 0;
    virtual HRESULT get_SeparateStage2Ramp(double* minutes) = 0;
    virtual HRESULT get_SeparateStage2StartTime(double* minutes) = 0;

protected:
    ~ISampleData() = default;
};
