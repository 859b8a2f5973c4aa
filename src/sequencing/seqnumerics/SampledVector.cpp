#include "sequencing/seqnumerics/SampledVector.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

int TruncateToInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
}

SampledVector::SampledVector(const DoubleVector& v, bool uniform) : DoubleVector() {
    Assign(v.GetData(), v.GetStoredLength());
    SetUniform(uniform);
}

SampledVector::SampledVector(double start, double step, const DoubleVector& v) : DoubleVector() {
    Assign(v.GetData(), v.GetStoredLength());
    uniform_ = true;
    SetAxis(start, step);
}

void SampledVector::ResetCache() {
    uniform_ = true;
    firstValue_ = lastValue_ = 0.0;
    interval_ = 1.0;
}

void SampledVector::SetUniform(bool uniform) {
    uniform_ = uniform;
    if (count_ <= 0 || !data_) return;
    firstValue_ = GetAt(0);
    lastValue_ = GetAt(count_ - 1);
    if (!uniform)
        interval_ = 1.0;
    else if (length_ > 1)
        interval_ = data_[1] - data_[0];
}

void SampledVector::TakeEndsFromValues() {
    if (length_ <= 0) return;
    firstValue_ = data_[0];
    lastValue_ = data_[length_ - 1];
}

SampledVector& SampledVector::operator+=(double x) {
    DoubleVector::operator+=(x);
    firstValue_ += x;
    lastValue_ += x;
    return *this;
}

SampledVector& SampledVector::operator-=(double x) {
    DoubleVector::operator-=(x);
    firstValue_ -= x;
    lastValue_ -= x;
    return *this;
}

SampledVector& SampledVector::operator*=(double x) {
    DoubleVector::operator*=(x);
    firstValue_ *= x;
    lastValue_ *= x;
    interval_ *= x;
    return *this;
}

SampledVector& SampledVector::operator/=(double x) {
    DoubleVector::operator/=(x);
    if (x == 0) {
        firstValue_ = lastValue_ = 0.0;
        interval_ = 1.0;
    } else {
        firstValue_ /= x;
        lastValue_ /= x;
        interval_ /= x;
    }
    return *this;
}

SampledVector& SampledVector::operator+=(const SampledVector& v) {
    DoubleVector::operator+=(v);
    uniform_ = uniform_ && v.uniform_;
    firstValue_ += v.firstValue_;
    lastValue_ += v.lastValue_;
    interval_ += v.interval_;
    return *this;
}

SampledVector& SampledVector::operator-=(const SampledVector& v) {
    DoubleVector::operator-=(v);
    uniform_ = uniform_ && v.uniform_;
    firstValue_ -= v.firstValue_;
    lastValue_ -= v.lastValue_;
    interval_ -= v.interval_;
    return *this;
}

SampledVector& SampledVector::operator+=(const DoubleVector& v) {
    DoubleVector::operator+=(v);
    SetUniform(false);
    return *this;
}

SampledVector& SampledVector::operator-=(const DoubleVector& v) {
    DoubleVector::operator-=(v);
    SetUniform(false);
    return *this;
}

SampledVector& SampledVector::operator*=(const DoubleVector& v) {
    DoubleVector::operator*=(v);
    SetUniform(false);
    return *this;
}

SampledVector& SampledVector::operator/=(const DoubleVector& v) {
    DoubleVector::operator/=(v);
    SetUniform(false);
    return *this;
}

void SampledVector::SetRamp(double start, double step, int n) {
    DoubleVector::SetRamp(start, step, n);
    SetUniform(true);
}

void SampledVector::SetRange(double start, double stop, double step, bool includeStop) {
    DoubleVector::SetRange(start, stop, step, includeStop);
    bool uniform = true;
    if (includeStop && length_ > 1) {
        const double firstSpacing = std::fabs(data_[1] - data_[0]);
        const double lastSpacing = std::fabs(data_[length_ - 1] - data_[length_ - 2]);
        uniform = std::fabs(lastSpacing - firstSpacing) < 1e-10;
    }
    SetUniform(uniform);
}

int SampledVector::Clamp(int i, bool clamp) const {
    if (!clamp) return i;
    if (count_ <= 0) return 0;
    return std::clamp(i, 0, count_ - 1);
}

int SampledVector::AbscissaToIndex(double offset) const { return TruncateToInt(offset * GetRate() + 0.0001); }

int SampledVector::IndexAtOrBelow(double x, bool clamp) const {
    const int i = uniform_ ? TruncateToInt((x - firstValue_) * GetRate() + 0.0001) : FloorIndex(x, true);
    return Clamp(i, clamp);
}

int SampledVector::IndexAtOrAbove(double x, bool clamp) const {
    const int i = uniform_ ? TruncateToInt(std::ceil((x - firstValue_) * GetRate() - 0.0001)) : CeilIndex(x, true);
    return Clamp(i, clamp);
}

int SampledVector::FindValueRange(double x0, double x1, int& i0, int& i1, bool enclose) const {
    i0 = i1 = 0;
    if (x0 > lastValue_ || x1 < firstValue_ || x0 > x1) return -1;
    if (!uniform_) return DoubleVector::FindValueRange(x0, x1, i0, i1, enclose);
    if (enclose) {
        i0 = IndexAtOrBelow(x0, true);
        i1 = IndexAtOrAbove(x1, true);
    } else {
        i0 = IndexAtOrAbove(x0, true);
        i1 = IndexAtOrBelow(x1, true);
    }
    return i1 - i0 + 1;
}

void SampledVector::Crop(int i0, int i1) {
    DoubleVector::Crop(i0, i1);
    SetUniform(uniform_);
}

void SampledVector::Append(const double* values, int n) {
    DoubleVector::Append(values, n);
    SetUniform(false);
}

