#include "sequencing/seqnumerics/DoubleVector.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/SignalFilter.h"

double GuardedExp(double x) {
    if (x > 709.1946399999999) return DBL_MAX;
    if (x < -709.1946399999999) return 0.0;
    return std::exp(x);
}

double GuardedLog(double x) { return x > 1e-30 ? std::log(x) : kLogOfTiny; }

double GuardedSqrt(double x) { return x > 0 ? std::sqrt(x) : 0.0; }

double ApplyStatisticMode(double value, int mode) {
    if (mode == kStatisticAbsolute) return std::fabs(value);
    if (mode == kStatisticSquare) return value * value;
    return value;
}

DoubleVector::DoubleVector(const IntVector& v) {
    if (v.GetCount() <= 0) return;
    Reallocate(v.GetCount(), false);
    for (int i = 0; i < v.GetCount(); ++i) data_[i] = v.GetAt(i);
}

void DoubleVector::Log() {
    for (int i = 0; i < length_; ++i) data_[i] = GuardedLog(data_[i]);
}

void DoubleVector::ApplyFunction() {
    for (int i = 0; i < length_; ++i) data_[i] = GuardedExp(data_[i]);
}

void DoubleVector::Sqrt() {
    for (int i = 0; i < length_; ++i) data_[i] = GuardedSqrt(data_[i]);
}

void DoubleVector::Square() {
    for (int i = 0; i < length_; ++i) data_[i] *= data_[i];
}

double DoubleVector::Sum(int i0, int i1, int mode) const {
    if (mode == kStatisticValue && !useIndex_) return Sum(i0, i1);
    i0 = std::max(i0, 0);
    i1 = std::min(i1, count_ - 1);
    double sum = 0;
    for (int i = i0; i <= i1; ++i) sum += ApplyStatisticMode(useIndex_ ? data_[index_[i]] : data_[i], mode);
    return sum;
}

double DoubleVector::Mean(int i0, int i1, int mode) const {
    if (mode == kStatisticValue && !useIndex_) return Mean(i0, i1);
    int from = i0, to = i1;
    const int n = ClipRange(from, to);
    return n == 0 ? 0.0 : Sum(i0, i1, mode) / n;
}

void DoubleVector::CumulativeSum(int i0, int i1, int mode) {
    if (mode == kStatisticValue && !useIndex_) {
        CumulativeSum(i0, i1);
        return;
    }
    i0 = std::max(i0, 0);
    i1 = std::min(i1, count_ - 1);
    double sum = 0;
    for (int i = i0; i <= i1; ++i) {
        double& slot = useIndex_ ? data_[index_[i]] : data_[i];
        sum += ApplyStatisticMode(slot, mode);
        slot = sum;
    }
}

DoubleVector& DoubleVector::CumulativeSumInto(DoubleVector& out, int i0, int i1, int mode) const {
    if (mode == kStatisticValue && !useIndex_) return CumulativeSumInto(out, i0, i1);
    const int n = count_;
    std::vector<double> source(n);
    for (int i = 0; i < n; ++i) source[i] = useIndex_ ? data_[index_[i]] : data_[i];
    out.Resize(n, true);
    i0 = std::max(i0, 0);
    i1 = std::min(i1, n - 1);
    double sum = 0;
    for (int i = i0; i <= i1; ++i) {
        sum += ApplyStatisticMode(source[i], mode);
        out.data_[i] = sum;
    }
    return out;
}

double DoubleVector::WeightedSum(int i0, int i1, const DoubleVector& w) const {
    if (ClipRange(i0, i1) == 0) return 0.0;
    double sum = 0;
    for (int i = i0; i <= i1 && i - i0 < w.length_; ++i) sum += data_[i] * w.data_[i - i0];
    return sum;
}

double DoubleVector::WeightedMean(int i0, int i1, const DoubleVector& w, const double* weightSum) const {
    int from = i0, to = i1;
    if (ClipRange(from, to) == 0) return 0.0;
    const double total = weightSum ? *weightSum : w.Sum(0, 65535, kStatisticValue);
    return total == 0 ? 0.0 : WeightedSum(i0, i1, w) / total;
}

double DoubleVector::Variance(int i0, int i1, double* meanOut) const {
    if (ClipRange(i0, i1) == 0) return 0.0;
    const double m = Mean(i0, i1, kStatisticValue);
    if (meanOut) *meanOut = m;
    if (i1 == i0) return 0.0;
    double sum = 0;
    for (int i = i0; i <= i1; ++i) sum += (data_[i] - m) * (data_[i] - m);
    return sum / (i1 - i0);
}

double DoubleVector::WeightedStatistic(int i0, int i1, const DoubleVector& w, const double* weightSum,
                                       double* meanOut) const {
    if (ClipRange(i0, i1) == 0) return 0.0;
    const double total = weightSum ? *weightSum : w.Sum(0, 65535, kStatisticValue);
    const double m = WeightedMean(i0, i1, w, &total);
    if (meanOut) *meanOut = m;
    double sum = 0;
    for (int i = i0; i <= i1 && i - i0 < w.length_; ++i) sum += (data_[i] - m) * (data_[i] - m) * w.data_[i - i0];
    return total > 1 ? sum / (total - 1) : 0.0;
}

template <typename Function>
void DoubleVector::ForEachElement(Function function) {
    if (useIndex_ && index_) {
        for (int i = 0; i < count_; ++i) data_[index_[i]] = function(i, data_[index_[i]]);
    } else {
        for (int i = 0; i < length_; ++i) data_[i] = function(i, data_[i]);
    }
}

