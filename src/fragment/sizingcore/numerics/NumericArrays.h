#pragma once
// Vectors and matrices of the vector and matrix kit, for double, float, 32-bit and 16-bit
// elements. Each owns its elements; a matrix is stored row by row. Indexing with () is checked
// and raises NumericError; [] is the unchecked form for inner loops that have checked their
// bounds. Strided views (slices, matrix rows and columns) refer to the storage they were taken
// from and live no longer than it; copying a view into a NumVector makes an owning vector.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "fragment/sizingcore/numerics/NumericError.h"

template <class T>
class VectorView {
public:
    VectorView(T* data, std::size_t length, std::ptrdiff_t stride)
        : data_(data), length_(length), stride_(stride)
    {
    }

    std::size_t size() const { return length_; }
    std::ptrdiff_t stride() const { return stride_; }
    T& operator[](std::size_t i) const { return data_[static_cast<std::ptrdiff_t>(i) * stride_]; }
    T& operator()(std::size_t i) const
    {
        if (i >= length_)
            throw NumericError("Vector index " + std::to_string(i) + " out of range, length " +
                               std::to_string(length_));
        return (*this)[i];
    }
    // Element-wise copy from a view of the same length.
    template <class Source>
    void Assign(const Source& source) const
    {
        if (source.size() != length_)
            throw NumericError("Vector lengths differ: " + std::to_string(length_) + " and " +
                               std::to_string(source.size()));
        for (std::size_t i = 0; i < length_; ++i)
            (*this)[i] = source[i];
    }

private:
    T* data_;
    std::size_t length_;
    std::ptrdiff_t stride_;
};

template <class T>
class NumVector {
public:
    using value_type = T;

    NumVector() = default;
    explicit NumVector(std::size_t length, T fill = T{}) : elements_(length, fill) {}
    NumVector(std::initializer_list<T> values) : elements_(values) {}
    template <class U>
    NumVector(const VectorView<U>& view) : elements_(view.size())
    {
        for (std::size_t i = 0; i < view.size(); ++i)
            elements_[i] = view[i];
    }

    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    T* data() { return elements_.data(); }
    const T* data() const { return elements_.data(); }
    T* begin() { return elements_.data(); }
    T* end() { return elements_.data() + elements_.size(); }
    const T* begin() const { return elements_.data(); }
    const T* end() const { return elements_.data() + elements_.size(); }

    T& operator[](std::size_t i) { return elements_[i]; }
    const T& operator[](std::size_t i) const { return elements_[i]; }
    T& operator()(std::size_t i) { return elements_[Checked(i)]; }
    const T& operator()(std::size_t i) const { return elements_[Checked(i)]; }

    // A vector that already has `length` elements keeps them and its storage.
    void Resize(std::size_t length) { elements_.resize(length); }
    void Fill(T value) { elements_.assign(elements_.size(), value); }

    VectorView<T> View() { return {elements_.data(), elements_.size(), 1}; }
    VectorView<const T> View() const { return {elements_.data(), elements_.size(), 1}; }
    // `count` elements from `start`, every `stride`-th one.
    VectorView<T> Slice(std::size_t start, std::size_t count, std::ptrdiff_t stride = 1)
    {
        CheckSlice(start, count, stride);
        return {elements_.data() + start, count, stride};
    }
    VectorView<const T> Slice(std::size_t start, std::size_t count, std::ptrdiff_t stride = 1) const
    {
        CheckSlice(start, count, stride);
        return {elements_.data() + start, count, stride};
    }

    bool operator==(const NumVector&) const = default;

private:
    std::size_t Checked(std::size_t i) const
    {
        if (i >= elements_.size())
            throw NumericError("Vector index " + std::to_string(i) + " out of range, length " +
                               std::to_string(elements_.size()));
        return i;
    }
    void CheckSlice(std::size_t start, std::size_t count, std::ptrdiff_t stride) const
    {
        if (count == 0)
            return;
        const std::ptrdiff_t last =
            static_cast<std::ptrdiff_t>(start) + static_cast<std::ptrdiff_t>(count - 1) * stride;
        if (start >= elements_.size() || last < 0 ||
            last >= static_cast<std::ptrdiff_t>(elements_.size()))
            throw NumericError("Slice out of range");
    }

    std::vector<T> elements_;
};

template <class T>
class NumMatrix {
public:
    using value_type = T;

    NumMatrix() = default;
    NumMatrix(std::size_t rows, std::size_t columns, T fill = T{})
        : rows_(rows), columns_(columns), elements_(rows * columns, fill)
    {
    }
    // Rows given in order, each with the same number of elements.
    NumMatrix(std::initializer_list<std::initializer_list<T>> rows)
        : rows_(rows.size()), columns_(rows.size() == 0 ? 0 : rows.begin()->size())
    {
        elements_.reserve(rows_ * columns_);
        for (const auto& row : rows) {
            if (row.size() != columns_)
                throw NumericError("Matrix rows of different lengths");
            elements_.insert(elements_.end(), row.begin(), row.end());
        }
    }

    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return columns_; }
    T* data() { return elements_.data(); }
    const T* data() const { return elements_.data(); }

    T& operator()(std::size_t r, std::size_t c) { return elements_[Checked(r, c)]; }
    const T& operator()(std::size_t r, std::size_t c) const { return elements_[Checked(r, c)]; }
    T& At(std::size_t r, std::size_t c) { return elements_[r * columns_ + c]; }
    const T& At(std::size_t r, std::size_t c) const { return elements_[r * columns_ + c]; }

    void Resize(std::size_t rows, std::size_t columns)
    {
        if (rows == rows_ && columns == columns_)
            return;
        elements_.assign(rows * columns, T{});
        rows_ = rows;
        columns_ = columns;
    }

    VectorView<T> Row(std::size_t r)
    {
        Checked(r, 0, true);
        return {elements_.data() + r * columns_, columns_, 1};
    }
    VectorView<const T> Row(std::size_t r) const
    {
        Checked(r, 0, true);
        return {elements_.data() + r * columns_, columns_, 1};
    }
    VectorView<T> Column(std::size_t c)
    {
        Checked(0, c, false, true);
        return {elements_.data() + c, rows_, static_cast<std::ptrdiff_t>(columns_)};
    }
    VectorView<const T> Column(std::size_t c) const
    {
        Checked(0, c, false, true);
        return {elements_.data() + c, rows_, static_cast<std::ptrdiff_t>(columns_)};
    }

    bool operator==(const NumMatrix&) const = default;

