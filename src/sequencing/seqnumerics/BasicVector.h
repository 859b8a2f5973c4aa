#pragma once
// The one vector design behind DoubleVector, IntVector and IndexVector: a growable buffer that is
// either owned or shared, plus an optional index of positions which, when switched on, shows a
// subset or a reordering of the stored values without moving them. A view (the *View classes)
// reads every element through that index; a plain vector reads its stored values directly and
// only its `count` follows the index switch.
//
// Nothing here throws or reports: ranges are clipped, zero divisors give zero, and out-of-range
// single positions are the caller's to avoid (as with a raw array).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

class IntVector;

namespace seqnumerics_detail {

// 32-bit integer sums and products wrap as the stored format's integers do, without the
// undefined behaviour of signed overflow.
template <typename T>
inline T Add(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    else
        return a + b;
}
template <typename T>
inline T Subtract(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    else
        return a - b;
}
template <typename T>
inline T Multiply(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    else
        return a * b;
}
template <typename T>
inline T Divide(T a, T b) {
    if (b == 0) return 0;
    if constexpr (std::is_integral_v<T>) {
        if (b == -1) return Subtract<T>(0, a);  // INT_MIN / -1 wraps instead of trapping
    }
    return a / b;
}
template <typename T>
inline T Absolute(T a) {
    if constexpr (std::is_integral_v<T>)
        return a < 0 ? Subtract<T>(0, a) : a;
    else
        return std::fabs(a);
}

}  // namespace seqnumerics_detail

// Comparison modes of FindValue, FindAll and SelectWhere.
enum VectorCompareMode { kCompareEqual = 0, kCompareAbove = 1, kCompareAtOrAbove = 2, kCompareBelow = 3, kCompareAtOrBelow = 4 };

template <typename T, typename Self, typename View>
class BasicVector {
public:
    using Element = T;

    BasicVector() = default;
    explicit BasicVector(int n) {
        if (n <= 0) {
            Reallocate(1, true, true);
        } else {
            Reallocate(n, true, false);
        }
    }
    BasicVector(const BasicVector& v) { InitFrom(v, true, true); }
    BasicVector& operator=(const BasicVector& v) {
        if (this == &v) return *this;
        Assign(v.data_, v.length_);
        CopyIndexState(v);
        length_ = v.length_;
        count_ = v.count_;
        return *this;
    }
    virtual ~BasicVector() {
        FreeIndex();
        FreeData();
    }

