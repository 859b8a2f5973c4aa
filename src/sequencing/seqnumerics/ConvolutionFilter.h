#pragma once
// A finite impulse response filter whose m coefficients are centred on the output sample:
// output i = sum over k of c[k] * x[i - H + k], H = m / 2. Outputs whose window would leave the
// signal repeat the nearest computed output. In-place filtering reads unfiltered samples only.
#include "sequencing/seqnumerics/DoubleVector.h"
#include "sequencing/seqnumerics/SignalFilter.h"

class ConvolutionFilter : public SignalFilter, public DoubleVector {
public:
    ConvolutionFilter() : SignalFilter(kConvolution) {}
    ConvolutionFilter(const ConvolutionFilter& other) : SignalFilter(other), DoubleVector(other) {}
    ConvolutionFilter& operator=(const ConvolutionFilter& other);

    SignalFilter& AssignFrom(const SignalFilter& other) override;
    SignalFilter* Clone() const override { return new ConvolutionFilter(*this); }
    void Apply(DoubleVector& out, const DoubleVector& in, int first, int last) override;
    void ApplyArray(double* out, int n, const double* in, int first, int last) override;
    // Filters positions first .. last of the vector in place and returns it.
    DoubleVector& FilterInPlace(DoubleVector& v, int first, int last);

    // Identity minus this filter.
    void Invert();
    // Scales the coefficients to sum to s; nothing when their sum is 0.
    void Normalize(double s);
    // The filtered value at i alone (0 where the window leaves the signal).
    double SingleOutput(int i, const double* in, int n) const;

    int HalfWidth() const { return GetCount() / 2; }
    int RightWidth() const { return GetCount() - HalfWidth() - 1; }
};