private:
    std::size_t Checked(std::size_t r, std::size_t c, bool rowOnly = false,
                        bool columnOnly = false) const
    {
        if ((!columnOnly && r >= rows_) || (!rowOnly && c >= columns_))
            throw NumericError("Matrix index (" + std::to_string(r) + ", " + std::to_string(c) +
                               ") out of range, shape " + std::to_string(rows_) + " x " +
                               std::to_string(columns_));
        return r * columns_ + c;
    }

    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<T> elements_;
};

using DoubleVector = NumVector<double>;
using FloatVector = NumVector<float>;
using IntVector = NumVector<std::int32_t>;
using ShortVector = NumVector<std::int16_t>;
using DoubleMatrix = NumMatrix<double>;
using FloatMatrix = NumMatrix<float>;
using IntMatrix = NumMatrix<std::int32_t>;
using ShortMatrix = NumMatrix<std::int16_t>;

// Element-wise arithmetic. Operands of two vectors must have the same length.
namespace numeric_detail {
template <class A, class B>
void CheckSameLength(const A& a, const B& b)
{
    if (a.size() != b.size())
        throw NumericError("Vector lengths differ: " + std::to_string(a.size()) + " and " +
                           std::to_string(b.size()));
}
template <class T, class Op>
NumVector<T> Combine(const NumVector<T>& a, const NumVector<T>& b, Op op)
{
    CheckSameLength(a, b);
    NumVector<T> result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i], b[i]);
    return result;
}
template <class T, class Op>
NumVector<T> Apply(const NumVector<T>& a, Op op)
{
    NumVector<T> result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i]);
    return result;
}
} // namespace numeric_detail

template <class T>
NumVector<T> operator+(const NumVector<T>& a, const NumVector<T>& b)
{
    return numeric_detail::Combine(a, b, [](T x, T y) { return static_cast<T>(x + y); });
}
template <class T>
NumVector<T> operator-(const NumVector<T>& a, const NumVector<T>& b)
{
    return numeric_detail::Combine(a, b, [](T x, T y) { return static_cast<T>(x - y); });
}
template <class T>
NumVector<T> operator*(const NumVector<T>& a, const NumVector<T>& b)
{
    return numeric_detail::Combine(a, b, [](T x, T y) { return static_cast<T>(x * y); });
}
template <class T>
NumVector<T> operator/(const NumVector<T>& a, const NumVector<T>& b)
{
    return numeric_detail::Combine(a, b, [](T x, T y) { return static_cast<T>(x / y); });
}
template <class T>
NumVector<T> operator+(const NumVector<T>& a, T s)
{
    return numeric_detail::Apply(a, [s](T x) { return static_cast<T>(x + s); });
}
template <class T>
NumVector<T> operator-(const NumVector<T>& a, T s)
{
    return numeric_detail::Apply(a, [s](T x) { return static_cast<T>(x - s); });
}
template <class T>
NumVector<T> operator*(const NumVector<T>& a, T s)
{
    return numeric_detail::Apply(a, [s](T x) { return static_cast<T>(x * s); });
}
template <class T>
NumVector<T> operator/(const NumVector<T>& a, T s)
{
    return numeric_detail::Apply(a, [s](T x) { return static_cast<T>(x / s); });
}

template <class T>
T Sum(const NumVector<T>& v)
{
    T total{};
    for (T x : v)
        total += x;
    return total;
}

// The mean of an empty vector is the kit's empty-vector error.
template <class T>
T Mean(const NumVector<T>& v)
{
    if (v.empty())
        throw NumericError("Mean of an empty vector");
    return static_cast<T>(Sum(v) / static_cast<T>(v.size()));
}

// Population variance: the mean squared deviation from the mean (divides by n).
template <class T>
T Variance(const NumVector<T>& v)
{
    const T mean = Mean(v);
    T total{};
    for (T x : v)
        total += (x - mean) * (x - mean);
    return static_cast<T>(total / static_cast<T>(v.size()));
}

// The matrix product a * b.
template <class T>
NumMatrix<T> Multiply(const NumMatrix<T>& a, const NumMatrix<T>& b)
{
    if (a.cols() != b.rows())
        throw NumericError("Matrix shapes do not agree for a product");
    NumMatrix<T> result(a.rows(), b.cols());
    for (std::size_t i = 0; i < a.rows(); ++i)
        for (std::size_t k = 0; k < a.cols(); ++k) {
            const T left = a.At(i, k);
            for (std::size_t j = 0; j < b.cols(); ++j)
                result.At(i, j) += left * b.At(k, j);
        }
    return result;
}

template <class T>
NumMatrix<T> Transpose(const NumMatrix<T>& a)
{
    NumMatrix<T> result(a.cols(), a.rows());
    for (std::size_t i = 0; i < a.rows(); ++i)
        for (std::size_t j = 0; j < a.cols(); ++j)
            result.At(j, i) = a.At(i, j);
    return result;
}
