#pragma once
// The library's dense matrix of doubles, stored row by row: element-wise arithmetic, products,
// transposition, reductions, element-wise functions, minors and cofactors, row and column access,
// the LU-based solves, inverse, determinant and condition number, a Householder least-squares
// solve, and the packed blob form in which a matrix is stored. A MatrixView shares another
// matrix's (or a vector's) buffer and may present it transposed without moving any value.
//
// Packed blob, little-endian: 8 zero bytes, total size (int32), rows (int32), cols (int32), then
// rows x cols doubles row after row.
#include <cstdint>

#include "sequencing/seqnumerics/DoubleVector.h"

class MatrixView;

class Matrix {
public:
    static constexpr int kBlobHeaderSize = 20;

    Matrix();
    Matrix(int r, int c);
    Matrix(const DoubleVector& v, bool asRow);
    Matrix(const Matrix& m);
    Matrix& operator=(const Matrix& m);
    virtual ~Matrix();

    // --- storage ---------------------------------------------------------------------------
    void Fill(double value);
    void CopyFrom(const Matrix& m) { AssignFrom(m, false); }
    double* RowPtr(int i) { return data_ + static_cast<std::ptrdiff_t>(i) * cols_; }
    const double* RowPtr(int i) const { return data_ + static_cast<std::ptrdiff_t>(i) * cols_; }
    double At(int i, int j) const { return *Address(i, j); }
    double& ElementAt(int i, int j) { return *const_cast<double*>(Address(i, j)); }
    double GetAt(int i, int j) const { return At(i, j); }
    double* ElementPtr(int i, int j) { return &ElementAt(i, j); }
    void CreateZero(int r, int c) { Create(r, c, true); }
    void Resize(int r, int c, bool zeroFill);
    void Release() { Reset(true); }
    int GetRowCount() const { return transposed_ ? cols_ : rows_; }
    int GetColumnCount() const { return transposed_ ? rows_ : cols_; }
    int GetSize() const { return size_; }
    void Create(int r, int c, bool zeroFill);
    void SetData(const double* values, int r, int c);
    void Reset(bool keepMinimal);
    void AssignFrom(const Matrix& m, bool share);
    double* GetData() { return data_; }
    const double* GetData() const { return data_; }
    bool IsTransposed() const { return transposed_; }
    void Attach(double* values, int r, int c, bool owns);
    void Share(const Matrix& m) { AssignFrom(m, true); }
    bool HasShape(int r, int c) const { return rows_ == r && cols_ == c && data_; }
    bool SameShape(const Matrix& m) const {
        return GetRowCount() == m.GetRowCount() && GetColumnCount() == m.GetColumnCount() && data_;
    }
    bool NeedsRealloc(int r, int c) const { return static_cast<long long>(size_) < static_cast<long long>(r) * c || !data_; }
    bool NeedsReallocFor(const Matrix& m) const { return m.size_ > size_ || NeedsRealloc(m.GetRowCount(), m.GetColumnCount()); }
    static int CountValid(const int* positions, int n, int max);
    void SelectRows(Matrix& out, const int* positions, int n) const;
    void SelectColumns(Matrix& out, const int* positions, int n) const;

    // --- arithmetic --------------------------------------------------------------------------
    Matrix operator+(double x) const;
    Matrix operator-(double x) const;
    Matrix operator*(double x) const;
    Matrix operator/(double x) const;
    Matrix& operator+=(double x);
    Matrix& operator-=(double x);
    Matrix& Scale(double x);
    Matrix& operator*=(double x) { return Scale(x); }
    Matrix& operator/=(double x);
    Matrix operator+(const Matrix& m) const;
    Matrix operator-(const Matrix& m) const;
    Matrix MultiplyElementsOf(const Matrix& m) const;
    Matrix DivideElementsOf(const Matrix& m) const;
    Matrix& operator+=(const Matrix& m);
    Matrix& operator-=(const Matrix& m);
    Matrix& MultiplyElements(const Matrix& m);
    Matrix& DivideElements(const Matrix& m);
    Matrix Product(const Matrix& m) const;
    void MultiplyBy(const Matrix& m) { Multiply(*this, m); }
    void Multiply(const Matrix& a, const Matrix& b);
    void Transpose();

    // --- reductions (mode 0 value, 1 absolute value, 2 square) -------------------------------
    double MinElement(int mode) const;
    double MaxElement(int mode) const;
    double Sum(int mode) const;
    double Mean(int mode) const;
    double RowMin(int i, int mode) const;
    double RowMax(int i, int mode) const;
    double RowSum(int i, int mode) const;
    double RowMean(int i, int mode) const;
    int RowArgMin(int i, int mode) const;
    int RowArgMax(int i, int mode) const;
    double ColumnMin(int j, int mode) const;
    double ColumnMax(int j, int mode) const;
    double ColumnSum(int j, int mode) const;
    double ColumnMean(int j, int mode) const;
    int ColumnArgMin(int j, int mode) const;
    int ColumnExtremeIndex(int j, int mode) const;
    DoubleVector ReduceRows(int mode) const { return ReduceRowsWith(&Matrix::RowSum, mode); }
    DoubleVector ReduceRowsMin(int mode) const { return ReduceRowsWith(&Matrix::RowMin, mode); }
    DoubleVector ReduceRowsMax(int mode) const { return ReduceRowsWith(&Matrix::RowMax, mode); }
    DoubleVector ReduceRowsMean(int mode) const { return ReduceRowsWith(&Matrix::RowMean, mode); }
    DoubleVector ReduceColumns(int mode) const { return ReduceColumnsWith(&Matrix::ColumnSum, mode); }
    DoubleVector ReduceColumnsMin(int mode) const { return ReduceColumnsWith(&Matrix::ColumnMin, mode); }
    DoubleVector ReduceColumnsBy(int mode) const { return ReduceColumnsWith(&Matrix::ColumnMax, mode); }
    DoubleVector ReduceColumnsMean(int mode) const { return ReduceColumnsWith(&Matrix::ColumnMean, mode); }
    DoubleVector ReduceRowsWith(double (Matrix::*statistic)(int, int) const, int mode) const;
    DoubleVector ReduceColumnsWith(double (Matrix::*statistic)(int, int) const, int mode) const;

