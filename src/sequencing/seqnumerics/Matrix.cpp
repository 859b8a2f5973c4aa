#include "sequencing/seqnumerics/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "sequencing/seqnumerics/HouseholderQR.h"
#include "sequencing/seqnumerics/LinearAlgebra.h"

Matrix::Matrix() { Reset(true); }

Matrix::Matrix(int r, int c) {
    if (r < 0 || c < 0) r = c = 0;
    Create(r, c, true);
}

Matrix::Matrix(const DoubleVector& v, bool asRow) {
    const int n = v.GetCount();
    Create(asRow ? 1 : n, asRow ? n : 1, true);
    for (int i = 0; i < n; ++i) data_[i] = v.GetAt(i);
}

Matrix::Matrix(const Matrix& m) { AssignFrom(m, false); }

Matrix& Matrix::operator=(const Matrix& m) {
    if (this != &m) AssignFrom(m, false);
    return *this;
}

Matrix::~Matrix() {
    if (ownsData_) delete[] data_;
}

void Matrix::Fill(double value) {
    if (data_) std::fill(data_, data_ + size_, value);
}

void Matrix::Resize(int r, int c, bool zeroFill) {
    r = std::max(r, 0);
    c = std::max(c, 0);
    if (NeedsRealloc(r, c)) {
        Create(r, c, zeroFill);
        return;
    }
    rows_ = r;
    cols_ = c;
    size_ = r * c;
    if (zeroFill) std::fill(data_, data_ + size_, 0.0);
}

void Matrix::Create(int r, int c, bool zeroFill) {
    Reset(false);
    r = std::max(r, 0);
    c = std::max(c, 0);
    const long long n = std::max(static_cast<long long>(r) * c, 1LL);
    data_ = zeroFill ? new double[n]() : new double[n];
    ownsData_ = true;
    rows_ = r;
    cols_ = c;
    size_ = r * c;
}

void Matrix::TakeBuffer(double* values, int r, int c) {
    Reset(false);
    data_ = values;
    ownsData_ = true;
    rows_ = r;
    cols_ = c;
    size_ = r * c;
}

void Matrix::SetData(const double* values, int r, int c) {
    if (r < 1 || c < 1) {
        Reset(false);
        return;
    }
    if (values && values >= data_ && values < data_ + std::max(size_, 1)) {
        std::vector<double> copy(values, values + static_cast<std::size_t>(r) * c);
        Resize(r, c, false);
        std::copy(copy.begin(), copy.end(), data_);
        return;
    }
    Resize(r, c, false);
    if (values) std::copy(values, values + static_cast<std::size_t>(r) * c, data_);
}

void Matrix::Reset(bool keepMinimal) {
    if (ownsData_) delete[] data_;
    data_ = nullptr;
    ownsData_ = false;
    rows_ = cols_ = size_ = 0;
    rowView_.Reset(false);
    if (keepMinimal) {
        data_ = new double[2]();
        ownsData_ = true;
    }
}

void Matrix::AssignFrom(const Matrix& m, bool share) {
    if (share) {
        Reset(false);
        data_ = m.data_;
        rows_ = m.rows_;
        cols_ = m.cols_;
        size_ = m.size_;
        ownsData_ = false;
    } else {
        SetData(m.data_, m.rows_, m.cols_);
        if (!data_) Reset(true);
    }
    transposed_ = m.transposed_;
}

void Matrix::Attach(double* values, int r, int c, bool owns) {
    Reset(false);
    transposed_ = false;
    if (!values || r < 1 || c < 1) return;
    data_ = values;
    ownsData_ = owns;
    rows_ = r;
    cols_ = c;
    size_ = r * c;
}

int Matrix::CountValid(const int* positions, int n, int max) {
    if (!positions || n <= 0) return 0;
    int valid = 0;
    for (int k = 0; k < n; ++k)
        if (positions[k] >= 0 && positions[k] <= max) ++valid;
    return valid;
}

void Matrix::SelectRows(Matrix& out, const int* positions, int n) const {
    const int valid = CountValid(positions, n, rows_ - 1);
    if (valid == 0 || cols_ <= 0) {
        out.Create(0, 0, true);
        return;
    }
    Matrix result(valid, cols_);
    int row = 0;
    for (int k = 0; k < n; ++k)
        if (positions[k] >= 0 && positions[k] < rows_) std::copy(RowPtr(positions[k]), RowPtr(positions[k]) + cols_, result.RowPtr(row++));
    out = result;
}