void DoubleVector::Transform(double (*fn)(double)) {
    ForEachElement([fn](int, double value) { return fn(value); });
}

void DoubleVector::Transform(double (*fn)(double, void*, int), void* context, int user) {
    ForEachElement([=](int, double value) { return fn(value, context, user); });
}

void DoubleVector::TransformIndexed(double (*fn)(DoubleVector*, int, double)) {
    ForEachElement([this, fn](int i, double value) { return fn(this, i, value); });
}

void DoubleVector::TransformIndexed(double (*fn)(DoubleVector*, int, double, int, int), int a, int user) {
    ForEachElement([=, this](int i, double value) { return fn(this, i, value, a, user); });
}

void DoubleVector::ApplyFilter(SignalFilter& filter) { filter.ApplyInPlace(*this, 0, 99999); }

void DoubleVector::DifferenceStep() {
    for (int i = 0; i + 1 < count_; ++i) Slot(i) = Value(i + 1) - Value(i);
    if (count_ > 0) Slot(count_ - 1) = 0.0;
}

void DoubleVector::Difference(int order, bool centre) {
    if (count_ < 1 || order < 1) return;
    for (int step = 0; step < order; ++step) DifferenceStep();
    if (centre) {
        Shift(order / 2);
    } else {
        SetLength(std::max(length_ - order, 0));
    }
}

DoubleVector& DoubleVector::DifferenceOf(DoubleVector& out, int order, bool centre) const {
    if (&out != this) out = *this;
    out.Difference(order, centre);
    return out;
}

void DoubleVector::PairwiseMean() {
    for (int i = 0; i + 1 < count_; ++i) Slot(i) = (Value(i) + Value(i + 1)) / 2;
    if (length_ > 0) --length_;
    if (count_ > 0) --count_;
    if (useIndex_ && indexLength_ > 0) --indexLength_;
}

DoubleVector& DoubleVector::PairwiseMeanOf(DoubleVector& out) const {
    if (&out != this) out = *this;
    out.PairwiseMean();
    return out;
}

DoubleVector& DoubleVector::ConvolveWith(const DoubleVector& kernel, DoubleVector& out) const {
    return Convolve(kernel.data_, kernel.count_, out);
}

DoubleVector& DoubleVector::Convolve(const double* kernel, int m, DoubleVector& out) const {
    if (count_ <= 0 || m <= 0 || !kernel || !data_) return out;
    const int n = count_ + m - 1;
    std::vector<double> result(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = std::max(0, i - m + 1); j <= std::min(count_ - 1, i); ++j) sum += GetAt(j) * kernel[i - j];
        result[i] = sum;
    }
    out.Assign(result.data(), n);
    return out;
}

DoubleVector& DoubleVector::MovingAverageInto(int width, DoubleVector& out) const {
    if (&out == this) {
        out.MovingAverage(width);
        return out;
    }
    out = *this;
    if (width < 2 || count_ < 2) return out;
    out.FreeIndex();
    out.Resize(count_, true);
    const int h = width / 2;
    for (int i = 0; i < count_; ++i) {
        const int from = std::max(0, i - h), to = std::min(count_ - 1, i + h);
        double sum = 0;
        for (int j = from; j <= to; ++j) sum += GetAt(j);
        out.data_[i] = sum / (to - from + 1);
    }
    return out;
}

void DoubleVector::MovingAverage(int width) {
    if (width < 2 || count_ < 2) return;
    const int h = width / 2;
    // One running sum over the unchanged inputs, so that positions already overwritten are still
    // subtracted with their original value.
    double sum = 0;
    int inWindow = 0;
    for (int j = 0; j <= std::min(h, count_ - 1); ++j) {
        sum += Value(j);
        ++inWindow;
    }
    std::vector<double> original(count_);
    for (int i = 0; i < count_; ++i) original[i] = Value(i);
    for (int i = 0; i < count_; ++i) {
        Slot(i) = sum / inWindow;
        const int leaving = i - h, entering = i + h + 1;
        if (leaving >= 0) {
            sum -= original[leaving];
            --inWindow;
        }
        if (entering < count_) {
            sum += original[entering];
            ++inWindow;
        }
    }
}

DoubleVector& DoubleVector::TrailingMean(int width, DoubleVector& out) const {
    if (&out == this) {
        DoubleVector copy(*this);
        return copy.TrailingMean(width, out);
    }
    width = std::min(width, count_);
    if (width < 2 || count_ < 2) {
        out = *this;
        return out;
    }
    const int n = count_ + width - 1;
    out.Resize(n, true);
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - width + 1), to = std::min(i, count_ - 1);
        double sum = 0;
        for (int j = from; j <= to; ++j) sum += GetAt(j);
        out.data_[i] = sum / (to - from + 1);
    }
    return out;
}

double InterpolateLinear(const DoubleVector& xs, const DoubleVector& ys, double x, int& hint) {
    const int n = std::max(std::min(xs.GetCount(), ys.GetCount()), 1);
    int i = std::max(hint, 0);
    while (i < n && xs.GetAt(i) <= x) ++i;
    hint = i;
    if (i == 0) return ys.GetAt(0);
    if (i >= n) return ys.GetAt(n - 1);
    const double dx = xs.GetAt(i) - xs.GetAt(i - 1);
    if (dx <= 0) return 0.0;
    return ys.GetAt(i - 1) + (x - xs.GetAt(i - 1)) * (ys.GetAt(i) - ys.GetAt(i - 1)) / dx;
}
