#include "sequencing/seqnumerics/CubicSpline.h"

#include <cmath>

#include "sequencing/seqnumerics/SampledVector.h"

namespace {

// The tridiagonal solve of the spline equations; interval(i) is the width of interval i
// (0-based, between knots i and i + 1).
template <typename Interval>
int SolveSecondDerivatives(const double* y, int n, double* y2, Interval interval, bool testFirstInterval) {
    auto clear = [&]() {
        for (int i = 0; i < n; ++i) y2[i] = 0.0;
    };
    if (n <= 2) {
        clear();
        return 0;
    }
    if (testFirstInterval && interval(0) == 0.0) {
        clear();
        return -1;
    }
    auto slope = [&](int i) { return (y[i + 1] - y[i]) / interval(i); };
    std::vector<double> p(n), q(n), pivot(n);
    p[0] = 0.0;
    pivot[0] = -interval(0) / 6;
    for (int i = 1; i < n - 1; ++i) {
        const double sub = interval(i - 1) / 6;
        q[i] = sub / pivot[i - 1];
        pivot[i] = (interval(i - 1) + interval(i)) / 3 - sub * q[i];
        if (!(pivot[i] != 0.0) || std::isnan(pivot[i])) {
            clear();
            return -2;
        }
        p[i] = (slope(i) - slope(i - 1) - sub * p[i - 1]) / pivot[i];
    }
    const double sub = interval(n - 2) / 6;
    q[n - 1] = sub / pivot[n - 2];
    pivot[n - 1] = -sub * (q[n - 1] + 1);
    if (!(pivot[n - 1] != 0.0) || std::isnan(pivot[n - 1])) {
        clear();
        return -2;
    }
    y2[n - 1] = -sub * p[n - 2] / pivot[n - 1];
    for (int i = n - 2; i >= 0; --i) y2[i] = p[i] - q[i + 1] * y2[i + 1];
    return 0;
}

// The spline's value at t on interval k (0-based knots k and k + 1), a and b the weights.
double SplineValue(const double* y, const double* y2, int k, double a, double b, double h) {
    return b * y[k + 1] + a * y[k] + h * h * ((b * b * b - b) * y2[k + 1] + (a * a * a - a) * y2[k]) / 6.0;
}

double UniformValue(double x0, double h, const double* y, const double* y2, int n, double t) {
    const double position = (t - x0) / h + 1;
    const double rounded = position + 0.0001;
    int k = std::isnan(rounded) ? 1 : static_cast<int>(std::clamp(rounded, 1.0, static_cast<double>(n - 1)));
    k = std::clamp(k, 1, n - 1);
    const double b = position - k, a = k + 1 - position;
    return SplineValue(y, y2, k - 1, a, b, h);
}

}  // namespace

int SplineSecondDerivatives(const double* x, const double* y, int n, double* y2) {
    return SolveSecondDerivatives(y, n, y2, [x](int i) { return x[i + 1] - x[i]; }, true);
}

int UniformSplineSecondDerivatives(double h, const double* y, int n, double* y2) {
    return SolveSecondDerivatives(y, n, y2, [h](int) { return h; }, false);
}

int SplineEvaluateUniform(double x0, double h, const double* y, const double* y2, int n, int mode, const double* points,
                          double q0, double qh, int m, double* out) {
    if (n < 2 || (mode == 0 && !points)) {
        for (int i = 0; i < m; ++i) out[i] = 0.0;
        return -1;
    }
    double q = q0;
    for (int i = 0; i < m; ++i) {
        const double t = mode == 0 ? points[i] : q;
        out[i] = UniformValue(x0, h, y, y2, n, t);
        q += qh;
    }
    return 0;
}

int SplineEvaluateArrays(const double* x, const double* y, const double* y2, int n, const double* points, int m, double* out) {
    auto clear = [&](int code) {
        for (int i = 0; i < m; ++i) out[i] = 0.0;
        return code;
    };
    if (n < 2 || !points) return clear(-1);
    double smallest = 1.0e10;
    for (int i = 0; i + 1 < n; ++i) smallest = std::min(smallest, x[i + 1] - x[i]);
    if (smallest == 0.0) return clear(-2);
    if (smallest < 0.0) return clear(-1);
    // Query points must ascend: the interval scan never moves back.
    int k = 1;
    for (int i = 0; i < m; ++i) {
        const double t = points[i];
        int interval;
        if (n == 2 || t <= x[1]) {
            interval = 0;
        } else if (t >= x[n - 2]) {
            interval = n - 2;
        } else {
            while (k < n - 2 && t > x[k + 1]) ++k;
            interval = k;
        }
        const double h = x[interval + 1] - x[interval];
        const double b = (t - x[interval]) / h, a = (x[interval + 1] - t) / h;
        out[i] = SplineValue(y, y2, interval, a, b, h);
    }
    return 0;
}

void CubicSpline::Fit(const SampledVector& x, const DoubleVector& y) {
    const int n = std::min(x.GetCount(), y.GetCount());
    if (n <= 1) {
        Resize(std::max(n, 0), true);
        return;
    }
    if (x.IsUniform())
        FitUniform(x.GetInterval(), y.GetData(), n);
    else
        FitArrays(x.GetData(), y.GetData(), n, false);
}

void CubicSpline::FitPoints(const DoubleVector& x, const DoubleVector& y, bool uniform) {
    FitArrays(x.GetData(), y.GetData(), std::min(x.GetCount(), y.GetCount()), uniform);
}