void Matrix::SelectColumns(Matrix& out, const int* positions, int n) const {
    const int valid = CountValid(positions, n, cols_ - 1);
    if (valid == 0 || rows_ <= 0) {
        out.Create(0, 0, true);
        return;
    }
    Matrix result(rows_, valid);
    int column = 0;
    for (int k = 0; k < n; ++k) {
        if (positions[k] < 0 || positions[k] >= cols_) continue;
        for (int i = 0; i < rows_; ++i) result.ElementAt(i, column) = RowPtr(i)[positions[k]];
        ++column;
    }
    out = result;
}

template <typename Operation>
void Matrix::ForEachValue(Operation operation) {
    if (!data_) return;
    for (int k = 0; k < size_; ++k) data_[k] = operation(data_[k]);
}

Matrix Matrix::operator+(double x) const { return Matrix(*this) += x; }
Matrix Matrix::operator-(double x) const { return Matrix(*this) -= x; }
Matrix Matrix::operator*(double x) const { return Matrix(*this).Scale(x); }
Matrix Matrix::operator/(double x) const { return Matrix(*this) /= x; }

Matrix& Matrix::operator+=(double x) {
    ForEachValue([x](double v) { return v + x; });
    return *this;
}
Matrix& Matrix::operator-=(double x) {
    ForEachValue([x](double v) { return v - x; });
    return *this;
}
Matrix& Matrix::Scale(double x) {
    ForEachValue([x](double v) { return v * x; });
    return *this;
}
Matrix& Matrix::operator/=(double x) {
    ForEachValue([x](double v) { return x == 0 ? 0.0 : v / x; });
    return *this;
}

template <typename Operation>
Matrix& Matrix::Elementwise(const Matrix& m, Operation operation) {
    const int r = std::min(GetRowCount(), m.GetRowCount()), c = std::min(GetColumnCount(), m.GetColumnCount());
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) ElementAt(i, j) = operation(At(i, j), m.At(i, j));
    return *this;
}

Matrix& Matrix::operator+=(const Matrix& m) { return Elementwise(m, [](double a, double b) { return a + b; }); }
Matrix& Matrix::operator-=(const Matrix& m) { return Elementwise(m, [](double a, double b) { return a - b; }); }
Matrix& Matrix::MultiplyElements(const Matrix& m) { return Elementwise(m, [](double a, double b) { return a * b; }); }
Matrix& Matrix::DivideElements(const Matrix& m) {
    return Elementwise(m, [](double a, double b) { return b == 0 ? 0.0 : a / b; });
}
Matrix Matrix::operator+(const Matrix& m) const { return Matrix(*this) += m; }
Matrix Matrix::operator-(const Matrix& m) const { return Matrix(*this) -= m; }
Matrix Matrix::MultiplyElementsOf(const Matrix& m) const { return Matrix(*this).MultiplyElements(m); }
Matrix Matrix::DivideElementsOf(const Matrix& m) const { return Matrix(*this).DivideElements(m); }

Matrix Matrix::Product(const Matrix& m) const {
    Matrix result;
    result.Multiply(*this, m);
    return result;
}

void Matrix::Multiply(const Matrix& a, const Matrix& b) {
    const int m = a.GetRowCount(), p = b.GetColumnCount();
    const int n = std::min(a.GetColumnCount(), b.GetRowCount());
    const bool direct = HasShape(m, p) && !transposed_ && a.data_ != data_ && (b.data_ != data_ || !b.transposed_);
    std::vector<double> column(std::max(m, 1));
    double* target = direct ? data_ : new double[std::max(static_cast<long long>(m) * p, 1LL)]();
    for (int i = 0; i < p; ++i) {
        for (int j = 0; j < m; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += a.At(j, k) * b.At(k, i);
            column[j] = sum;
        }
        for (int j = 0; j < m; ++j) target[static_cast<std::ptrdiff_t>(j) * p + i] = column[j];
    }
    if (!direct) {
        TakeBuffer(target, m, p);
        transposed_ = false;
    }
}

void Matrix::Transpose() {
    if (transposed_) {
        transposed_ = false;
        return;
    }
    if (rows_ == cols_) {
        for (int i = 0; i < rows_; ++i)
            for (int j = i + 1; j < cols_; ++j) std::swap(data_[i * cols_ + j], data_[j * cols_ + i]);
        return;
    }
    std::vector<double> swapped(static_cast<std::size_t>(size_));
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < cols_; ++j) swapped[static_cast<std::size_t>(j) * rows_ + i] = data_[i * cols_ + j];
    std::copy(swapped.begin(), swapped.end(), data_);
    std::swap(rows_, cols_);
}

