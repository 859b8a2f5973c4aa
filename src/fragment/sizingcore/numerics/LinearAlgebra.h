#pragma once
// The decompositions of the vector and matrix kit: singular value decomposition, least squares
// by QR and eigenvalues of a symmetric matrix, in double and single precision. Shape errors raise
// NumericError, memory exhaustion std::bad_alloc.
#include "fragment/sizingcore/numerics/NumericArrays.h"

template <class T>
struct SingularValues {
    // k = min(rows, columns) values, largest first.
    NumVector<T> values;
    // rows x k: one left singular vector per column.
    NumMatrix<T> left;
    // columns x k: one right singular vector per column.
    NumMatrix<T> right;
};

SingularValues<double> SingularValueDecomposition(const DoubleMatrix& a);
SingularValues<float> SingularValueDecomposition(const FloatMatrix& a);

// The x that minimises |a x - b| by a column-pivoting QR decomposition with rank tolerance 0:
// only columns whose pivot is exactly zero are left out (their coefficients are 0). b must have
// as many elements as a has rows.
DoubleVector SolveLeastSquares(const DoubleMatrix& a, const DoubleVector& b);
FloatVector SolveLeastSquares(const FloatMatrix& a, const FloatVector& b);

// The eigenvalues of the symmetric matrix a (only its lower triangle is read), in ascending
// order. `failed` is set when the iteration did not converge; the values are then not usable.
DoubleVector SymmetricEigenvalues(const DoubleMatrix& a, bool& failed);