    // --- element functions -------------------------------------------------------------------
    void Abs();
    void Sqrt();
    void Square();
    void Log();
    void ApplyFunction();
    void TransformRows(double (*fn)(double));
    void TransformRowsIndexed(double (*fn)(DoubleVector*, int, double));
    void TransformIndexed(double (*fn)(Matrix*, int, int, double));

    Matrix Minor(int r, int c) const;
    Matrix& MinorInto(Matrix& out, int r, int c) const;
    double Cofactor(int r, int c) const;

    // --- rows, columns, diagonal -------------------------------------------------------------
    DoubleVector MultiplyVector(const DoubleVector& v) const;
    int MultiplyVectorInPlace(const DoubleVector& v);
    DoubleVector& GetColumn(int j, DoubleVector& out) const;
    DoubleVector GetColumnCopy(int j) const;
    void SetColumn(int j, const DoubleVector& v);
    DoubleVector GetRow(int i) const;
    // The embedded row vector, re-pointed at stored row i without copying; valid until the next
    // call, a resize or the matrix's end.
    DoubleVector& RowView(int i);
    DoubleVector& GetRowInto(int i, DoubleVector& out) const;
    DoubleVector GetRowCopy(int i) const;
    void SetRow(int i, const DoubleVector& v);
    DoubleVector Diagonal() const;
    double Trace(int mode) const;

    // --- linear systems ------------------------------------------------------------------------
    // this = A^-1 B (square LU solve); b may be this matrix.
    Matrix& Solve(const Matrix& b, const Matrix& a);
    // this = B A^-1.
    Matrix& SolveRight(const Matrix& b, const Matrix& a);
    // x = the least-squares solution of A X = B for every column of B, through a Householder QR
    // of A (A may have more rows than columns).
    static Matrix& SolveQR(const Matrix& a, const Matrix& b, Matrix& x);
    Matrix& InverseInto(Matrix& out) const;
    void Invert() { InverseInto(*this); }
    void SetInverseOf(const Matrix& m) { m.InverseInto(*this); }
    void Inverse(Matrix& out) const { InverseInto(out); }
    Matrix Inverse() const;
    double Determinant() const;
    double ConditionNumber(DoubleVector* singularValues = nullptr) const;

    // --- packed blob ---------------------------------------------------------------------------
    int GetBlobSize() const;
    void* WriteBlob(void* out, int& size) const;
    void* GetBlob(int& size) const;
    void ReadBlob(const void* in, unsigned size);
    void* PackNew(int& size) const { return GetBlob(size); }
    void* Pack(void* out, int& size) const { return WriteBlob(out, size); }
    int PackedSize() const { return GetBlobSize(); }
    void Unpack(const void* in, unsigned size) { ReadBlob(in, size); }

protected:
    const double* Address(int i, int j) const {
        return transposed_ ? data_ + static_cast<std::ptrdiff_t>(j) * cols_ + i
                           : data_ + static_cast<std::ptrdiff_t>(i) * cols_ + j;
    }
    void TakeBuffer(double* values, int r, int c);
    template <typename Operation>
    Matrix& Elementwise(const Matrix& m, Operation operation);
    template <typename Operation>
    void ForEachValue(Operation operation);

    int rows_ = 0;
    int cols_ = 0;
    int size_ = 0;
    bool ownsData_ = false;
    bool transposed_ = false;
    double* data_ = nullptr;
    DoubleVector rowView_;

    friend class MatrixView;
};

class MatrixView : public Matrix {
public:
    explicit MatrixView(const DoubleVector& v);
    explicit MatrixView(const Matrix& m);
    MatrixView(const MatrixView& m) : MatrixView(static_cast<const Matrix&>(m)) {}
    MatrixView& operator=(const MatrixView&) = delete;
    void Transpose() { transposed_ = false; }
    friend MatrixView Transposed(const Matrix& m);
};

// A view of m's buffer with the transposed flag inverted.
MatrixView Transposed(const Matrix& m);
// A count x 1 view of the vector's buffer.
MatrixView AsMatrix(const DoubleVector& v);
double ConditionNumber(const Matrix& m, DoubleVector* singularValues = nullptr);

// The polynomial design matrix (columns last * x^degree, ..., last * x, last) and the factors of
// its QR decomposition: q (rows x e) and r (e x e), e = degree + 1. The signs of R's rows and Q's
// columns are those of our own Householder QR.
void BuildPolynomialQR(Matrix& design, const DoubleVector& x, int degree, const DoubleVector& last, Matrix& q, Matrix& r);