namespace {

// Running extreme over transformed values: the first occurrence wins ties.
template <typename Read>
int ExtremePosition(int n, int mode, bool largest, Read read) {
    int best = 0;
    double bestValue = ApplyStatisticMode(read(0), mode);
    for (int k = 1; k < n; ++k) {
        const double value = ApplyStatisticMode(read(k), mode);
        if (largest ? value > bestValue : value < bestValue) {
            best = k;
            bestValue = value;
        }
    }
    return best;
}

template <typename Read>
double SumOf(int n, int mode, Read read) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += ApplyStatisticMode(read(k), mode);
    return sum;
}

}  // namespace

double Matrix::MinElement(int mode) const {
    if (size_ <= 0) return 0.0;
    return ApplyStatisticMode(data_[ExtremePosition(size_, mode, false, [this](int k) { return data_[k]; })], mode);
}
double Matrix::MaxElement(int mode) const {
    if (size_ <= 0) return 0.0;
    return ApplyStatisticMode(data_[ExtremePosition(size_, mode, true, [this](int k) { return data_[k]; })], mode);
}
double Matrix::Sum(int mode) const { return SumOf(size_, mode, [this](int k) { return data_[k]; }); }
double Matrix::Mean(int mode) const { return size_ > 0 ? Sum(mode) / size_ : 0.0; }

double Matrix::RowMin(int i, int mode) const {
    if (i < 0 || i >= rows_ || cols_ <= 0) return 0.0;
    return ApplyStatisticMode(RowPtr(i)[RowArgMin(i, mode)], mode);
}
double Matrix::RowMax(int i, int mode) const {
    if (i < 0 || i >= rows_ || cols_ <= 0) return 0.0;
    return ApplyStatisticMode(RowPtr(i)[RowArgMax(i, mode)], mode);
}
double Matrix::RowSum(int i, int mode) const {
    if (i < 0 || i >= rows_) return 0.0;
    const double* row = RowPtr(i);
    return SumOf(cols_, mode, [row](int k) { return row[k]; });
}
double Matrix::RowMean(int i, int mode) const { return cols_ > 0 ? RowSum(i, mode) / cols_ : 0.0; }
int Matrix::RowArgMin(int i, int mode) const {
    if (i < 0 || i >= rows_ || cols_ <= 0) return 0;
    const double* row = RowPtr(i);
    return ExtremePosition(cols_, mode, false, [row](int k) { return row[k]; });
}
int Matrix::RowArgMax(int i, int mode) const {
    if (i < 0 || i >= rows_ || cols_ <= 0) return 0;
    const double* row = RowPtr(i);
    return ExtremePosition(cols_, mode, true, [row](int k) { return row[k]; });
}
double Matrix::ColumnMin(int j, int mode) const {
    if (j < 0 || j >= cols_ || rows_ <= 0) return 0.0;
    return ApplyStatisticMode(At(ColumnArgMin(j, mode), j), mode);
}
double Matrix::ColumnMax(int j, int mode) const {
    if (j < 0 || j >= cols_ || rows_ <= 0) return 0.0;
    return ApplyStatisticMode(At(ColumnExtremeIndex(j, mode), j), mode);
}
double Matrix::ColumnSum(int j, int mode) const {
    if (j < 0 || j >= cols_) return 0.0;
    return SumOf(rows_, mode, [this, j](int k) { return At(k, j); });
}
double Matrix::ColumnMean(int j, int mode) const { return rows_ > 0 ? ColumnSum(j, mode) / rows_ : 0.0; }
int Matrix::ColumnArgMin(int j, int mode) const {
    if (j < 0 || j >= cols_ || rows_ <= 0) return 0;
    return ExtremePosition(rows_, mode, false, [this, j](int k) { return At(k, j); });
}
int Matrix::ColumnExtremeIndex(int j, int mode) const {
    if (j < 0 || j >= cols_ || rows_ <= 0) return 0;
    return ExtremePosition(rows_, mode, true, [this, j](int k) { return At(k, j); });
}

DoubleVector Matrix::ReduceRowsWith(double (Matrix::*statistic)(int, int) const, int mode) const {
    DoubleVector out;
    if (rows_ <= 0) return out;
    out.Resize(rows_, true);
    for (int k = 0; k < rows_; ++k) out.ElementAt(k) = (this->*statistic)(k, mode);
    return out;
}

