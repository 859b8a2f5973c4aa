#pragma once
// EstPhiAmoeba: the calculator that fits the filter parameters (phi0, phi1, phi2) to a log power
// spectrum by the downhill simplex, for outside callers. Every method writes its ENTER and EXIT
// lines (and its refusals and caught failures) to the debugger output.
#include <cstdint>

#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "inc/IEstPhiAmoeba.h"
#include "platform/com/DispatchTable.h"

class EstPhiAmoeba final : public platform::DispatchObject<EstPhiAmoeba, IEstPhiAmoeba> {
public:
    EstPhiAmoeba();
    ~EstPhiAmoeba() override;

    HRESULT put_Nu(const platform::Variant& frequencies) override;
    HRESULT put_lnP(const platform::Variant& logPower) override;
    HRESULT get_CX(platform::Variant* point) override;
    HRESULT put_CX(const platform::Variant& point) override;
    HRESULT put_Spsd(double totalPower) override;
    HRESULT put_P1(double zeroFrequencyPower) override;
    HRESULT put_Dimension(double dimension) override;
    HRESULT Solve(double tolerance) override;

    static const platform::DispatchTableOf<EstPhiAmoeba>& DispatchMembers();

private:
    HRESULT PutArray(const char* prefix, const platform::Variant& value, DoubleVector& target);
    HRESULT PutNumber(const char* prefix, double value, double& target);

    DoubleVector nu_;
    DoubleVector lnP_;
    DoubleVector cx_;
    double spsd_ = 0.0;
    double p1_ = 0.0;
    std::int32_t dimension_ = 0;
};
