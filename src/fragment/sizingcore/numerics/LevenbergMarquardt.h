#pragma once
// LevenbergMarquardt: the calculator that fits a sum of Gaussian peaks to data points by the
// Levenberg-Marquardt fit, for outside callers. It writes a debugger line only on failures.
#include <vector>

#include "fragment/sizingcore/numerics/GaussianSumFit.h"
#include "fragment/sizingcore/numerics/NumericArrays.h"
#include "inc/ILevenbergMarquardt.h"
#include "platform/com/DispatchTable.h"

class LevenbergMarquardt final
    : public platform::DispatchObject<LevenbergMarquardt, ILevenbergMarquardt> {
public:
    HRESULT put_XP(const platform::Variant& x) override;
    HRESULT put_YP(const platform::Variant& y) override;
    // A two-dimensional array: one row per peak (first index) of amplitude, centre, width and
    // the number of data points of the peak's stretch (second index).
    HRESULT put_MatParam(const platform::Variant& parameters) override;
    HRESULT put_ChannelNoise(double noise) override;
    // A non-zero flag (not NaN) fits one width shared by all peaks.
    HRESULT Solve(double equalWidth) override;
    // One row per peak: amplitude, centre, width.
    HRESULT get_Solution(platform::Variant* solution) override;

    static const platform::DispatchTableOf<LevenbergMarquardt>& DispatchMembers();

private:
    HRESULT PutArray(const char* prefix, const platform::Variant& value, DoubleVector& target);

    DoubleVector xp_;
    DoubleVector yp_;
    std::vector<PeakStartRecord> parameterRows_;
    double channelNoise_ = 0.0;
    bool solved_ = false;
    DoubleMatrix solution_;
};
