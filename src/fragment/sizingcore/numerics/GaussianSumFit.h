#pragma once
// GaussianSumFit: a Levenberg-Marquardt fit of a sum of Gaussian peaks A exp(-((x - mu) / W)^2)
// to a stretch of trace data. Every peak parameter is fitted as its square root, so fitted
// amplitudes, centres and widths never turn negative; one width may be shared by all peaks;
// weights come from sigma_i = sqrt(noise^2 + max(y_i, 0)). The iteration runs in single
// precision on 1-based work arrays and always makes two passes; a system that turns singular
// gives an all-zero result rather than an error.
#include <array>
#include <cstdint>
#include <vector>

#include "fragment/sizingcore/numerics/NumericArrays.h"

// Amplitude, centre, width and the number of data points of the peak's stretch (truncated
// towards zero). Neighbouring stretches share their end point.
using PeakStartRecord = std::array<double, 4>;

class GaussianSumFit {
public:
    explicit GaussianSumFit(bool sharedWidth);
    ~GaussianSumFit();
    GaussianSumFit(const GaussianSumFit&) = delete;
    GaussianSumFit& operator=(const GaussianSumFit&) = delete;

    // One row (A, mu, W) per record, in order. x and y must hold at least N = (sum of the point
    // counts) - (records - 1) values, of which the first N are fitted. No records give a matrix
    // without rows. Before computing, NumericError is raised for too short x or y, a start
    // amplitude, centre or width that is negative or NaN, and point counts that leave no point.
    DoubleMatrix Fit(const DoubleVector& x, const DoubleVector& y,
                     const std::vector<PeakStartRecord>& records, double noise);

    // Number of data points and of fitted parameters of the last Fit.
    std::int32_t PointCount() const { return points_; }
    std::int32_t ParameterCount() const { return ma_; }
    // Step calls of the last Fit (both passes, the covariance steps included).
    std::int32_t StepCount() const { return steps_; }

private:
    // One damped Gauss-Newton step; 0, or 1 or 2 when the elimination finds the system singular.
    int Step(float& lambda, float& chisq);
    void Curvature(float* a, float** alpha, float* beta, float& chisq);
    static int GaussJordan(float** a, std::int32_t n, float** b, std::int32_t m);
    void ExpandCovariance(float** covariance);
    float Model(float x, const float* a, float* derivatives) const;
    void ReleaseStepArrays();

    bool sharedWidth_;
    std::int32_t mfit_ = 0;
    std::int32_t ma_ = 0;
    float previousChisq_ = 0.0f;
    float* trial_ = nullptr;
    float* rhs_ = nullptr;
    float* step_ = nullptr;
    float** stepMatrix_ = nullptr;
    std::int32_t stepArraysSize_ = 0;

    // Arrays of the fit in progress (1-based, owned by Fit).
    std::int32_t points_ = 0;
    std::int32_t peaks_ = 0;
    std::int32_t steps_ = 0;
    float* x_ = nullptr;
    float* y_ = nullptr;
    float* sigma_ = nullptr;
    std::int32_t* fitted_ = nullptr;
    float* a_ = nullptr;
    float** alpha_ = nullptr;
    float** working_ = nullptr;
    float* derivatives_ = nullptr;
};
