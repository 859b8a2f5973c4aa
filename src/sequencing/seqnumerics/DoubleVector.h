#pragma once
// The library's growable vector of doubles (traces, curves, abscissae, weights, coefficient
// lists) with the numerical members the base caller uses: guarded element functions, range
// statistics with absolute and squared modes, weighted statistics, differences, convolution and
// moving averages. DoubleVectorView reads its elements through the index.
#include "sequencing/seqnumerics/IntVector.h"

class DoubleVectorView;
class SignalFilter;

// Statistic modes: the value, its absolute value, its square.
enum StatisticMode { kStatisticValue = 0, kStatisticAbsolute = 1, kStatisticSquare = 2 };

// The value every logarithm of a value at or below 1e-30 gives (the logarithm of 1e-30).
inline constexpr double kLogOfTiny = -69.07755279;

// exp(x), with the largest finite double above 709.1946399999999 and 0 below its negative.
double GuardedExp(double x);
// log(x) for x above 1e-30, kLogOfTiny otherwise.
double GuardedLog(double x);
// sqrt(x) for x above 0, 0 otherwise.
double GuardedSqrt(double x);
// The value transformed by a statistic mode (any mode but 1 and 2 keeps the value).
double ApplyStatisticMode(double value, int mode);

class DoubleVector : public BasicVector<double, DoubleVector, DoubleVectorView> {
public:
    using BasicVector::BasicVector;
    using BasicVector::Sum;
    using BasicVector::Mean;
    using BasicVector::CumulativeSum;
    using BasicVector::CumulativeSumInto;
    DoubleVector() = default;
    DoubleVector(double start, double step, int n) { SetRamp(start, step, n); }
    DoubleVector(double start, double stop, double step) { SetRange(start, stop, step, false); }
    explicit DoubleVector(const IntVector& v);
    DoubleVector(const DoubleVector& v) = default;
    DoubleVector& operator=(const DoubleVector& v) = default;

    // Element-wise functions over the stored values.
    void Log();
    void ApplyFunction();
    void Sqrt();
    void Square();

    // Range statistics with a mode; mode 0 with the index off is the plain form.
    double Sum(int i0, int i1, int mode) const;
    double Mean(int i0, int i1, int mode) const;
    void CumulativeSum(int i0, int i1, int mode);
    DoubleVector& CumulativeSumInto(DoubleVector& out, int i0, int i1, int mode) const;
    double WeightedSum(int i0, int i1, const DoubleVector& w) const;
    double WeightedMean(int i0, int i1, const DoubleVector& w, const double* weightSum) const;
    double Variance(int i0, int i1, double* meanOut) const;
    double WeightedStatistic(int i0, int i1, const DoubleVector& w, const double* weightSum, double* meanOut) const;

    void Transform(double (*fn)(double));
    void Transform(double (*fn)(double, void*, int), void* context, int user);
    void TransformIndexed(double (*fn)(DoubleVector*, int, double));
    void TransformIndexed(double (*fn)(DoubleVector*, int, double, int, int), int a, int user);

    // Filters the whole vector in place with the filter's in-place operation.
    void ApplyFilter(SignalFilter& filter);

    void Difference(int order, bool centre);
    DoubleVector& DifferenceOf(DoubleVector& out, int order, bool centre) const;
    void PairwiseMean();
    DoubleVector& PairwiseMeanOf(DoubleVector& out) const;
    DoubleVector& ConvolveWith(const DoubleVector& kernel, DoubleVector& out) const;
    DoubleVector& Convolve(const double* kernel, int m, DoubleVector& out) const;
    void MovingAverage(int width);
    DoubleVector& MovingAverageInto(int width, DoubleVector& out) const;
    DoubleVector& TrailingMean(int width, DoubleVector& out) const;

private:
    template <typename Function>
    void ForEachElement(Function function);
    void DifferenceStep();
};

class DoubleVectorView : public BasicVectorView<DoubleVector> {
public:
    using BasicVectorView::BasicVectorView;
};

// Linear interpolation in a table of ascending abscissae; hint carries the scan position
// between calls with rising x.
double InterpolateLinear(const DoubleVector& xs, const DoubleVector& ys, double x, int& hint);
