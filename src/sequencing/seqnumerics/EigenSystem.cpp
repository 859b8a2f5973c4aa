#include "sequencing/seqnumerics/EigenSystem.h"

#include <algorithm>
#include <cmath>

#include "sequencing/seqnumerics/NumericError.h"

namespace {

constexpr int kJacobiSweeps = 50;

// The rotation (x, y) -> (x - s(y + x tau), y + s(x - y tau)).
inline void Rotate(double& x, double& y, double s, double tau) {
    const double g = x, h = y;
    x = g - s * (h + g * tau);
    y = h + s * (g - h * tau);
}

}  // namespace

void jacobi(RowPointerView<double>& a, int n, RangeVector<double>& d, RowPointerView<double>& v, int& rotations) {
    RangeVector<double> b(1, n), z(1, n);
    for (int p = 1; p <= n; ++p) {
        for (int q = 1; q <= n; ++q) v[p][q] = 0.0;
        v[p][p] = 1.0;
        b[p] = d[p] = a[p][p];
        z[p] = 0.0;
    }
    rotations = 0;
    for (int sweep = 1; sweep <= kJacobiSweeps; ++sweep) {
        double sm = 0.0;
        for (int p = 1; p < n; ++p)
            for (int q = p + 1; q <= n; ++q) sm += std::fabs(a[p][q]);
        if (sm == 0.0) return;
        const double threshold = sweep < 4 ? 0.2 * sm / (static_cast<double>(n) * n) : 0.0;
        for (int p = 1; p < n; ++p) {
            for (int q = p + 1; q <= n; ++q) {
                const double g = 100.0 * std::fabs(a[p][q]);
                if (sweep > 4 && static_cast<double>(std::fabs(d[p]) + g) == std::fabs(d[p]) &&
                    static_cast<double>(std::fabs(d[q]) + g) == std::fabs(d[q])) {
                    a[p][q] = 0.0;
                } else if (std::fabs(a[p][q]) > threshold) {
                    double h = d[q] - d[p];
                    double t;
                    if (static_cast<double>(std::fabs(h) + g) == std::fabs(h)) {
                        t = a[p][q] / h;
                    } else {
                        const double theta = 0.5 * h / a[p][q];
                        t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
                        if (theta < 0.0) t = -t;
                    }
                    const double c = 1.0 / std::sqrt(1 + t * t), s = t * c, tau = s / (1.0 + c);
                    h = t * a[p][q];
                    z[p] -= h;
                    z[q] += h;
                    d[p] -= h;
                    d[q] += h;
                    a[p][q] = 0.0;
                    for (int j = 1; j < p; ++j) Rotate(a[j][p], a[j][q], s, tau);
                    for (int j = p + 1; j < q; ++j) Rotate(a[p][j], a[j][q], s, tau);
                    for (int j = q + 1; j <= n; ++j) Rotate(a[p][j], a[q][j], s, tau);
                    for (int j = 1; j <= n; ++j) Rotate(v[j][p], v[j][q], s, tau);
                    ++rotations;
                }
            }
        }
        for (int p = 1; p <= n; ++p) {
            b[p] += z[p];
            d[p] = b[p];
            z[p] = 0.0;
        }
    }
    NumericError("Too many iterations in routine jacobi");
}

void SortEigen(RangeVector<double>& d, RowPointerView<double>& v, int n) {
    for (int i = 1; i < n; ++i) {
        int k = i;
        double largest = d[i];
        for (int j = i + 1; j <= n; ++j) {
            if (d[j] >= largest) {
                largest = d[j];
                k = j;
            }
        }
        if (k != i) {
            d[k] = d[i];
            d[i] = largest;
            for (int j = 1; j <= n; ++j) std::swap(v[j][i], v[j][k]);
        }
    }
}

void JacobiEigen(double* a, int n, int sort, double* d, double* v, int& rotations) {
    rotations = 0;
    if (n <= 0) return;
    RowPointerView<double> aRows(a, 1, n, 1, n), vRows(v, 1, n, 1, n);
    RangeVector<double> values(1, n);
    jacobi(aRows, n, values, vRows, rotations);
    if (sort) SortEigen(values, vRows, n);
    for (int i = 1; i <= n; ++i) d[i - 1] = values[i];
}

EigenSystem::EigenSystem(const EigenSystem& other) : Matrix(other) {
    if (other.eigenvalues_) eigenvalues_ = std::make_unique<DoubleVector>(*other.eigenvalues_);
    eigenvectors_ = other.eigenvectors_;
}

EigenSystem& EigenSystem::operator=(const EigenSystem& other) {
    if (this == &other) return *this;
    Matrix::operator=(other);
    if (other.eigenvalues_) {
        if (!eigenvalues_) eigenvalues_ = std::make_unique<DoubleVector>(2);
        *eigenvalues_ = *other.eigenvalues_;
    } else if (eigenvalues_) {
        eigenvalues_->Clear();
    }
    eigenvectors_ = other.eigenvectors_;
    return *this;
}

void EigenSystem::Clear() {
    eigenvalues_.reset();
    eigenvectors_.clear();
    Resize(0, 0, false);
}

const DoubleVector* EigenSystem::GetEigenvector(int k) const {
    if (eigenvectors_.empty()) return nullptr;
    k = std::clamp(k, 0, std::min(GetColumnCount(), static_cast<int>(eigenvectors_.size())) - 1);
    return &eigenvectors_[static_cast<std::size_t>(k)];
}

EigenSystem& EigenSystem::Compute(const Matrix& a) {
    Clear();
    const int n = a.GetRowCount();
    if (n != a.GetColumnCount() || n <= 0) return *this;
    Create(n, n, true);
    eigenvalues_ = std::make_unique<DoubleVector>(n);
    std::vector<double> copy(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) copy[static_cast<std::size_t>(i) * n + j] = a.At(i, j);
    int rotations = 0;
    JacobiEigen(copy.data(), n, 0, eigenvalues_->GetData(), GetData(), rotations);
    eigenvectors_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) GetColumn(k, eigenvectors_[static_cast<std::size_t>(k)]);
    return *this;
}
