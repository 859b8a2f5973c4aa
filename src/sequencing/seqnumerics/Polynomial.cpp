#include "sequencing/seqnumerics/Polynomial.h"

#include <cmath>

#include "sequencing/seqnumerics/LinearAlgebra.h"

double Polynomial::Evaluate(const double* c, int degree, double x) {
    return c ? EvaluatePolynomial(c, degree, x) : 0.0;
}

double Polynomial::Derivative(const double* c, int degree, double x) {
    return c ? EvaluatePolynomialDerivative(c, degree, x) : 0.0;
}

double Polynomial::SecondDerivative(const double* c, int degree, double x) {
    return c ? EvaluatePolynomialSecondDerivative(c, degree, x) : 0.0;
}

double Polynomial::Evaluate(double x) const { return Evaluate(data_, length_ - 1, x); }
double Polynomial::Derivative(double x) const { return Derivative(data_, length_ - 1, x); }
double Polynomial::SecondDerivative(double x) const { return SecondDerivative(data_, length_ - 1, x); }

DoubleVector& Polynomial::EvaluateVector(const DoubleVector& x, DoubleVector& y) const {
    const int n = x.GetCount();
    if (n <= 0) {
        y.Resize(0, true);
        return y;
    }
    // Values are gathered first so that y may be x itself.
    DoubleVector values(n);
    for (int i = 0; i < n; ++i) values.ElementAt(i) = Evaluate(x.GetData()[i]);
    y.Resize(n, true);
    for (int i = 0; i < n; ++i) y.ElementAt(i) = values.GetAt(i);
    return y;
}

long long Polynomial::RangeCount(double x0, double x1, double dx) {
    const double quotient = (x1 - x0) / dx + 0.0001;
    if (!(quotient > -1.0)) return 0;
    if (quotient >= 2147483646.0) return 0;
    return static_cast<long long>(quotient) + 1;
}

DoubleVector& Polynomial::EvaluateRange(double x0, double x1, double dx, DoubleVector& y) const {
    const long long count = RangeCount(x0, x1, dx);
    if (count < 1) {
        y.Resize(0, true);
        return y;
    }
    y.Resize(static_cast<int>(count), true);
    double x = x0;
    for (int i = 0; i < count; ++i) {
        y.ElementAt(i) = Evaluate(x);
        x += dx;
    }
    return y;
}

namespace {

// The extremum search; better(v, best) is v >= best for the maximum and v <= best for the
// minimum, so equal values move the best point to the later abscissa.
template <typename Better>
double FindExtremum(const double* c, int degree, double x0, double x1, double& xAt, Better better) {
    xAt = x0;
    if (!(x1 > x0)) return Polynomial::Evaluate(c, degree, x0);
    const double h = (x1 - x0) / 50;
    double best = Polynomial::Evaluate(c, degree, x0), bestX = x0;
    int bestIndex = 0;
    double x = x0;
    for (int i = 1; i <= 50; ++i) {
        x += h;
        const double v = Polynomial::Evaluate(c, degree, x);
        if (better(v, best)) {
            best = v;
            bestX = x;
            bestIndex = i;
        }
    }
    double s, start;
    if (bestIndex == 0) {
        s = h / 11;
        start = x0;
    } else if (bestIndex == 50) {
        s = h / 11;
        start = x1 - 10 * s;
    } else {
        s = h / 6;
        start = bestX - 5 * s;
    }
    x = start;
    for (int i = 0; i < 11; ++i) {
        const double v = Polynomial::Evaluate(c, degree, x);
        if (better(v, best)) {
            best = v;
            bestX = x;
        }
        x += s;
    }
    const double lo = std::max(bestX - s, x0), hi = std::min(bestX + s, x1);
    const double t = Polynomial::RefineExtremum(c, degree, lo, hi);
    xAt = t;
    const double refined = Polynomial::Evaluate(c, degree, t);
    if (better(refined, best)) return refined;
    xAt = bestX;
    return best;
}

}  // namespace

double Polynomial::FindMaximum(const double* c, int degree, double x0, double x1, double& xAt) {
    return FindExtremum(c, degree, x0, x1, xAt, [](double v, double best) { return v >= best; });
}

double Polynomial::FindMinimum(const double* c, int degree, double x0, double x1, double& xAt) {
    return FindExtremum(c, degree, x0, x1, xAt, [](double v, double best) { return v <= best; });
}

double Polynomial::FindMaximum(double x0, double x1, double& xAt) const { return FindMaximum(data_, length_ - 1, x0, x1, xAt); }
double Polynomial::FindMinimum(double x0, double x1, double& xAt) const { return FindMinimum(data_, length_ - 1, x0, x1, xAt); }

double Polynomial::RefineExtremum(const double* c, int degree, double lo, double hi) {
    double x = (lo + hi) / 2, previous = lo;
    for (int iteration = 0; iteration < 5; ++iteration) {
        const double older = previous;
        previous = x;
        const double s2 = SecondDerivative(c, degree, x);
        if (s2 == 0.0 || std::isnan(s2))
            x = (x + older) / 2;
        else
            x = x - Derivative(c, degree, x) / s2;
        if (x < lo) x = lo;
        if (x > hi) x = hi;
        if (x == previous) break;
    }
    return x;
}