    // --- element access --------------------------------------------------------------------
    T GetAt(int i) const { return isView_ ? data_[index_[i]] : data_[i]; }
    T& ElementAt(int i) { return isView_ ? data_[index_[i]] : data_[i]; }
    T operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }
    int MapIndex(int i) const { return isView_ ? index_[i] : i; }

    int GetLength() const { return count_; }
    int GetCount() const { return count_; }
    int GetStoredLength() const { return length_; }
    int GetCapacity() const { return capacity_; }
    T* GetData() { return data_; }
    const T* GetData() const { return data_; }
    bool OwnsData() const { return ownsData_; }
    bool IsIndexUsed() const { return useIndex_; }
    int GetIndexLength() const { return indexLength_; }
    const int* GetIndex() const { return index_; }
    int GetDimensions(int& rows, int& cols) const {
        rows = 1;
        cols = count_;
        return count_;
    }
    bool Contains(T value) const { return FindValue(value, kCompareEqual) >= 0; }

    // --- storage -----------------------------------------------------------------------------
    void Reset(bool keepMinimal) {
        FreeIndex();
        FreeData();
        if (keepMinimal) {
            data_ = new T[2]();
            capacity_ = 2;
            ownsData_ = true;
        }
        length_ = count_ = 0;
    }
    void Clear() { Reset(true); }
    void Reallocate(int n, bool zeroFill, bool empty = false) {
        Reset(false);
        const int allocated = std::max(n, 1);
        data_ = zeroFill ? new T[allocated]() : new T[allocated];
        capacity_ = allocated;
        ownsData_ = true;
        length_ = count_ = std::max(n, 0);
        if (empty) length_ = count_ = 0;
    }
    void Allocate(int n, bool zeroFill, bool empty = false) { Reallocate(n, zeroFill, empty); }
    void Resize(int n, bool zeroFill) {
        n = std::max(n, 0);
        if (data_ && length_ >= n) {
            length_ = n;
            if (zeroFill && n > 0) std::fill(data_, data_ + n, T());
            FreeIndex();
            count_ = length_;
        } else {
            Reallocate(n, zeroFill, false);
        }
    }
    int SetLength(int n) {
        n = std::max(n, 0);
        if (capacity_ >= n && data_) {
            count_ = n;
            if (!useIndex_) length_ = n;
            return count_;
        }
        T* fresh = new T[std::max(n, 1)];
        if (useIndex_ && index_) {
            const int kept = std::min({indexLength_, count_, n});
            for (int i = 0; i < kept; ++i) fresh[i] = data_[index_[i]];
        } else if (data_) {
            std::copy(data_, data_ + std::min(count_, n), fresh);
        }
        FreeIndex();
        FreeData();
        data_ = fresh;
        ownsData_ = true;
        length_ = count_ = n;
        capacity_ = std::max(n, 1);
        return count_;
    }
    void Attach(T* values, int n, bool owns) {
        Reset(false);
        if (values && n > 0) {
            data_ = values;
            capacity_ = length_ = count_ = n;
            ownsData_ = owns;
        }
    }
    void Assign(const T* values, int n) {
        if (n <= 0) {
            length_ = count_ = 0;
            return;
        }
        if (values && values >= data_ && values < data_ + capacity_) {
            // Assigning from our own buffer: keep the values alive through the resize.
            T* copy = new T[n];
            std::copy(values, values + n, copy);
            Resize(n, false);
            std::copy(copy, copy + n, data_);
            delete[] copy;
            return;
        }
        Resize(n, values == nullptr);
        if (values) std::copy(values, values + n, data_);
    }
    void AssignFromView(const BasicVector& v) {
        if (v.count_ <= 0) {
            Reset(false);
            return;
        }
        T* fresh = new T[v.count_];
        for (int i = 0; i < v.count_; ++i) fresh[i] = v.data_[v.index_ ? v.index_[i] : i];
        FreeIndex();
        Resize(v.count_, false);
        std::copy(fresh, fresh + v.count_, data_);
        delete[] fresh;
        length_ = count_ = v.count_;
    }
    void InitFrom(const BasicVector& v, bool withIndex, bool copyData) {
        if (copyData) {
            Assign(v.data_, v.length_);
            if (v.length_ <= 0 && v.data_ && !data_) Reallocate(1, true, true);
        } else {
            Reset(false);
            data_ = v.data_;
            capacity_ = v.capacity_;
            ownsData_ = false;
        }
        length_ = count_ = v.length_;
        if (withIndex) {
            CopyIndexState(v);
            count_ = useIndex_ ? indexLength_ : length_;
        }
    }
    void Fill(T value) {
        if (!data_ || count_ <= 0) return;
        if (useIndex_ && index_) {
            for (int i = 0; i < count_; ++i) data_[index_[i]] = value;
        } else {
            std::fill(data_, data_ + count_, value);
        }
    }
    void FillAll(T value) {
        if (data_) std::fill(data_, data_ + length_, value);
    }

    // --- index -------------------------------------------------------------------------------
    bool UseIndex(bool on) {
        if (!index_) return false;
        const bool previous = useIndex_;
        useIndex_ = on;
        count_ = on ? indexLength_ : length_;
        return previous;
    }
    void CreateIndex(int n, bool identity, bool empty) {
        ReleaseIndexBuffer();
        index_ = AllocateIndex(n, identity);
        ownsIndex_ = true;
        indexLength_ = empty ? 0 : std::max(n, 0);
        FollowSwitch();
    }
    void CopyIndex(const int* positions, int n) {
        ReleaseIndexBuffer();
        if (!positions || n <= 0) {
            index_ = AllocateIndex(2, true);
            indexLength_ = 0;
        } else {
            index_ = new int[n];
            std::copy(positions, positions + n, index_);
            indexLength_ = n;
        }
        ownsIndex_ = true;
        FollowSwitch();
    }
    void CopyIndexFrom(const IntVector& v);
    void SetIndex(int* positions, int n, bool owns) {
        ReleaseIndexBuffer();
        if (positions) {
            index_ = positions;
            indexLength_ = std::max(n, 0);
            ownsIndex_ = owns;
        } else if (useIndex_) {
            index_ = AllocateIndex(2, false);
            indexLength_ = 0;
            ownsIndex_ = true;
        }
        FollowSwitch();
    }
    void SetIndexFrom(const IntVector& v, bool copy);
    void FreeIndex() {
        useIndex_ = false;
        indexLength_ = 0;
        ReleaseIndexBuffer();
        count_ = length_;
    }
    void ReleaseIndex() { FreeIndex(); }
    static int* AllocateIndex(int n, bool identity) {
        int* positions = new int[std::max(n, 1)]();
        if (identity)
            for (int i = 0; i < n; ++i) positions[i] = i;
        return positions;
    }
    void ResetIndex() {
        for (int i = 0; i < indexLength_; ++i) index_[i] = i;
    }

    // Clips [i0, i1] to the shown elements; returns how many positions remain (0 leaves both as given).
    int ClipRange(int& i0, int& i1) const {
        if (i1 < i0 || i1 < 0 || i0 >= count_) return 0;
        i0 = std::max(i0, 0);
        i1 = std::min(i1, count_ - 1);
        return i1 - i0 + 1;
    }

    // --- arithmetic --------------------------------------------------------------------------
    Self& operator+=(const BasicVector& v) { return Combine(v, [](T a, T b) { return seqnumerics_detail::Add(a, b); }); }
    Self& operator-=(const BasicVector& v) { return Combine(v, [](T a, T b) { return seqnumerics_detail::Subtract(a, b); }); }
    Self& operator*=(const BasicVector& v) { return Combine(v, [](T a, T b) { return seqnumerics_detail::Multiply(a, b); }); }
    Self& operator/=(const BasicVector& v) { return Combine(v, [](T a, T b) { return seqnumerics_detail::Divide(a, b); }); }
    Self& operator+=(T x) { return Scalar([x](T a) { return seqnumerics_detail::Add(a, x); }); }
    Self& operator-=(T x) { return Scalar([x](T a) { return seqnumerics_detail::Subtract(a, x); }); }
    Self& operator*=(T x) { return Scalar([x](T a) { return seqnumerics_detail::Multiply(a, x); }); }
    Self& operator/=(T x) { return Scalar([x](T a) { return seqnumerics_detail::Divide(a, x); }); }

    // The copying operators return a plain vector (a view's copy keeps its index but is plain).
    Self operator+(const BasicVector& v) const { return Copied() += v; }
    Self operator-(const BasicVector& v) const { return Copied() -= v; }
    Self operator*(const BasicVector& v) const { return Copied() *= v; }
    Self operator/(const BasicVector& v) const { return Copied() /= v; }
    Self operator+(T x) const { return Copied() += x; }
    Self operator-(T x) const { return Copied() -= x; }
    Self operator*(T x) const { return Copied() *= x; }
    Self operator/(T x) const { return Copied() /= x; }

    // --- ramps and ranges --------------------------------------------------------------------
    void SetRamp(T start, T step, int n) {
        if (step == 0 || n <= 0) return;
        Resize(n, true);
        T value = start;
        for (int i = 0; i < n; ++i) {
            data_[i] = value;
            value = seqnumerics_detail::Add(value, step);
        }
    }
    void SetRange(T start, T stop, T step, bool includeStop) {
        if (step == 0) {
            Reset(false);
            return;
        }
        long long n;
        if constexpr (std::is_integral_v<T>) {
            n = (static_cast<long long>(stop) - start) / step;
        } else {
            const double quotient = (stop - start) / step + 0.0001;
            if (!(quotient > -1.0) || quotient >= 2147483647.0) {
                Reset(false);
                return;
            }
            n = static_cast<long long>(quotient);
        }
        if (n < 0 || n >= 2147483646) {
            Reset(false);
            return;
        }
        if (includeStop) Resize(static_cast<int>(n) + 2, true);
        SetRamp(start, step, static_cast<int>(n) + 1);
        if (includeStop) {
            bool append;
            if constexpr (std::is_integral_v<T>)
                append = stop > data_[n];
            else
                append = stop - 0.0001 > data_[n];
            if (append) {
                SetLength(static_cast<int>(n) + 2);
                data_[n + 1] = stop;
            }
        }
    }

    // --- value search on ascending elements --------------------------------------------------
    int FloorIndex(T x, bool strict) const {
        if (count_ <= 0) return -1;
        if (x < GetAt(0)) return strict ? -1 : 0;
        if (x >= GetAt(count_ - 1)) return count_ - 1;
        int i = 0;
        while (i + 1 < count_ && GetAt(i + 1) <= x) ++i;
        return i;
    }
    int CeilIndex(T x, bool strict) const {
        if (count_ <= 0) return -1;
        if (x > GetAt(count_ - 1)) return strict ? -1 : count_ - 1;
        if (x <= GetAt(0)) return 0;
        int i = count_ - 1;
        while (i - 1 >= 0 && GetAt(i - 1) >= x) --i;
        return i;
    }
    int FindValueRange(T x0, T x1, int& i0, int& i1, bool enclose) const {
        i0 = i1 = 0;
        if (count_ <= 0 || GetAt(count_ - 1) < x0 || GetAt(0) > x1 || x0 > x1) return -1;
        if (enclose) {
            i0 = FloorIndex(x0, false);
            i1 = CeilIndex(x1, false);
        } else {
            i0 = CeilIndex(x0, true);
            i1 = FloorIndex(x1, true);
        }
        return (i0 >= 0 && i1 >= 0) ? i1 - i0 + 1 : -1;
    }
    void CropToValues(T x0, T x1, bool enclose) {
        int i0 = 0, i1 = 0;
        const int found = FindValueRange(x0, x1, i0, i1, enclose);
        if (isView_) {
            Crop(i0, found < 1 ? i0 - 1 : i1);
            return;
        }
        if (found < 1) {
            length_ = count_ = 0;
            return;
        }
        std::memmove(data_, data_ + i0, sizeof(T) * found);
        length_ = count_ = found;
    }
    void Crop(int i0, int i1) {
        if (isView_) {
            if (i0 >= count_ || i1 < 0 || i1 < i0) {
                CopyIndex(nullptr, 0);
                return;
            }
            ClipRange(i0, i1);
            const int n = i1 - i0 + 1;
            T* kept = new T[n];
            for (int k = 0; k < n; ++k) kept[k] = data_[index_[i0 + k]];
            std::copy(kept, kept + n, data_);
            delete[] kept;
            const bool on = useIndex_;
            CreateIndex(n, true, false);
            useIndex_ = on;
            length_ = n;
            FollowSwitch();
            return;
        }
        if (ClipRange(i0, i1) == 0) {
            Resize(0, true);
            length_ = count_ = 0;
            return;
        }
        std::memmove(data_, data_ + i0, sizeof(T) * (i1 - i0 + 1));
        length_ = count_ = i1 - i0 + 1;
    }
    void CropFrom(int i0) { Crop(i0, count_ - 1); }

    void Shift(int n) {
        const int span = isView_ ? count_ : length_;
        if (n == 0 || span <= 0) return;
        if (std::abs(n) >= span) {
            FillAll(T());
            return;
        }
        if (n > 0) {
            for (int i = span - 1; i >= n; --i) Slot(i) = Slot(i - n);
            for (int i = 0; i < n; ++i) Slot(i) = T();
        } else {
            const int m = -n;
            for (int i = 0; i + m < span; ++i) Slot(i) = Slot(i + m);
            for (int i = span - m; i < span; ++i) Slot(i) = T();
        }
    }

    void InsertAt(int pos, T value) {
        pos = std::clamp(pos, 0, count_);
        if (!useIndex_) {
            T* fresh = new T[length_ + 1];
            if (data_) std::copy(data_, data_ + pos, fresh);
            fresh[pos] = value;
            if (data_) std::copy(data_ + pos, data_ + length_, fresh + pos + 1);
            const int n = length_ + 1;
            FreeData();
            data_ = fresh;
            ownsData_ = true;
            capacity_ = length_ = count_ = n;
            return;
        }
        const int shown = std::min(indexLength_, count_);
        if (shown < pos) return;
        T* fresh = new T[length_ + 1];
        std::copy(data_, data_ + length_, fresh);
        fresh[length_] = value;
        int* positions = new int[shown + 1];
        std::copy(index_, index_ + pos, positions);
        positions[pos] = length_;
        std::copy(index_ + pos, index_ + shown, positions + pos + 1);
        const int n = length_ + 1;
        FreeIndex();
        FreeData();
        data_ = fresh;
        ownsData_ = true;
        capacity_ = length_ = count_ = n;
        index_ = positions;
        ownsIndex_ = true;
        indexLength_ = shown + 1;
    }
    void Insert(int pos, T value) { InsertAt(pos, value); }
    void RemoveAt(int i) {
        if (i < 0 || i >= count_) return;
        if (useIndex_ && index_) {
            std::memmove(index_ + i, index_ + i + 1, sizeof(int) * (indexLength_ - i - 1));
            --indexLength_;
        } else {
            std::memmove(data_ + i, data_ + i + 1, sizeof(T) * (count_ - i - 1));
        }
        --length_;
        --count_;
    }

    // --- gathering and sampling --------------------------------------------------------------
    Self& Gather(Self& out, const IntVector& positions) const;
    Self& GatherInto(Self& out, const IntVector& positions) const;
    void Permute(const IntVector& positions);
    Self& SampleFunction(Self& out, int i0, int i1, int step) const {
        step = std::max(step, 1);
        const bool outIndexed = out.useIndex_;
        if (ClipRange(i0, i1) == 0) {
            out.Resize(0, true);
            return out;
        }
        const int n = (i1 - i0) / step + 1;
        T* values = new T[n];
        for (int k = 0; k < n; ++k) values[k] = GetAt(i0 + k * step);
        out.Resize(n, false);
        std::copy(values, values + n, out.data_);
        delete[] values;
        if (outIndexed) {
            out.CreateIndex(n, true, false);
            out.UseIndex(true);
        }
        return out;
    }

    // --- statistics over positions -----------------------------------------------------------
    int ArgMin(int i0, int i1) const { return ArgExtreme(i0, i1, [](T a, T b) { return a < b; }); }
    int ArgMax(int i0, int i1) const { return ArgExtreme(i0, i1, [](T a, T b) { return a > b; }); }
    T Min(int i0, int i1) const { return count_ > 0 ? GetAt(ArgMin(i0, i1)) : T(); }
    T Max(int i0, int i1) const { return count_ > 0 ? GetAt(ArgMax(i0, i1)) : T(); }
    T Sum(int i0, int i1) const {
        T sum = T();
        if (ClipRange(i0, i1) == 0) return sum;
        for (int i = i0; i <= i1; ++i) sum = seqnumerics_detail::Add(sum, Value(i));
        return sum;
    }
    T SumOfSquares(int i0, int i1) const {
        T sum = T();
        if (ClipRange(i0, i1) == 0) return sum;
        for (int i = i0; i <= i1; ++i) sum = seqnumerics_detail::Add(sum, seqnumerics_detail::Multiply(Value(i), Value(i)));
        return sum;
    }
    T Mean(int i0, int i1) const {
        const int n = ClipRange(i0, i1);
        if (n == 0) return T();
        return seqnumerics_detail::Divide(Sum(i0, i1), static_cast<T>(n));
    }
    T Mean() const { return Mean(0, count_ - 1); }
    T MeanAll() const { return Mean(); }
    void CumulativeSum(int i0, int i1) {
        i0 = std::max(i0, 0);
        i1 = std::min(i1, count_ - 1);
        T sum = T();
        for (int i = i0; i <= i1; ++i) {
            sum = seqnumerics_detail::Add(sum, Value(i));
            Slot(i) = sum;
        }
    }
    Self& CumulativeSumInto(Self& out, int i0, int i1) const {
        if (isView_) {
            out.Resize(count_, true);
            i0 = std::max(i0, 0);
            i1 = std::min(i1, count_ - 1);
            T sum = T();
            for (int i = i0; i <= i1; ++i) {
                sum = seqnumerics_detail::Add(sum, GetAt(i));
                out.data_[i] = sum;
            }
            return out;
        }
        out = static_cast<const Self&>(*this);
        out.CumulativeSum(i0, i1);
        return out;
    }
    void Abs(int i0, int i1) {
        if (ClipRange(i0, i1) == 0) return;
        for (int i = i0; i <= i1; ++i) Slot(i) = seqnumerics_detail::Absolute(Value(i));
    }
    double DotProduct(const BasicVector& v, int i0, int i1, int shiftThis, int shiftOther, const double* weights) const {
        const int n = std::min(length_, v.count_);
        const int from = std::max({i0, shiftThis, -shiftOther});
        const int to = std::min(i1, n - 1 - std::max({0, shiftOther, -shiftThis}));
        const bool indexed = useIndex_ || v.useIndex_;
        double sum = 0;
        for (int i = from; i <= to; ++i) {
            const T a = indexed ? GetAt(i - shiftThis) : data_[i - shiftThis];
            const T b = indexed ? v.GetAt(i + shiftOther) : v.data_[i + shiftOther];
            double term = static_cast<double>(seqnumerics_detail::Multiply(a, b));
            if (weights) term *= weights[i - from];
            sum += term;
        }
        return sum;
    }
    double DotProduct(const BasicVector& v, int shiftThis, int shiftOther, const double* weights) const {
        return DotProduct(v, 0, length_ - 1, shiftThis, shiftOther, weights);
    }
    double CrossProduct(const BasicVector& v, int i0, int i1, int lagThis, int lagOther, const double* weights) const {
        return DotProduct(v, i0, i1, lagThis, lagOther, weights);
    }
    double CrossProductAll(const BasicVector& v, int lagThis, int lagOther, const double* weights) const {
        return DotProduct(v, lagThis, lagOther, weights);
    }

    // --- search and selection ----------------------------------------------------------------
    static bool Matches(T e, T value, int mode) {
        switch (mode) {
            case kCompareEqual: return e == value;
            case kCompareAbove: return e > value;
            case kCompareAtOrAbove: return e >= value;
            case kCompareBelow: return e < value;
            case kCompareAtOrBelow: return e <= value;
            default: return false;
        }
    }
    int FindValue(T value, int mode) const {
        for (int i = 0; i < count_; ++i)
            if (Matches(Value(i), value, mode)) return i;
        return -1;
    }
    IntVector& IndexSpan(int i0, int i1, IntVector& out) const;
    IntVector& FindAll(T value, int mode, IntVector& out) const;
    View Select(const IntVector& positions) const;
    View SelectSpan(int i0, int i1) const;
    View SelectWhere(T value, int mode) const;
    IntVector& SortIndex(IntVector& out, bool ascending) const;
    void Sort(bool ascending, IntVector* permutation);

    // --- clamps ------------------------------------------------------------------------------
    void ClampBelow(T m) {
        if (!data_) return;
        for (int i = 0; i < count_; ++i)
            if (Value(i) < m) Slot(i) = m;
    }
    void ClampAbove(T m) {
        if (!data_) return;
        for (int i = 0; i < count_; ++i)
            if (Value(i) > m) Slot(i) = m;
    }
    void MinWith(const BasicVector& v) {
        if (!data_) return;
        const int n = std::min(count_, v.count_);
        for (int i = 0; i < n; ++i)
            if (v.GetAt(i) < Value(i)) Slot(i) = v.GetAt(i);
    }
    void MaxWith(const BasicVector& v) {
        if (!data_) return;
        const int n = std::min(count_, v.count_);
        for (int i = 0; i < n; ++i)
            if (v.GetAt(i) > Value(i)) Slot(i) = v.GetAt(i);
    }
    void MinWith(T m) { ClampAbove(m); }
    void MaxWith(T m) { ClampBelow(m); }

    void Append(const T* values, int n) {
        if (n <= 0 || !values) return;
        const int previous = count_;
        SetLength(previous + n);
        std::memmove(data_ + previous, values, sizeof(T) * n);
    }
    void Append(const BasicVector& v) { Append(v.data_, v.count_); }
    void AppendVector(const BasicVector& v) { Append(v); }

    // --- raw bytes -----------------------------------------------------------------------------
    void* WriteData(void* dest, int& size) const {
        if (count_ <= 0 || !data_) {
            size = 0;
            return dest;
        }
        size = count_ * static_cast<int>(sizeof(T));
        if (!dest) return nullptr;
        std::memcpy(dest, data_, size);
        return static_cast<char*>(dest) + size;
    }
    void ReadData(const void* src, unsigned size) {
        if (src && size >= sizeof(T)) {
            const int n = static_cast<int>(std::min<unsigned>(size / sizeof(T), 0x7ffffffe));
            Resize(n, true);
            std::memcpy(data_, src, sizeof(T) * n);
        } else {
            Resize(0, true);
        }
    }

    // --- the integer vector's own names for the same operations ------------------------------
    Self Plus(const BasicVector& v) const { return *this + v; }
    Self PlusScalar(T k) const { return *this + k; }
    Self Minus(const BasicVector& v) const { return *this - v; }
    Self MinusScalar(T k) const { return *this - k; }
    Self Times(const BasicVector& v) const { return *this * v; }
    Self TimesScalar(T k) const { return *this * k; }
    Self Divided(const BasicVector& v) const { return *this / v; }
    Self DividedScalar(T k) const { return *this / k; }
    Self& AddInPlace(const BasicVector& v) { return *this += v; }
    Self& AddScalarInPlace(T k) { return *this += k; }
    Self& SubtractInPlace(const BasicVector& v) { return *this -= v; }
    Self& SubtractScalarInPlace(T k) { return *this -= k; }
    Self& MultiplyInPlace(const BasicVector& v) { return *this *= v; }
    Self& MultiplyScalarInPlace(T k) { return *this *= k; }
    Self& DivideInPlace(const BasicVector& v) { return *this /= v; }
    Self& DivideScalarInPlace(T k) { return *this /= k; }
    void FillRamp(T start, T step, int n) { SetRamp(start, step, n); }
    void FillRange(T from, T to, T step, bool includeTo) { SetRange(from, to, step, includeTo); }
    int DataIndex(int i) const { return MapIndex(i); }
    int FindRange(T x0, T x1, int& i0, int& i1, bool enclosing) const { return FindValueRange(x0, x1, i0, i1, enclosing); }
    void KeepRange(T x0, T x1, bool enclosing) { CropToValues(x0, x1, enclosing); }
    void Extract(int i0, int i1) { Crop(i0, i1); }
    void ExtractFrom(int i) { CropFrom(i); }
    IntVector& IndexRange(int i0, int i1, IntVector& out) const { return IndexSpan(i0, i1, out); }
    View SelectRange(int i0, int i1) const { return SelectSpan(i0, i1); }
    Self& Permuted(Self& out, const IntVector& positions) const { return GatherInto(out, positions); }

