#include "sequencing/seqnumerics/SplineCurve.h"

void SplineCurve::SetSampled(const SampledVector& x, const DoubleVector& y) {
    abscissa_ = x;
    ordinates_ = y;
    Refit();
}

void SplineCurve::Set(const DoubleVector& x, const DoubleVector& y, bool uniform) {
    abscissa_.AssignValues(x, uniform);
    ordinates_ = y;
    Refit();
}

void SplineCurve::SetUniform(double start, double step, const double* y, int n) {
    abscissa_.SetUniformCount(start, step, n);
    ordinates_.Assign(y, n);
    Refit();
}

void SplineCurve::SetArrays(const double* x, const double* y, int n, bool uniform) {
    abscissa_.AssignValues(x, n, uniform);
    ordinates_.Assign(y, n);
    Refit();
}

int SplineCurve::EvaluateRange(double q0, double qh, int m, double* out) const {
    if (abscissa_.IsUniform())
        return CubicSpline::EvaluateRange(abscissa_.GetStart(), abscissa_.GetInterval(), ordinates_.GetData(), q0, qh, m, out);
    return CubicSpline::EvaluateRangeAt(abscissa_.GetData(), ordinates_.GetData(), q0, qh, m, out);
}

int SplineCurve::EvaluateAt(const double* points, int m, double* out) const {
    if (abscissa_.IsUniform())
        return CubicSpline::EvaluateUniformAt(abscissa_.GetStart(), abscissa_.GetInterval(), ordinates_.GetData(), points, m, out);
    return CubicSpline::EvaluateAt(abscissa_.GetData(), ordinates_.GetData(), points, m, out);
}
