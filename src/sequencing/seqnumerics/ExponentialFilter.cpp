#include "sequencing/seqnumerics/ExponentialFilter.h"

#include <algorithm>

#include "sequencing/seqnumerics/DoubleVector.h"

SignalFilter& ExponentialFilter::AssignFrom(const SignalFilter& other) {
    if (other.GetType() == type_) {
        if (const auto* exponential = dynamic_cast<const ExponentialFilter*>(&other)) {
            alpha_ = exponential->alpha_;
            gain_ = exponential->gain_;
            direct_ = exponential->direct_;
        }
    }
    return *this;
}

void ExponentialFilter::Apply(DoubleVector& out, const DoubleVector& in, int first, int last) {
    // The output's length bounds the work; a shorter input is not read past its end.
    const int n = std::min(out.GetStoredLength(), in.GetCount());
    ApplyArray(out.GetData(), n, in.GetData(), first, last);
}

void ExponentialFilter::ApplyArray(double* out, int n, const double* in, int first, int last) {
    const int i0 = std::max(first, 0);
    if (!out || n <= 0 || i0 >= n) return;
    const double* x = in ? in : out;
    double average = gain_ * x[i0];
    out[i0] = direct_ * x[i0] + average;
    for (int i = i0 + 1; i <= std::min(last, n - 1); ++i) {
        const double sample = x[i];
        average = alpha_ * gain_ * sample + (1.0 - alpha_) * average;
        out[i] = direct_ * sample + average;
    }
}