DoubleVector Matrix::ReduceColumnsWith(double (Matrix::*statistic)(int, int) const, int mode) const {
    DoubleVector out;
    if (cols_ <= 0) return out;
    out.Resize(cols_, true);
    for (int k = 0; k < cols_; ++k) out.ElementAt(k) = (this->*statistic)(k, mode);
    return out;
}

void Matrix::Abs() {
    ForEachValue([](double v) { return std::fabs(v); });
}
void Matrix::Sqrt() { ForEachValue(GuardedSqrt); }
void Matrix::Square() {
    ForEachValue([](double v) { return v * v; });
}
void Matrix::Log() { ForEachValue(GuardedLog); }
void Matrix::ApplyFunction() { ForEachValue(GuardedExp); }

void Matrix::TransformRows(double (*fn)(double)) {
    for (int i = 0; i < rows_; ++i) RowView(i).Transform(fn);
}

void Matrix::TransformRowsIndexed(double (*fn)(DoubleVector*, int, double)) {
    for (int i = 0; i < rows_; ++i) RowView(i).TransformIndexed(fn);
}

void Matrix::TransformIndexed(double (*fn)(Matrix*, int, int, double)) {
    for (int i = 0; i < GetRowCount(); ++i)
        for (int j = 0; j < GetColumnCount(); ++j) ElementAt(i, j) = fn(this, i, j, At(i, j));
}

Matrix Matrix::Minor(int r, int c) const {
    Matrix out;
    MinorInto(out, r, c);
    return out;
}

Matrix& Matrix::MinorInto(Matrix& out, int r, int c) const {
    const int rows = GetRowCount(), cols = GetColumnCount();
    if (r < 0 || r >= rows || c < 0 || c >= cols) {
        if (&out != this) out = *this;
        return out;
    }
    Matrix result(rows - 1, cols - 1);
    for (int i = 0, ri = 0; i < rows; ++i) {
        if (i == r) continue;
        for (int j = 0, rj = 0; j < cols; ++j) {
            if (j == c) continue;
            result.ElementAt(ri, rj++) = At(i, j);
        }
        ++ri;
    }
    out = result;
    return out;
}

double Matrix::Cofactor(int r, int c) const {
    const double sign = ((r + c) % 2 == 0) ? 1.0 : -1.0;
    return sign * Minor(r, c).Determinant();
}

DoubleVector Matrix::MultiplyVector(const DoubleVector& v) const {
    const int rows = GetRowCount(), n = std::min(GetColumnCount(), v.GetCount());
    DoubleVector out(rows);
    for (int i = 0; i < rows; ++i) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j) sum += At(i, j) * v.GetAt(j);
        out.ElementAt(i) = sum;
    }
    return out;
}

int Matrix::MultiplyVectorInPlace(const DoubleVector& v) {
    const DoubleVector product = MultiplyVector(v);
    const int rows = product.GetCount();
    Create(rows, 1, true);
    for (int i = 0; i < rows; ++i) data_[i] = product.GetAt(i);
    return rows;
}

DoubleVector& Matrix::GetColumn(int j, DoubleVector& out) const {
    out.Resize(GetRowCount(), true);
    if (j < 0 || j >= GetColumnCount()) return out;
    for (int i = 0; i < GetRowCount(); ++i) out.ElementAt(i) = At(i, j);
    return out;
}

DoubleVector Matrix::GetColumnCopy(int j) const {
    DoubleVector out;
    return GetColumn(j, out);
}

void Matrix::SetColumn(int j, const DoubleVector& v) {
    if (v.GetCount() <= 0 || j < 0 || j >= GetColumnCount()) return;
    const int n = std::min(v.GetCount(), GetRowCount());
    for (int i = 0; i < n; ++i) ElementAt(i, j) = v.GetAt(i);
}

DoubleVector Matrix::GetRow(int i) const {
    DoubleVector out;
    out.Assign(RowPtr(i), cols_);
    return out;
}

DoubleVector& Matrix::RowView(int i) {
    rowView_.Attach(RowPtr(i), cols_, false);
    return rowView_;
}

DoubleVector& Matrix::GetRowInto(int i, DoubleVector& out) const {
    out.Resize(GetColumnCount(), true);
    if (i < 0 || i >= GetRowCount()) return out;
    for (int j = 0; j < GetColumnCount(); ++j) out.ElementAt(j) = At(i, j);
    return out;
}

DoubleVector Matrix::GetRowCopy(int i) const {
    DoubleVector out;
    return GetRowInto(i, out);
}

