#pragma once
// A cubic spline that owns its data, an abscissa and the ordinates: setting the data fits the
// spline at once, and evaluation needs only the query points. The spline's uniform flag follows
// the abscissa's at every fit.
#include "sequencing/seqnumerics/CubicSpline.h"
#include "sequencing/seqnumerics/SampledVector.h"

class SplineCurve : public CubicSpline {
public:
    SplineCurve() = default;

    void SetSampled(const SampledVector& x, const DoubleVector& y);
    void Set(const DoubleVector& x, const DoubleVector& y, bool uniform);
    void SetUniform(double start, double step, const double* y, int n);
    void SetArrays(const double* x, const double* y, int n, bool uniform);

    double ValueAt(double t) const { return CubicSpline::ValueAt(abscissa_, ordinates_, t); }
    int ResampleSampled(const SampledVector& query, DoubleVector& out) const {
        return CubicSpline::Resample(abscissa_, ordinates_, query, out);
    }
    int Resample(const DoubleVector& query, DoubleVector& out, bool uniformQuery) const {
        return CubicSpline::ResampleInto(abscissa_, ordinates_, query, out, uniformQuery);
    }
    int ResampleArray(const DoubleVector& query, double* out, bool uniformQuery) const {
        return CubicSpline::ResampleArrays(abscissa_, ordinates_, query, out, uniformQuery);
    }
    int EvaluateRange(double q0, double qh, int m, double* out) const;
    int EvaluateAt(const double* points, int m, double* out) const;

    double GetStart() const { return abscissa_.GetStart(); }
    double GetStartOrZero() const { return count_ > 0 ? abscissa_.GetStart() : 0.0; }
    double GetStep() const { return abscissa_.GetInterval(); }
    double GetInterval() const { return abscissa_.GetInterval(); }
    const SampledVector& GetAbscissa() const { return abscissa_; }
    const DoubleVector& GetOrdinates() const { return ordinates_; }

private:
    void Refit() { CubicSpline::Fit(abscissa_, ordinates_); }

    SampledVector abscissa_;
    DoubleVector ordinates_;
};
