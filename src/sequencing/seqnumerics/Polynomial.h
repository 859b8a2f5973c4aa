#pragma once
// A polynomial held as its coefficient vector, lowest power first (element k is the coefficient
// of x^k; no coefficients means degree -1 and the value 0 everywhere). It evaluates itself and
// its first two derivatives, fills vectors of values, and finds its extreme values on an
// interval by a coarse and a fine scan refined with Newton steps.
#include "sequencing/seqnumerics/DoubleVector.h"

class Polynomial : public DoubleVector {
public:
    Polynomial() = default;
    explicit Polynomial(int degree) : DoubleVector(degree + 1) {}
    Polynomial(const Polynomial& p) = default;
    explicit Polynomial(const DoubleVector& v) : DoubleVector(v) {}
    Polynomial& operator=(const Polynomial& p) = default;
    ~Polynomial() override = default;

    int GetDegree() const { return length_ - 1; }
    double Evaluate(double x) const;
    double Derivative(double x) const;
    double SecondDerivative(double x) const;
    DoubleVector& EvaluateVector(const DoubleVector& x, DoubleVector& y) const;
    DoubleVector& EvaluateRange(double x0, double x1, double dx, DoubleVector& y) const;
    double FindMaximum(double x0, double x1, double& xAt) const;
    double FindMinimum(double x0, double x1, double& xAt) const;

    // The same on a plain coefficient array of the given degree.
    static double Evaluate(const double* c, int degree, double x);
    static double Derivative(const double* c, int degree, double x);
    static double SecondDerivative(const double* c, int degree, double x);
    static double FindMaximum(const double* c, int degree, double x0, double x1, double& xAt);
    static double FindMinimum(const double* c, int degree, double x0, double x1, double& xAt);
    // Newton's method on the first derivative, at most 5 steps, clamped to [lo, hi].
    static double RefineExtremum(const double* c, int degree, double lo, double hi);

    // Count of a range x0, x0 + dx, ... up to x1 (with a 0.0001 step tolerance); below 1 for none.
    static long long RangeCount(double x0, double x1, double dx);
};