void Matrix::SetRow(int i, const DoubleVector& v) {
    if (v.GetCount() <= 0 || i < 0 || i >= GetRowCount()) return;
    const int n = std::min(v.GetCount(), GetColumnCount());
    for (int j = 0; j < n; ++j) ElementAt(i, j) = v.GetAt(j);
}

DoubleVector Matrix::Diagonal() const {
    const int n = std::min(GetRowCount(), GetColumnCount());
    DoubleVector out(n);
    for (int i = 0; i < n; ++i) out.ElementAt(i) = At(i, i);
    return out;
}

double Matrix::Trace(int mode) const {
    const int n = std::min(GetRowCount(), GetColumnCount());
    return SumOf(n, mode, [this](int k) { return At(k, k); });
}


namespace {

// The leading rows x cols block of the matrix as presented, row after row; places beyond the
// matrix are 0.
std::vector<double> LeadingBlock(const Matrix& m, int rows, int cols) {
    std::vector<double> values(static_cast<std::size_t>(std::max(rows * cols, 1)), 0.0);
    for (int i = 0; i < std::min(rows, m.GetRowCount()); ++i)
        for (int j = 0; j < std::min(cols, m.GetColumnCount()); ++j) values[static_cast<std::size_t>(i) * cols + j] = m.At(i, j);
    return values;
}

}  // namespace

// Both LU solves share the shape rules: the result takes B's shape (zero-filled unless B is the
// result itself), n is the order of A's leading block that the solve uses.
Matrix& Matrix::Solve(const Matrix& b, const Matrix& a) {
    const int bRows = b.GetRowCount(), bCols = b.GetColumnCount();
    const int n = std::min({a.GetRowCount(), a.GetColumnCount(), bRows});
    std::vector<double> right = LeadingBlock(b, n, bCols), factors = LeadingBlock(a, n, n);
    Resize(bRows, bCols, &b != this);
    transposed_ = false;
    if (n <= 0 || bCols <= 0) return *this;
    SolveMatrix(right.data(), factors.data(), n, bCols, right.data());
    std::copy(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(n) * bCols, data_);
    return *this;
}

Matrix& Matrix::SolveRight(const Matrix& b, const Matrix& a) {
    const int bRows = b.GetRowCount(), bCols = b.GetColumnCount();
    const int n = std::min({a.GetRowCount(), a.GetColumnCount(), bCols});
    std::vector<double> right = LeadingBlock(b, bRows, n), factors = LeadingBlock(a, n, n);
    Resize(bRows, bCols, &b != this);
    transposed_ = false;
    if (n <= 0 || bRows <= 0) return *this;
    SolveMatrixRight(right.data(), factors.data(), bRows, n, right.data());
    for (int i = 0; i < bRows; ++i)
        std::copy(right.begin() + static_cast<std::ptrdiff_t>(i) * n, right.begin() + static_cast<std::ptrdiff_t>(i + 1) * n,
                  data_ + static_cast<std::ptrdiff_t>(i) * cols_);
    return *this;
}

Matrix& Matrix::SolveQR(const Matrix& a, const Matrix& b, Matrix& x) {
    const int m = a.GetRowCount(), n = a.GetColumnCount(), p = b.GetColumnCount();
    HouseholderQR qr(LeadingBlock(a, m, n), m, n);
    std::vector<double> right(static_cast<std::size_t>(std::max(m, 0)) * std::max(p, 0));
    for (int i = 0; i < std::min(m, b.GetRowCount()); ++i)
        for (int j = 0; j < p; ++j) right[static_cast<std::size_t>(i) * p + j] = b.At(i, j);
    const std::vector<double> solution = qr.SolveLeastSquares(right, p);
    x.Create(n, p, true);
    if (!solution.empty()) std::copy(solution.begin(), solution.end(), x.data_);
    return x;
}

Matrix& Matrix::InverseInto(Matrix& out) const {
    const int n = GetRowCount();
    std::vector<double> copy = LeadingBlock(*this, n, n);
    out.Resize(n, n, false);
    out.transposed_ = false;
    InvertMatrix(copy.data(), n, out.data_);
    return out;
}

Matrix Matrix::Inverse() const {
    Matrix out;
    InverseInto(out);
    return out;
}

double Matrix::Determinant() const {
    const int n = std::min(GetRowCount(), GetColumnCount());
    if (n <= 0) return 0.0;
    // The first n * n stored values taken as an n x n matrix.
    std::vector<double> copy(data_, data_ + static_cast<std::size_t>(n) * n);
    std::vector<int> indx(n);
    double d = 1.0;
    LuDecompose(copy.data(), n, indx.data(), d);
    for (int i = 0; i < n; ++i) d *= copy[static_cast<std::size_t>(i) * n + i];
    return d;
}

