#pragma once
// The calculator that fits a sum of Gaussians by Levenberg-Marquardt.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Dual.
class ILevenbergMarquardt : public platform::IDispatch {
public:
    VAZ_INTERFACE(ILevenbergMarquardt, platform::IDispatch, "{F513F9AE-DC23-49AA-B4B6-FA30D671685B}")

    struct DispId {
        static constexpr platform::DISPID XP = 1;
        static constexpr platform::DISPID YP = 2;
        static constexpr platform::DISPID MatParam = 3;
        static constexpr platform::DISPID ChannelNoise = 4;
        static constexpr platform::DISPID Solve = 5;
        static constexpr platform::DISPID Solution = 6;
    };

    // Arrays of the abscissae and ordinates.
    virtual HRESULT put_XP(const platform::Variant& x) = 0;
    virtual HRESULT put_YP(const platform::Variant& y) = 0;
    // The start parameters, one row per Gaussian.
    virtual HRESULT put_MatParam(const platform::Variant& parameters) = 0;
    virtual HRESULT put_ChannelNoise(double noise) = 0;
    virtual HRESULT Solve(double equalWidth) = 0;
    virtual HRESULT get_Solution(platform::Variant* solution) = 0;

protected:
    ~ILevenbergMarquardt() = default;
};
