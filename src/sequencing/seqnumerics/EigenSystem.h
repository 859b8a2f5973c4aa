#pragma once
// All eigenvalues and eigenvectors of a real symmetric matrix by cyclic Jacobi rotations. The
// eigenvectors are the columns of the matrix that an EigenSystem is, and again separate vectors;
// the eigenvalues come in the order the iteration leaves on the diagonal (not sorted).
#include <memory>
#include <vector>

#include "sequencing/seqnumerics/IndexRange.h"
#include "sequencing/seqnumerics/Matrix.h"

class EigenSystem : public Matrix {
public:
    EigenSystem() = default;
    EigenSystem(const EigenSystem& other);
    EigenSystem& operator=(const EigenSystem& other);
    ~EigenSystem() override = default;

    // Computes the system of a square symmetric matrix; a non-square or empty one leaves the
    // system empty.
    EigenSystem& Compute(const Matrix& a);
    // Null until a system has been computed.
    const DoubleVector* GetEigenvalues() const { return eigenvalues_.get(); }
    // Eigenvector k, k clamped into 0 .. cols - 1 (null without a system).
    const DoubleVector* GetEigenvector(int k) const;
    void Clear();

private:
    std::unique_ptr<DoubleVector> eigenvalues_;
    std::vector<DoubleVector> eigenvectors_;
};

// 1-based Jacobi iteration on a (upper triangle destroyed): d receives the eigenvalues, v the
// eigenvectors as columns, rotations the number of rotations.
void jacobi(RowPointerView<double>& a, int n, RangeVector<double>& d, RowPointerView<double>& v, int& rotations);
// 0-based wrapper; sorts descending when sort is non-zero.
void JacobiEigen(double* a, int n, int sort, double* d, double* v, int& rotations);
// Descending selection sort of the eigenvalues (a later index wins a tie), with v's columns.
void SortEigen(RangeVector<double>& d, RowPointerView<double>& v, int n);