protected:
    // A view reads and writes its elements through the index; a plain vector its stored values.
    T Value(int i) const { return GetAt(i); }
    T& Slot(int i) { return ElementAt(i); }

    void MarkView() { isView_ = true; }
    // A view sharing this buffer that shows the given stored positions.
    View ViewWith(const IntVector& positions) const;
    bool IsView() const { return isView_; }

    void ShareBufferOf(const BasicVector& v) {
        Reset(false);
        data_ = v.data_;
        capacity_ = v.capacity_;
        length_ = count_ = v.length_;
        ownsData_ = false;
    }
    void CopyIndexState(const BasicVector& v) {
        ReleaseIndexBuffer();
        if (v.index_) {
            if (v.ownsIndex_) {
                index_ = new int[std::max(v.indexLength_, 1)]();
                std::copy(v.index_, v.index_ + v.indexLength_, index_);
                ownsIndex_ = true;
            } else {
                index_ = v.index_;
                ownsIndex_ = false;
            }
        }
        indexLength_ = v.indexLength_;
        useIndex_ = v.useIndex_ && index_;
    }
    void FollowSwitch() { count_ = useIndex_ ? indexLength_ : length_; }

    template <typename Operation>
    Self& Combine(const BasicVector& v, Operation operation) {
        if (useIndex_ || v.useIndex_) {
            const int n = std::min(count_, v.count_);
            for (int i = 0; i < n; ++i) ElementAt(i) = operation(GetAt(i), v.GetAt(i));
        } else {
            const int n = std::min(length_, v.length_);
            for (int i = 0; i < n; ++i) data_[i] = operation(data_[i], v.data_[i]);
        }
        return static_cast<Self&>(*this);
    }
    template <typename Operation>
    Self& Scalar(Operation operation) {
        if (!data_) return static_cast<Self&>(*this);
        const int n = isView_ ? count_ : length_;
        for (int i = 0; i < n; ++i) Slot(i) = operation(Value(i));
        return static_cast<Self&>(*this);
    }
    Self Copied() const {
        Self copy;
        copy.InitFrom(*this, true, true);
        return copy;
    }
    template <typename Better>
    int ArgExtreme(int i0, int i1, Better better) const {
        if (ClipRange(i0, i1) == 0) return std::max(0, std::min(i0, count_ - 1));
        int best = i0;
        for (int i = i0 + 1; i <= i1; ++i)
            if (better(Value(i), Value(best))) best = i;
        return best;
    }
    // Selection sort: the first of equal extremes is taken, so equal values keep their order.
    template <typename Exchange>
    void SelectionSort(bool ascending, T* values, Exchange exchange) const {
        for (int i = 0; i < count_; ++i) {
            int best = i;
            for (int j = i + 1; j < count_; ++j)
                if (ascending ? values[j] < values[best] : values[j] > values[best]) best = j;
            if (best != i) {
                std::swap(values[i], values[best]);
                exchange(i, best);
            }
        }
    }

    void FreeData() {
        if (ownsData_) delete[] data_;
        data_ = nullptr;
        ownsData_ = false;
        capacity_ = 0;
    }
    void ReleaseIndexBuffer() {
        if (ownsIndex_) delete[] index_;
        index_ = nullptr;
        ownsIndex_ = false;
    }

    int length_ = 0;
    int count_ = 0;
    int capacity_ = 0;
    bool ownsData_ = false;
    T* data_ = nullptr;
    bool useIndex_ = false;
    bool ownsIndex_ = false;
    int indexLength_ = 0;
    int* index_ = nullptr;
    bool isView_ = false;

    template <typename, typename, typename>
    friend class BasicVector;
    template <typename>
    friend class BasicVectorView;
};

