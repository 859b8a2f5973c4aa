#pragma once
// The calculator that detects raw peaks in one trace.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Dual.
class IPeakDetect : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPeakDetect, platform::IDispatch, "{68680C38-58F3-4B9B-BB89-B0736DA9A49B}")

    struct DispId {
        static constexpr platform::DISPID Data = 1;
        static constexpr platform::DISPID NoiseMultiplier = 2;
        static constexpr platform::DISPID FilterWidth = 3;
        static constexpr platform::DISPID ThresholdMultiplier = 4;
        static constexpr platform::DISPID InputNoise = 5;
        static constexpr platform::DISPID DoPeakDetect = 6;
        static constexpr platform::DISPID Heights = 7;
        static constexpr platform::DISPID Slopes = 8;
        static constexpr platform::DISPID States = 9;
        static constexpr platform::DISPID Events = 10;
    };

    virtual HRESULT put_Data(const platform::Variant& data) = 0;
    virtual HRESULT put_NoiseMultiplier(double multiplier) = 0;
    virtual HRESULT put_FilterWidth(double width) = 0;
    virtual HRESULT put_ThresholdMultiplier(double multiplier) = 0;
    virtual HRESULT put_InputNoise(double noise) = 0;
    virtual HRESULT DoPeakDetect() = 0;
    virtual HRESULT get_Heights(platform::Variant* heights) = 0;
    virtual HRESULT get_Slopes(platform::Variant* slopes) = 0;
    virtual HRESULT get_States(platform::Variant* states) = 0;
    virtual HRESULT get_Events(platform::Variant* events) = 0;

protected:
    ~IPeakDetect() = default;
};
