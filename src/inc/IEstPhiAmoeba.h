#pragma once
// The calculator that fits the filter-function model to a power spectrum by downhill simplex.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Dual.
class IEstPhiAmoeba : public platform::IDispatch {
public:
    VAZ_INTERFACE(IEstPhiAmoeba, platform::IDispatch, "{D92053B3-5BB8-49A5-8E04-44EB7AA9613A}")

    struct DispId {
        static constexpr platform::DISPID Nu = 1;
        static constexpr platform::DISPID lnP = 2;
        static constexpr platform::DISPID CX = 3;
        static constexpr platform::DISPID Spsd = 4;
        static constexpr platform::DISPID P1 = 5;
        static constexpr platform::DISPID Dimension = 6;
        static constexpr platform::DISPID Solve = 7;
    };

    // Arrays of doubles: frequencies (cycles per point) and log power.
    virtual HRESULT put_Nu(const platform::Variant& frequencies) = 0;
    virtual HRESULT put_lnP(const platform::Variant& logPower) = 0;
    // The start point before Solve, the solution after it.
    virtual HRESULT get_CX(platform::Variant* point) = 0;
    virtual HRESULT put_CX(const platform::Variant& point) = 0;
    virtual HRESULT put_Spsd(double totalPower) = 0;
    virtual HRESULT put_P1(double zeroFrequencyPower) = 0;
    virtual HRESULT put_Dimension(double dimension) = 0;
    virtual HRESULT Solve(double tolerance) = 0;

protected:
    ~IEstPhiAmoeba() = default;
};