// A vector whose element i is data[index[i]]; it shares the buffer of the vector it was made from.
template <typename Base>
class BasicVectorView : public Base {
public:
    using T = typename Base::Element;
    BasicVectorView() { this->MarkView(); }
    explicit BasicVectorView(const Base& v) {
        this->MarkView();
        this->ShareBufferOf(v);
    }
    BasicVectorView(const BasicVectorView& v) : Base() {
        this->MarkView();
        if (v.ownsData_)
            this->Assign(v.data_, v.length_);
        else
            this->ShareBufferOf(v);
        this->length_ = v.length_;
        this->CopyIndexState(v);
        this->FollowSwitch();
    }
    BasicVectorView& operator=(const BasicVectorView& v) {
        if (this == &v) return *this;
        this->ShareBufferOf(v);
        this->CopyIndexState(v);
        this->FollowSwitch();
        return *this;
    }

    BasicVectorView& SetViewIndex(const IntVector& positions);
    BasicVectorView& SetSelection(const IntVector& positions) { return SetViewIndex(positions); }
    Base& GatherPositions(Base& out, const int* positions, int n) const {
        const bool outIndexed = out.IsIndexUsed();
        if (!positions || n <= 0) {
            out.Resize(0, true);
            return out;
        }
        out.Resize(n, true);
        int valid = 0;
        for (int k = 0; k < n; ++k) {
            const int p = positions[k];
            if (p >= 0 && p < this->count_) {
                out.ElementAt(k) = this->data_[this->index_[p]];
                ++valid;
            }
        }
        out.SetLength(valid);
        if (outIndexed) {
            out.CreateIndex(valid, true, false);
            out.UseIndex(true);
        }
        return out;
    }
    Base& GatherSelected(Base& out, const int* positions, int n) const { return GatherPositions(out, positions, n); }
    BasicVectorView& SelectSpanInPlace(int i0, int i1);
    BasicVectorView& SelectWhereInPlace(T value, int mode);
    BasicVectorView& KeepSelectedRange(int i0, int i1) { return SelectSpanInPlace(i0, i1); }
    BasicVectorView& KeepSelectedWhere(T value, int mode) { return SelectWhereInPlace(value, mode); }
    // Writes v's elements through the view into the shared buffer.
    void ScatterFrom(const Base& v) {
        if (!this->data_) return;
        this->count_ = v.GetCount();
        for (int i = 0; i < this->count_; ++i) this->data_[this->index_[i]] = v.GetAt(i);
    }
};
