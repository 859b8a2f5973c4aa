#pragma once
// The vector operations that take or give positions (IntVector). They are defined once
// IntVector is complete; IntVector.h includes this file at its end.
#include "sequencing/seqnumerics/BasicVector.h"

template <typename T, typename Self, typename View>
void BasicVector<T, Self, View>::CopyIndexFrom(const IntVector& v) {
    CopyIndex(v.GetData(), v.GetCount());
}

template <typename T, typename Self, typename View>
void BasicVector<T, Self, View>::SetIndexFrom(const IntVector& v, bool copy) {
    if (copy) {
        CopyIndexFrom(v);
        return;
    }
    SetIndex(const_cast<int*>(v.GetData()), v.GetCount(), false);
}

template <typename T, typename Self, typename View>
Self& BasicVector<T, Self, View>::Gather(Self& out, const IntVector& positions) const {
    out.Resize(positions.GetCount(), true);
    int valid = 0;
    for (int k = 0; k < positions.GetCount(); ++k) {
        const int p = positions.GetAt(k);
        if (p >= 0 && p < count_) {
            out.ElementAt(k) = data_[p];
            ++valid;
        }
    }
    out.length_ = out.count_ = valid;
    return out;
}

template <typename T, typename Self, typename View>
Self& BasicVector<T, Self, View>::GatherInto(Self& out, const IntVector& positions) const {
    const int m = std::min(count_, positions.GetCount());
    if (&out == this) {
        Self copy(static_cast<const Self&>(*this));
        return copy.GatherInto(out, positions);
    }
    out.Resize(m, true);
    for (int k = 0; k < m; ++k) out.data_[k] = data_[MapIndex(positions.GetAt(k))];
    return out;
}

template <typename T, typename Self, typename View>
void BasicVector<T, Self, View>::Permute(const IntVector& positions) {
    if (positions.GetCount() <= 0 || count_ <= 0) return;
    Self gathered;
    GatherInto(gathered, positions);
    if (isView_) {
        // Written to the start of the buffer as a plain assignment would; the index is dropped.
        const int n = gathered.count_;
        FreeIndex();
        if (capacity_ >= n && data_) {
            std::copy(gathered.data_, gathered.data_ + n, data_);
            length_ = count_ = n;
        } else {
            Assign(gathered.data_, n);
        }
        return;
    }
    *this = gathered;
}

template <typename T, typename Self, typename View>
IntVector& BasicVector<T, Self, View>::IndexSpan(int i0, int i1, IntVector& out) const {
    if (ClipRange(i0, i1) == 0) {
        out.Resize(0, true);
        return out;
    }
    out.SetRamp(i0, 1, i1 - i0 + 1);
    return out;
}

template <typename T, typename Self, typename View>
IntVector& BasicVector<T, Self, View>::FindAll(T value, int mode, IntVector& out) const {
    out.Resize(0, true);
    if (length_ < 1) return out;
    IntVector found(std::max(count_, 1));
    int n = 0;
    for (int i = 0; i < count_; ++i)
        if (mode > kCompareAtOrBelow || Matches(Value(i), value, mode)) found.ElementAt(n++) = i;
    found.SetLength(n);
    out = found;
    return out;
}

template <typename T, typename Self, typename View>
View BasicVector<T, Self, View>::Select(const IntVector& positions) const {
    if (!isView_) return ViewWith(positions);
    IntVector composed(std::max(positions.GetCount(), 1));
    for (int k = 0; k < positions.GetCount(); ++k) composed.ElementAt(k) = index_[positions.GetAt(k)];
    composed.SetLength(positions.GetCount());
    return ViewWith(composed);
}

template <typename T, typename Self, typename View>
View BasicVector<T, Self, View>::ViewWith(const IntVector& positions) const {
    View view(static_cast<const Self&>(*this));
    view.CopyIndexFrom(positions);
    view.UseIndex(true);
    return view;
}

template <typename T, typename Self, typename View>
View BasicVector<T, Self, View>::SelectSpan(int i0, int i1) const {
    IntVector positions;
    return ViewWith(IndexSpan(i0, i1, positions));
}

template <typename T, typename Self, typename View>
View BasicVector<T, Self, View>::SelectWhere(T value, int mode) const {
    IntVector positions;
    FindAll(value, mode, positions);
    View view(static_cast<const Self&>(*this));
    if (isView_) {
        for (int k = 0; k < positions.GetCount(); ++k) positions.ElementAt(k) = index_[positions.GetAt(k)];
    }
    view.CopyIndexFrom(positions);
    view.UseIndex(true);
    return view;
}

template <typename T, typename Self, typename View>
IntVector& BasicVector<T, Self, View>::SortIndex(IntVector& out, bool ascending) const {
    out.SetRamp(0, 1, count_);
    if (count_ <= 0) {
        out.Resize(0, true);
        return out;
    }
    T* values = new T[count_];
    for (int i = 0; i < count_; ++i) values[i] = Value(i);
    SelectionSort(ascending, values, [&out](int a, int b) { std::swap(out.ElementAt(a), out.ElementAt(b)); });
    delete[] values;
    return out;
}

template <typename T, typename Self, typename View>
void BasicVector<T, Self, View>::Sort(bool ascending, IntVector* permutation) {
    if (permutation) permutation->SetRamp(0, 1, count_);
    if (count_ <= 0) return;
    T* values = new T[count_];
    for (int i = 0; i < count_; ++i) values[i] = Value(i);
    SelectionSort(ascending, values, [permutation](int a, int b) {
        if (permutation) std::swap(permutation->ElementAt(a), permutation->ElementAt(b));
    });
    for (int i = 0; i < count_; ++i) Slot(i) = values[i];
    delete[] values;
}

template <typename Base>
BasicVectorView<Base>& BasicVectorView<Base>::SetViewIndex(const IntVector& positions) {
    this->CopyIndexFrom(positions);
    this->UseIndex(true);
    return *this;
}

template <typename Base>
BasicVectorView<Base>& BasicVectorView<Base>::SelectSpanInPlace(int i0, int i1) {
    IntVector positions;
    this->IndexSpan(i0, i1, positions);
    this->CopyIndexFrom(positions);
    return *this;
}

template <typename Base>
BasicVectorView<Base>& BasicVectorView<Base>::SelectWhereInPlace(T value, int mode) {
    IntVector positions;
    this->FindAll(value, mode, positions);
    this->CopyIndexFrom(positions);
    return *this;
}
