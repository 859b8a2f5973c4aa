#pragma once
// First-order recursive filter: an exponential moving average a(i) = alpha * gain * x(i) +
// (1 - alpha) * a(i - 1), started at gain * x(first), plus the input fed through with the factor
// direct: out(i) = direct * x(i) + a(i).
#include "sequencing/seqnumerics/SignalFilter.h"

class ExponentialFilter : public SignalFilter {
public:
    ExponentialFilter(double alpha, double gain, double direct)
        : SignalFilter(kExponential), alpha_(alpha), gain_(gain), direct_(direct) {}
    ExponentialFilter(const ExponentialFilter&) = default;

    SignalFilter& AssignFrom(const SignalFilter& other) override;
    SignalFilter* Clone() const override { return new ExponentialFilter(*this); }
    void Apply(DoubleVector& out, const DoubleVector& in, int first, int last) override;
    void ApplyArray(double* out, int n, const double* in, int first, int last) override;

    double GetAlpha() const { return alpha_; }
    double GetGain() const { return gain_; }
    double GetDirect() const { return direct_; }

private:
    double alpha_;
    double gain_;
    double direct_;
};
