#pragma once
// A cubic spline through sampled data (x, y) whose second derivative at each end equals the one
// at the neighbouring knot. It keeps only the second derivatives (its vector elements); the
// caller passes x and y again for every evaluation. Knots are evenly spaced (a start and a step)
// or listed in increasing order. A fit never fails loudly: status -1 (first interval zero) or
// -2 (a zero or undefined pivot) leaves all second derivatives 0, so the spline interpolates
// linearly.
#include <vector>

#include "sequencing/seqnumerics/DoubleVector.h"

class SampledVector;

class CubicSpline : public DoubleVector {
public:
    CubicSpline() = default;

    void Fit(const SampledVector& x, const DoubleVector& y);
    void FitPoints(const DoubleVector& x, const DoubleVector& y, bool uniform);
    void FitUniform(double h, const double* y, int n);
    void FitArrays(const double* x, const double* y, int n, bool uniform);

    double EvaluateOne(double x0, double h, const double* y, double t) const;
    double Evaluate(const double* x, const double* y, double t) const;
    double ValueAt(const DoubleVector& x, const DoubleVector& y, double t) const;
    int EvaluateUniformAt(double x0, double h, const double* y, const double* points, int m, double* out) const;
    int EvaluateAt(const double* x, const double* y, const double* points, int m, double* out) const;
    int EvaluateRange(double x0, double h, const double* y, double q0, double qh, int m, double* out) const;
    int EvaluateRangeAt(const double* x, const double* y, double q0, double qh, int m, double* out) const;
    // m = trunc((q1 - q0) / qh + 0.0001) + 1 points from q0 into out; 0 when qh is 0, q1 < q0
    // or the count is out of range.
    int EvaluateRangeNew(double x0, double h, const double* y, double q0, double q1, double qh, std::vector<double>& out) const;
    int EvaluateRangeAtNew(const double* x, const double* y, double q0, double q1, double qh, std::vector<double>& out) const;
    int ResampleArrays(const DoubleVector& x, const DoubleVector& y, const DoubleVector& query, double* out,
                       bool uniformQuery) const;
    int ResampleInto(const DoubleVector& x, const DoubleVector& y, const DoubleVector& query, DoubleVector& out,
                     bool uniformQuery) const;
    int Resample(const DoubleVector& x, const DoubleVector& y, const SampledVector& query, DoubleVector& out) const;

    bool IsUniform() const { return uniform_; }
    int GetStatus() const { return status_; }

private:
    bool uniform_ = false;
    int status_ = 0;
};

// 0-based forms of the spline routines. The fits return 0, -1 or -2; the evaluations 0, or
// -1 / -2 with every output 0.
int SplineSecondDerivatives(const double* x, const double* y, int n, double* y2);
int UniformSplineSecondDerivatives(double h, const double* y, int n, double* y2);
int SplineEvaluateUniform(double x0, double h, const double* y, const double* y2, int n, int mode, const double* points,
                          double q0, double qh, int m, double* out);
int SplineEvaluateArrays(const double* x, const double* y, const double* y2, int n, const double* points, int m, double* out);