void SampledVector::Append(const DoubleVector& v) {
    DoubleVector::Append(v);
    SetUniform(false);
}

void SampledVector::CopyFrom(const SampledVector& v) {
    if (this == &v) return;
    Assign(v.data_, v.length_);
    uniform_ = v.uniform_;
    firstValue_ = v.firstValue_;
    lastValue_ = v.lastValue_;
    interval_ = v.interval_;
}

void SampledVector::AttachSampled(double first, double interval, double* values, int n, bool owns) {
    Attach(values, n, owns);
    SetAxis(first, interval);
}

void SampledVector::AttachSampled(double first, double interval, const DoubleVector& v, bool owns) {
    AttachSampled(first, interval, const_cast<double*>(v.GetData()), v.GetCount(), owns);
}

void SampledVector::AssignValues(const double* values, int n, bool uniform) {
    Assign(values, n);
    SetUniform(uniform);
}

void SampledVector::AssignValues(const DoubleVector& v, bool uniform) {
    DoubleVector::operator=(v);
    SetUniform(uniform);
}

void SampledVector::CropToAbscissae(double x0, double x1) {
    DoubleVector::Crop(IndexAtOrAbove(x0, true), IndexAtOrBelow(x1, true));
    TakeEndsFromValues();
}

void SampledVector::CropFromAbscissa(double x) {
    DoubleVector::Crop(IndexAtOrAbove(x, true), length_ - 1);
    TakeEndsFromValues();
}

void SampledVector::SampleRange(SampledVector& out, double x0, double x1, int step) const {
    int i0 = 0, i1 = 0;
    if (FindValueRange(x0, x1, i0, i1, false) > 0)
        SampleSubset(out, i0, i1, step);
    else
        out.Resize(0, true);
}

void SampledVector::SampleSubset(SampledVector& out, int i0, int i1, int step) const {
    SampleFunction(out, i0, i1, step);
    out.uniform_ = uniform_;
    if (out.count_ > 0) {
        out.firstValue_ = out.GetAt(0);
        out.lastValue_ = out.GetAt(out.count_ - 1);
    }
    if (uniform_) {
        if (out.count_ >= 2) out.interval_ = out.GetAt(1) - out.GetAt(0);
    } else {
        out.interval_ /= std::max(step, 1);
    }
}

void SampledVector::AppendSampled(const SampledVector& v) {
    const bool uniform = uniform_ && v.uniform_ && interval_ == v.interval_ &&
                         std::fabs(lastValue_ + interval_ - v.firstValue_) < interval_ * 1e-10;
    DoubleVector::Append(v);
    SetUniform(uniform);
}

void SampledVector::SetAxis(double first, double interval) {
    firstValue_ = first;
    interval_ = interval;
    lastValue_ = (length_ - 1) * interval + first;
}

void SampledVector::SetUniformCount(double start, double step, int n) {
    Reset(false);
    ResetCache();
    if (step == 0 || n <= 0) return;
    DoubleVector::SetRamp(start, step, n);
    SetAxis(start, step);
    uniform_ = true;
}

void SampledVector::SetUniformRange(double start, double stop, double step) {
    if (step == 0) {
        Reset(false);
        ResetCache();
        return;
    }
    const double quotient = (stop - start) / step + 0.001;
    if (!(quotient > -1.0) || quotient >= 2147483646.0) {
        Reset(false);
        ResetCache();
        return;
    }
    SetUniformCount(start, step, TruncateToInt(quotient) + 1);
}

void SampledVector::InitSampled(double first, double interval, const double* values, int n, bool uniform, bool copy) {
    if (copy)
        Assign(values, n);
    else
        Attach(const_cast<double*>(values), n, false);
    uniform_ = uniform;
    SetAxis(first, interval);
}

void SampledVector::InitSampled(double first, double interval, const DoubleVector& v, bool uniform, bool copy) {
    InitSampled(first, interval, v.GetData(), v.GetCount(), uniform, copy);
}

void* SampledVector::Pack(void* out, int& size) const {
    size = PackedSize();
    if (!out) {
        size = 0;
        return out;
    }
    auto* bytes = static_cast<unsigned char*>(out);
    std::memset(bytes, 0, kPackHeaderSize);
    const std::int32_t total = size, flag = uniform_ ? 1 : 0;
    std::memcpy(bytes + 8, &total, 4);
    std::memcpy(bytes + 12, &flag, 4);
    std::memcpy(bytes + 16, &firstValue_, 8);
    std::memcpy(bytes + 24, &lastValue_, 8);
    std::memcpy(bytes + 32, &interval_, 8);
    // The values written are the counted ones; the size above counts the stored ones (the two
    // agree while the index is off). Never more than the block holds.
    const int values = std::min(count_, length_);
    if (values > 0) std::memcpy(bytes + kPackHeaderSize, data_, sizeof(double) * values);
    return bytes + size;
}

void* SampledVector::PackNew(int& size) const {
    size = PackedSize();
    auto* block = new (std::nothrow) unsigned char[size]();
    if (!block) return nullptr;
    Pack(block, size);
    return block;
}

void SampledVector::Unpack(const void* in, unsigned size) {
    if (!in || size < kPackHeaderSize + 8) {
        Resize(0, true);
        ResetCache();
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(in);
    ReadData(bytes + kPackHeaderSize, size - kPackHeaderSize);
    std::int32_t flag;
    std::memcpy(&flag, bytes + 12, 4);
    uniform_ = flag != 0;
    std::memcpy(&firstValue_, bytes + 16, 8);
    std::memcpy(&lastValue_, bytes + 24, 8);
    std::memcpy(&interval_, bytes + 32, 8);
}
