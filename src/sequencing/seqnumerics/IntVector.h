#pragma once
// Vectors of 32-bit integers: index lists, search results and sort permutations (IntVector), and
// the matrix routines' and base caller's IndexVector, a distinct type with the same operations.
// Sums and products wrap as 32-bit integers; division truncates towards zero and a zero divisor
// gives 0.
#include "sequencing/seqnumerics/BasicVector.h"

class IntVectorView;
class IndexVectorView;

class IntVector : public BasicVector<int, IntVector, IntVectorView> {
public:
    using BasicVector::BasicVector;
    IntVector() = default;
    IntVector(int start, int step, int n) { SetRamp(start, step, n); }
    // With copyData false the copy shares v's buffer without owning it; copyIndex takes v's index.
    IntVector(const IntVector& v, bool copyData) { InitFrom(v, true, copyData); }
    IntVector(const IntVector& v, bool copyIndex, bool copyData) { InitFrom(v, copyIndex, copyData); }
    IntVector(const IntVector& v) = default;
    IntVector& operator=(const IntVector& v) = default;
    // The integer vector fills all its stored values, whatever its index.
    void Fill(int value) { FillAll(value); }
};

class IntVectorView : public BasicVectorView<IntVector> {
public:
    using BasicVectorView::BasicVectorView;
};

class IndexVector : public BasicVector<int, IndexVector, IndexVectorView> {
public:
    using BasicVector::BasicVector;
    IndexVector() = default;
    IndexVector(int start, int step, int n) { SetRamp(start, step, n); }
    IndexVector(const IndexVector& v, bool copyData) { InitFrom(v, true, copyData); }
    IndexVector(const IndexVector& v) = default;
    IndexVector& operator=(const IndexVector& v) = default;
};

class IndexVectorView : public BasicVectorView<IndexVector> {
public:
    using BasicVectorView::BasicVectorView;
};

#include "sequencing/seqnumerics/BasicVectorSelection.h"