double Matrix::ConditionNumber(DoubleVector* singularValues) const {
    const int m = GetRowCount(), n = GetColumnCount();
    if (m <= 0 || n <= 0) return 1.0;
    std::vector<double> copy = LeadingBlock(*this, m, n);
    std::vector<double> w(n), v(static_cast<std::size_t>(n) * n);
    SingularValueDecompose(copy.data(), m, n, w.data(), v.data());
    if (singularValues) singularValues->Assign(w.data(), n);
    const double largest = *std::max_element(w.begin(), w.end());
    const double smallest = *std::min_element(w.begin(), w.end());
    if (std::fabs(largest) * 1.0e-20 > std::fabs(smallest)) return 1.0e20;
    return largest / smallest;
}

double ConditionNumber(const Matrix& m, DoubleVector* singularValues) { return m.ConditionNumber(singularValues); }

int Matrix::GetBlobSize() const { return kBlobHeaderSize + 8 * size_; }

void* Matrix::WriteBlob(void* out, int& size) const {
    size = GetBlobSize();
    if (!out) {
        size = 0;
        return out;
    }
    auto* bytes = static_cast<unsigned char*>(out);
    std::memset(bytes, 0, kBlobHeaderSize);
    const std::int32_t header[3] = {size, rows_, cols_};
    std::memcpy(bytes + 8, header, sizeof header);
    if (size_ > 0) std::memcpy(bytes + kBlobHeaderSize, data_, sizeof(double) * size_);
    return bytes + size;
}

void* Matrix::GetBlob(int& size) const {
    size = GetBlobSize();
    auto* block = new (std::nothrow) unsigned char[size];
    if (!block) return nullptr;
    WriteBlob(block, size);
    return block;
}

void Matrix::ReadBlob(const void* in, unsigned size) {
    if (!in || size < kBlobHeaderSize + sizeof(double)) {
        Resize(0, 0, false);
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(in);
    std::int32_t storedRows, storedCols;
    std::memcpy(&storedRows, bytes + 12, 4);
    std::memcpy(&storedCols, bytes + 16, 4);
    // Counts are compared in 64 bits and only the values that are present are read.
    long long rows = std::max<std::int32_t>(storedRows, 0), cols = std::max<std::int32_t>(storedCols, 0);
    const long long present = (static_cast<long long>(size) - kBlobHeaderSize) / 8;
    if (present < rows * cols) {
        if (present < cols) {
            rows = 1;
            cols = present;
        } else {
            rows = present / cols;
        }
    }
    if (rows < 1 || cols < 1) {
        Reset(false);
        return;
    }
    std::vector<double> values(static_cast<std::size_t>(rows * cols));
    std::memcpy(values.data(), bytes + kBlobHeaderSize, sizeof(double) * values.size());
    transposed_ = false;
    SetData(values.data(), static_cast<int>(rows), static_cast<int>(cols));
}

MatrixView::MatrixView(const DoubleVector& v) {
    Reset(false);
    data_ = const_cast<double*>(v.GetData());
    rows_ = v.GetCount();
    cols_ = 1;
    size_ = rows_;
}

MatrixView::MatrixView(const Matrix& m) { AssignFrom(m, true); }

MatrixView Transposed(const Matrix& m) {
    MatrixView view(m);
    view.transposed_ = !m.IsTransposed();
    return view;
}

MatrixView AsMatrix(const DoubleVector& v) { return MatrixView(v); }

void BuildPolynomialQR(Matrix& design, const DoubleVector& x, int degree, const DoubleVector& last, Matrix& q, Matrix& r) {
    const int n = last.GetCount(), d = std::max(degree, 0);
    Matrix b(n, d + 1);
    b.SetColumn(d, last);
    for (int k = d - 1; k >= 0; --k) b.SetColumn(k, x * b.GetColumnCopy(k + 1));
    const int e = d + 1;
    std::vector<double> values(b.GetData(), b.GetData() + static_cast<std::size_t>(n) * e);
    HouseholderQR qr(std::move(values), n, e);
    const std::vector<double> rValues = qr.R(), qValues = qr.ThinQ();
    r.SetData(rValues.data(), e, e);
    q.Create(n, e, true);
    if (!qValues.empty()) std::copy(qValues.begin(), qValues.end(), q.GetData());
    design = b;
}
