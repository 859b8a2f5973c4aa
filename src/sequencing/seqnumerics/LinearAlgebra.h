#pragma once
// Dense linear algebra on plain row-major arrays: LU decomposition with implicit row scaling and
// partial pivoting (the later row wins a pivot tie; an exact zero pivot becomes 1e-20), solves
// with one or several right-hand sides, the inverse, the singular value decomposition (values
// not sorted) and Horner evaluation of polynomials. The 1-based routines work on row-pointer
// views; the 0-based ones wrap them. Problems are reported through NumericError only.
#include "sequencing/seqnumerics/IndexRange.h"

using MatrixRows = RowPointerView<double>;

// --- 1-based routines ----------------------------------------------------------------------
void ludcmp(MatrixRows& a, int n, RangeVector<int>& indx, double& d);
void LuBackSubstitute(const MatrixRows& a, int n, const RangeVector<int>& indx, RangeVector<double>& b);
void LuSolveColumns(MatrixRows& b, MatrixRows& a, int n, int m, MatrixRows& x);
void LuSolveRows(MatrixRows& b, MatrixRows& a, int m, int n, MatrixRows& x);
void LuInvert(MatrixRows& a, int n, MatrixRows& y);
void svdcmp(MatrixRows& a, int m, int n, RangeVector<double>& w, MatrixRows& v);

// --- 0-based wrappers ------------------------------------------------------------------------
// Solves A x = b (b unchanged). With invert exactly 1, a is replaced by A^-1, else it holds the
// LU factors.
void SolveLinearSystem(double* a, const double* b, int n, double* x, int invert);
// indx receives n 1-based row interchanges.
void LuDecompose(double* a, int n, int* indx, double& d);
// X = A^-1 B (B n x m); x may be b.
void SolveMatrix(double* b, double* a, int n, int m, double* x);
// X = B A^-1 (B m x n); x may be b.
void SolveMatrixRight(double* b, double* a, int m, int n, double* x);
void InvertMatrix(double* a, int n, double* y);
// A = U W V^T: U replaces a (m x n), w receives n values, v the n x n matrix V.
void SingularValueDecompose(double* a, int m, int n, double* w, double* v);

double Hypotenuse(double a, double b);
double EvaluatePolynomial(const double* c, int n, double x);
double EvaluatePolynomialDerivative(const double* c, int n, double x);
double EvaluatePolynomialSecondDerivative(const double* c, int n, double x);
