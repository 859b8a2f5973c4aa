#pragma once
// An ascending abscissa (times, scan numbers, base positions) that remembers whether it is evenly
// spaced. A uniform abscissa converts between position values and sample numbers arithmetically
// from its first value and interval, with a tolerance of one ten-thousandth of a sample; a
// non-uniform one scans its values.
//
// Packed form, little-endian: 8 zero bytes, total size (int32, 40 + 8 per value), uniform flag
// (int32), first value, last value, interval (doubles), then the values.
#include "sequencing/seqnumerics/DoubleVector.h"

class SampledVector : public DoubleVector {
public:
    static constexpr int kPackHeaderSize = 40;

    SampledVector() = default;
    explicit SampledVector(int n) { SetUniformCount(0, 1.0, n); }
    SampledVector(double start, double step, int n) { SetUniformCount(start, step, n); }
    SampledVector(double start, double stop, double step) { SetUniformRange(start, stop, step); }
    SampledVector(const SampledVector& v) = default;
    SampledVector(const DoubleVector& v, bool uniform);
    SampledVector(double start, double step, const DoubleVector& v);
    SampledVector& operator=(const SampledVector& v) = default;

    // Scalar arithmetic keeps the cache in step; the copying forms give plain vectors.
    DoubleVector operator+(double x) const { return Plain() += x; }
    DoubleVector operator-(double x) const { return Plain() -= x; }
    DoubleVector operator*(double x) const { return Plain() *= x; }
    DoubleVector operator/(double x) const { return Plain() /= x; }
    SampledVector& operator+=(double x);
    SampledVector& operator-=(double x);
    SampledVector& operator*=(double x);
    SampledVector& operator/=(double x);

    SampledVector operator+(const SampledVector& v) const { return SampledVector(*this) += v; }
    SampledVector operator+(const DoubleVector& v) const { return SampledVector(*this) += v; }
    SampledVector operator-(const SampledVector& v) const { return SampledVector(*this) -= v; }
    SampledVector operator-(const DoubleVector& v) const { return SampledVector(*this) -= v; }
    SampledVector operator*(const DoubleVector& v) const { return SampledVector(*this) *= v; }
    SampledVector operator/(const DoubleVector& v) const { return SampledVector(*this) /= v; }
    SampledVector& operator+=(const SampledVector& v);
    SampledVector& operator+=(const DoubleVector& v);
    SampledVector& operator-=(const SampledVector& v);
    SampledVector& operator-=(const DoubleVector& v);
    SampledVector& operator*=(const DoubleVector& v);
    SampledVector& operator/=(const DoubleVector& v);

    void SetRamp(double start, double step, int n);
    void SetRange(double start, double stop, double step, bool includeStop);
    int FindValueRange(double x0, double x1, int& i0, int& i1, bool enclose) const;
    void Crop(int i0, int i1);
    void CropFrom(int i0) { Crop(i0, length_ - 1); }
    void Append(const double* values, int n);
    void Append(const DoubleVector& v);

    void CopyFrom(const SampledVector& v);
    void AttachSampled(double first, double interval, double* values, int n, bool owns);
    void AttachSampled(double first, double interval, const DoubleVector& v, bool owns);
    void AssignValues(const double* values, int n, bool uniform);
    void AssignValues(const DoubleVector& v, bool uniform);
    void CropToAbscissae(double x0, double x1);
    void CropFromAbscissa(double x);
    void SampleRange(SampledVector& out, double x0, double x1, int step) const;
    void SampleSubset(SampledVector& out, int i0, int i1, int step) const;
    void AppendSampled(const SampledVector& v);

    void* PackNew(int& size) const;
    void* Pack(void* out, int& size) const;
    int PackedSize() const { return length_ * 8 + kPackHeaderSize; }
    void Unpack(const void* in, unsigned size);

    void SetUniform(bool uniform);
    bool IsUniform() const { return uniform_; }
    double GetInterval() const { return interval_; }
    double GetStep() const { return interval_; }
    double GetStart() const { return firstValue_; }
    double GetFirstValue() const { return firstValue_; }
    double GetLastValue() const { return lastValue_; }
    double GetRate() const { return interval_ == 0 ? 1.0 : 1.0 / interval_; }
    double GetAbscissa(int i) const { return uniform_ ? interval_ * i + firstValue_ : data_[i]; }
    double IndexToOffset(int i) const { return interval_ * i; }
    int AbscissaToIndex(double offset) const;
    int IndexAtOrBelow(double x, bool clamp) const;
    int IndexAtOrAbove(double x, bool clamp) const;
    void SetAxis(double first, double interval);
    void SetUniformCount(double start, double step, int n);
    void SetUniformRange(double start, double stop, double step);
    void InitSampled(double first, double interval, const double* values, int n, bool uniform, bool copy);
    void InitSampled(double first, double interval, const DoubleVector& v, bool uniform, bool copy);

private:
    DoubleVector Plain() const { return DoubleVector(static_cast<const DoubleVector&>(*this)); }
    void ResetCache();
    int Clamp(int i, bool clamp) const;
    void TakeEndsFromValues();

    bool uniform_ = true;
    double firstValue_ = 0.0;
    double lastValue_ = 0.0;
    double interval_ = 1.0;
};

// The integer part (towards zero) of x, limited to the int range (NaN gives 0).
int TruncateToInt(double x);
