#pragma once
// Arrays indexed from an arbitrary lower bound (mostly 1), as the numerical routines address
// their vectors and matrices. They are backed by std::vector, so a failed allocation raises
// std::bad_alloc instead of handing out a pointer that a caller would dereference.
#include <cstddef>
#include <vector>

// v[nl .. nh]; one spare element lies ahead of v[nl], as the routines' arrays always had.
template <typename T>
class RangeVector {
public:
    RangeVector(int nl, int nh) : lower_(nl), values_(nh >= nl ? static_cast<std::size_t>(nh - nl + 2) : 1) {}
    T& operator[](int i) { return values_[static_cast<std::size_t>(i - lower_ + 1)]; }
    const T& operator[](int i) const { return values_[static_cast<std::size_t>(i - lower_ + 1)]; }
    // The pointer p with p[i] the element i (for callbacks that take an offset array).
    T* Offset() { return values_.data() + 1 - lower_; }
    const T* Offset() const { return values_.data() + 1 - lower_; }

private:
    int lower_;
    std::vector<T> values_;
};

// A row-pointer view over a caller's row-major block: element (i, j) is
// a[(i - nrl) * (nch - ncl + 1) + (j - ncl)]. Only the view is ours; the block stays the caller's.
template <typename T>
class RowPointerView {
public:
    RowPointerView(T* a, int nrl, int nrh, int ncl, int nch)
        : base_(a), rowLower_(nrl), colLower_(ncl), columns_(nch - ncl + 1), rows_(nrh - nrl + 1) {}
    T* operator[](int i) { return base_ + static_cast<std::ptrdiff_t>(i - rowLower_) * columns_ - colLower_; }
    const T* operator[](int i) const { return base_ + static_cast<std::ptrdiff_t>(i - rowLower_) * columns_ - colLower_; }
    int Rows() const { return rows_; }

private:
    T* base_;
    int rowLower_;
    int colLower_;
    int columns_;
    int rows_;
};

// m[nrl .. nrh][ncl .. nch] owning its elements.
template <typename T>
class RangeMatrix {
public:
    RangeMatrix(int nrl, int nrh, int ncl, int nch)
        : values_(static_cast<std::size_t>((nrh >= nrl ? nrh - nrl + 1 : 0)) * (nch >= ncl ? nch - ncl + 1 : 0) + 1),
          view_(values_.data() + 1, nrl, nrh, ncl, nch) {}
    RangeMatrix(const RangeMatrix&) = delete;
    RangeMatrix& operator=(const RangeMatrix&) = delete;
    T* operator[](int i) { return view_[i]; }
    const T* operator[](int i) const { return view_[i]; }

private:
    std::vector<T> values_;
    RowPointerView<T> view_;
};
