#include "sequencing/seqnumerics/ConvolutionFilter.h"

#include <algorithm>
#include <vector>

ConvolutionFilter& ConvolutionFilter::operator=(const ConvolutionFilter& other) {
    if (this != &other) {
        type_ = other.type_;
        DoubleVector::operator=(other);
    }
    return *this;
}

SignalFilter& ConvolutionFilter::AssignFrom(const SignalFilter& other) {
    if (other.GetType() == type_) {
        if (const auto* convolution = dynamic_cast<const ConvolutionFilter*>(&other); convolution && convolution != this)
            DoubleVector::operator=(*convolution);
    }
    return *this;
}

void ConvolutionFilter::Apply(DoubleVector& out, const DoubleVector& in, int first, int last) {
    const int n = in.GetCount();
    if (out.GetStoredLength() < n) out.Resize(n, true);
    ApplyArray(out.GetData(), n, in.GetData(), first, last);
}

DoubleVector& ConvolutionFilter::FilterInPlace(DoubleVector& v, int first, int last) {
    ApplyInPlace(v, first, last);
    return v;
}

double ConvolutionFilter::SingleOutput(int i, const double* in, int n) const {
    const int m = GetCount(), h = HalfWidth(), r = RightWidth();
    if (i < h || i >= n - r) return 0.0;
    const double* window = in + (i - h);
    double sum = 0.0;
    for (int k = 0; k < m; ++k) sum += GetAt(k) * window[k];
    return sum;
}

void ConvolutionFilter::ApplyArray(double* out, int n, const double* in, int first, int last) {
    if (!out || n < 1) return;
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    // In place, the unfiltered samples are read from a copy, so outputs already written never
    // feed later outputs, whatever the coefficient count.
    std::vector<double> unfiltered;
    if (!in) {
        unfiltered.assign(out, out + n);
        in = unfiltered.data();
    }
    const int h = HalfWidth(), r = RightWidth();
    const int end = std::max(n - r, 0);
    const int lead = std::max(0, std::min(h - 1, end - 1));
    double firstValue, lastValue;
    if (last <= lead) {
        firstValue = lastValue = SingleOutput(lead + 1, in, n);
    } else if (first >= end) {
        firstValue = lastValue = SingleOutput(end - 1, in, n);
    } else {
        const int from = std::max(first, lead + 1), to = std::min(last, end - 1);
        if (from > to) {
            firstValue = out[from];
            lastValue = out[to];
        } else {
            for (int i = from; i <= to; ++i) out[i] = SingleOutput(i, in, n);
            firstValue = out[from];
            lastValue = out[to];
        }
    }
    for (int i = first; i <= std::min(last, lead); ++i) out[i] = firstValue;
    for (int i = std::max(first, end); i <= last; ++i) out[i] = lastValue;
}

void ConvolutionFilter::Invert() {
    const int m = GetCount();
    if (m <= 0) return;
    for (int k = 0; k < m; ++k) ElementAt(k) = -GetAt(k);
    const int h = HalfWidth();
    if (m % 2 == 1) {
        ElementAt(h) += 1.0;
    } else {
        ElementAt(h - 1) += 0.5;
        ElementAt(h) += 0.5;
    }
}

void ConvolutionFilter::Normalize(double s) {
    const double sum = Sum(0, 65535);
    if (sum == 0.0) return;
    *this *= s / sum;
}