void CubicSpline::FitUniform(double h, const double* y, int n) {
    if (n <= 1) {
        Resize(std::max(n, 0), true);
        return;
    }
    uniform_ = true;
    Resize(n, true);
    status_ = UniformSplineSecondDerivatives(h, y, n, data_);
}

void CubicSpline::FitArrays(const double* x, const double* y, int n, bool uniform) {
    if (n <= 1) {
        Resize(std::max(n, 0), true);
        return;
    }
    uniform_ = uniform;
    Resize(n, true);
    status_ = uniform ? UniformSplineSecondDerivatives(x[1] - x[0], y, n, data_) : SplineSecondDerivatives(x, y, n, data_);
}

double CubicSpline::EvaluateOne(double x0, double h, const double* y, double t) const {
    if (count_ < 2) return 0.0;
    return UniformValue(x0, h, y, data_, count_, t);
}

double CubicSpline::Evaluate(const double* x, const double* y, double t) const {
    double value = 0.0;
    EvaluateAt(x, y, &t, 1, &value);
    return value;
}

double CubicSpline::ValueAt(const DoubleVector& x, const DoubleVector& y, double t) const {
    const int usable = std::min({x.GetCount(), y.GetCount(), count_});
    if (usable < 2) return 0.0;
    if (uniform_) return EvaluateOne(x.GetAt(0), x.GetAt(1) - x.GetAt(0), y.GetData(), t);
    double value = 0.0;
    SplineEvaluateArrays(x.GetData(), y.GetData(), data_, usable, &t, 1, &value);
    return value;
}

int CubicSpline::EvaluateUniformAt(double x0, double h, const double* y, const double* points, int m, double* out) const {
    if (m <= 0) return 0;
    SplineEvaluateUniform(x0, h, y, data_, count_, 0, points, 0, 0, m, out);
    return m;
}

int CubicSpline::EvaluateAt(const double* x, const double* y, const double* points, int m, double* out) const {
    if (m <= 0) return 0;
    if (uniform_)
        SplineEvaluateUniform(x[0], count_ >= 2 ? x[1] - x[0] : 0.0, y, data_, count_, 0, points, 0, 0, m, out);
    else
        SplineEvaluateArrays(x, y, data_, count_, points, m, out);
    return m;
}

int CubicSpline::EvaluateRange(double x0, double h, const double* y, double q0, double qh, int m, double* out) const {
    if (m <= 0) return 0;
    SplineEvaluateUniform(x0, h, y, data_, count_, 1, nullptr, q0, qh, m, out);
    return m;
}

int CubicSpline::EvaluateRangeAt(const double* x, const double* y, double q0, double qh, int m, double* out) const {
    if (m <= 0) return 0;
    if (uniform_) return EvaluateRange(x[0], count_ >= 2 ? x[1] - x[0] : 0.0, y, q0, qh, m, out);
    std::vector<double> points(static_cast<std::size_t>(m));
    double q = q0;
    for (int i = 0; i < m; ++i, q += qh) points[i] = q;
    SplineEvaluateArrays(x, y, data_, count_, points.data(), m, out);
    return m;
}

namespace {

int RangePointCount(double q0, double q1, double qh) {
    if (qh == 0 || q1 < q0) return 0;
    const double quotient = (q1 - q0) / qh + 0.0001;
    if (!(quotient >= 0) || quotient >= 2147483646.0) return 0;
    return static_cast<int>(quotient) + 1;
}

}  // namespace

int CubicSpline::EvaluateRangeNew(double x0, double h, const double* y, double q0, double q1, double qh,
                                  std::vector<double>& out) const {
    const int m = RangePointCount(q0, q1, qh);
    out.assign(static_cast<std::size_t>(m), 0.0);
    return m > 0 ? EvaluateRange(x0, h, y, q0, qh, m, out.data()) : 0;
}

int CubicSpline::EvaluateRangeAtNew(const double* x, const double* y, double q0, double q1, double qh,
                                    std::vector<double>& out) const {
    const int m = RangePointCount(q0, q1, qh);
    out.assign(static_cast<std::size_t>(m), 0.0);
    return m > 0 ? EvaluateRangeAt(x, y, q0, qh, m, out.data()) : 0;
}

int CubicSpline::ResampleArrays(const DoubleVector& x, const DoubleVector& y, const DoubleVector& query, double* out,
                                bool uniformQuery) const {
    const int m = query.GetCount();
    if (m < 2) return m;
    if (uniformQuery) {
        const double q0 = query.GetAt(0), qh = query.GetAt(1) - query.GetAt(0);
        if (uniform_)
            EvaluateRange(x.GetAt(0), x.GetAt(1) - x.GetAt(0), y.GetData(), q0, qh, m, out);
        else
            EvaluateRangeAt(x.GetData(), y.GetData(), q0, qh, m, out);
    } else {
        if (uniform_)
            EvaluateUniformAt(x.GetAt(0), x.GetAt(1) - x.GetAt(0), y.GetData(), query.GetData(), m, out);
        else
            EvaluateAt(x.GetData(), y.GetData(), query.GetData(), m, out);
    }
    return m;
}

int CubicSpline::ResampleInto(const DoubleVector& x, const DoubleVector& y, const DoubleVector& query, DoubleVector& out,
                              bool uniformQuery) const {
    out.Resize(query.GetCount(), true);
    return ResampleArrays(x, y, query, out.GetData(), uniformQuery);
}

int CubicSpline::Resample(const DoubleVector& x, const DoubleVector& y, const SampledVector& query, DoubleVector& out) const {
    return ResampleInto(x, y, query, out, query.IsUniform());
}
