#include "sequencing/seqnumerics/PolynomialFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/LinearAlgebra.h"

PolynomialFit::PolynomialFit() : moments_(std::make_unique<DoubleVector>(4)), normalInverse_(std::make_unique<Matrix>(3, 3)) {}

PolynomialFit::PolynomialFit(int degree)
    : Polynomial(degree), moments_(std::make_unique<DoubleVector>(std::max(degree, 0) + 1)),
      normalInverse_(std::make_unique<Matrix>(std::max(degree, 0), std::max(degree, 0))) {}

PolynomialFit::PolynomialFit(const PolynomialFit& other)
    : Polynomial(other), method_(other.method_), status_(other.status_), statistics_(other.statistics_),
      pointsMinusOne_(other.pointsMinusOne_), inversePoints_(other.inversePoints_),
      residualVariance_(other.residualVariance_), moments_(std::make_unique<DoubleVector>(*other.moments_)),
      normalInverse_(std::make_unique<Matrix>(*other.normalInverse_)) {}

PolynomialFit& PolynomialFit::operator=(const PolynomialFit& other) {
    if (this == &other) return *this;
    Polynomial::operator=(other);
    method_ = other.method_;
    status_ = other.status_;
    statistics_ = other.statistics_;
    pointsMinusOne_ = other.pointsMinusOne_;
    inversePoints_ = other.inversePoints_;
    residualVariance_ = other.residualVariance_;
    *moments_ = *other.moments_;
    normalInverse_->CopyFrom(*other.normalInverse_);
    return *this;
}

PolynomialFit& PolynomialFit::FitPoints(const double* x, const double* y, int n, int degree, bool direct, bool statistics) {
    if (direct && degree <= 3)
        FitClosedForm(x, y, n, degree, statistics);
    else
        FitGeneral(nullptr, x, y, n, degree, statistics);
    return *this;
}

PolynomialFit& PolynomialFit::Fit(const DoubleVector& x, const DoubleVector& y, int degree, bool direct, bool statistics) {
    const int n = std::min(x.GetCount(), y.GetCount());
    if (n <= 1) {
        status_ = -1;
        Clear();
        return *this;
    }
    return FitPoints(x.GetData(), y.GetData(), n, degree, direct, statistics);
}

PolynomialFit& PolynomialFit::FitDirect(const DoubleVector& x, const DoubleVector& y, int degree, bool statistics) {
    const int n = std::min(x.GetCount(), y.GetCount());
    if (n <= 1) {
        status_ = -1;
        Clear();
        return *this;
    }
    FitClosedForm(x.GetData(), y.GetData(), n, degree, statistics);
    return *this;
}

PolynomialFit& PolynomialFit::FitWeightedPoints(const double* w, const double* x, const double* y, int n, int degree,
                                                bool statistics) {
    FitGeneral(w, x, y, n, degree, statistics);
    return *this;
}

PolynomialFit& PolynomialFit::FitWeighted(const DoubleVector& w, const DoubleVector& x, const DoubleVector& y, int degree,
                                          bool statistics) {
    const int n = std::min({w.GetCount(), x.GetCount(), y.GetCount()});
    if (n <= 1) {
        status_ = -1;
        Clear();
        return *this;
    }
    return FitWeightedPoints(w.GetData(), x.GetData(), y.GetData(), n, degree, statistics);
}

void PolynomialFit::ShiftToPowersOfX(int d, double meanX) {
    for (int i = 0; i < d; ++i)
        for (int j = d - 1; j >= i; --j) data_[j] -= meanX * data_[j + 1];
}

namespace {

double Power(double base, int k) {
    double result = 1.0;
    for (int i = 0; i < k; ++i) result *= base;
    return result;
}

}  // namespace

void PolynomialFit::FitGeneral(const double* w, const double* x, const double* y, int n, int degree, bool statistics) {
    method_ = 0;
    statistics_ = statistics;
    Reallocate(degree + 1, true, false);
    if (n < 1) {
        status_ = -1;
        Clear();
        return;
    }
    const int d = std::max(std::min(degree, n - 1), 0);
    moments_->Resize(d + 1, true);
    normalInverse_->Resize(d, d, true);
    pointsMinusOne_ = n - 1;
    inversePoints_ = 1.0 / n;
    residualVariance_ = 0.0;
    auto weight = [w](int i) { return w ? w[i] : 1.0; };
    double total = 0.0, sumX = 0.0, sumY = 0.0;
    for (int i = 0; i < n; ++i) {
        total += weight(i);
        sumX += weight(i) * x[i];
        sumY += weight(i) * y[i];
    }
    const double meanX = w ? sumX / total : sumX / n;
    const double meanY = w ? sumY / total : sumY / n;
    moments_->ElementAt(0) = meanX;
    if (length_ > 0) data_[0] = meanY;
    if (statistics && n > 1) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += weight(i) * (y[i] - meanY) * (y[i] - meanY);
        residualVariance_ = sum / (n - 1);
    }
    if (d <= 0) return;
    const double divisor = w ? total : n;
    std::vector<double> m(d + 1, 0.0);
    for (int k = 2; k <= d; ++k) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += weight(i) * Power(x[i] - meanX, k);
        m[k] = sum / divisor;
    }
    double* normal = normalInverse_->GetData();
    std::vector<double> right(d, 0.0), basis(d + 1);
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - meanX, dy = y[i] - meanY;
        for (int k = 1; k <= d; ++k) basis[k] = Power(dx, k) - m[k];
        for (int k = 1; k <= d; ++k) {
            right[k - 1] += weight(i) * dy * basis[k];
            for (int l = k; l <= d; ++l) normal[(k - 1) * d + (l - 1)] += weight(i) * basis[k] * basis[l];
        }
    }
    for (int k = 0; k < d; ++k)
        for (int l = 0; l < k; ++l) normal[k * d + l] = normal[l * d + k];
    SolveLinearSystem(normal, right.data(), d, data_ + 1, statistics ? 1 : 0);
    double explained = 0.0, offset = 0.0;
    for (int k = 1; k <= d; ++k) {
        offset += data_[k] * m[k];
        explained += data_[k] * right[k - 1];
        moments_->ElementAt(k) = m[k];
    }
    data_[0] = meanY - offset;
    if (statistics && d + 1 < n) residualVariance_ = ((n - 1) * residualVariance_ - explained) / (n - d - 1);
    ShiftToPowersOfX(d, meanX);
}

void PolynomialFit::FitClosedForm(const double* x, const double* y, int n, int degree, bool statistics) {
    method_ = 1;
    statistics_ = statistics;
    residualVariance_ = 0.0;
    if (n < 2) {
        status_ = -1;
        Clear();
        return;
    }
    const int d = std::max(degree, 0);
    Reallocate(d + 1, true, false);
    moments_->Resize(d + 1, true);
    normalInverse_->Resize(d, d, true);
    pointsMinusOne_ = n - 1;
    inversePoints_ = 1.0 / n;
    double sumX = 0.0, sumY = 0.0;
    for (int i = 0; i < n; ++i) {
        sumX += x[i];
        sumY += y[i];
    }
    const double meanX = sumX / n, meanY = sumY / n;
    data_[0] = meanY;
    moments_->ElementAt(0) = meanX;
    double sumDy2 = 0.0;
    for (int i = 0; i < n; ++i) sumDy2 += (y[i] - meanY) * (y[i] - meanY);
    if (statistics) residualVariance_ = sumDy2 / (n - 1);
    if (d <= 0) return;
    double s2 = 0, s4 = 0, s6 = 0, t[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - meanX, dy = y[i] - meanY, dx2 = dx * dx;
        s2 += dx2;
        s4 += dx2 * dx2;
        s6 += dx2 * dx2 * dx2;
        t[1] += dx * dy;
        t[2] += dx2 * dy;
        t[3] += dx2 * dx * dy;
    }
    for (int k = d + 1; k <= 3; ++k) t[k] = 0.0;
    const double m2 = s2 / n, m4 = s4 / n, m6 = s6 / n;
    const double t1 = t[1] / n, t2 = t[2] / n, t3 = t[3] / n;
    const double w = d == 3 ? m2 * m6 - m4 * m4 : m2;
    if (!(w > 1e-40)) {
        status_ = -2;
        return;
    }
    double b[4] = {0, 0, 0, 0};
    if (d == 3) {
        b[3] = (m2 * t3 - m4 * t1) / w;
        b[1] = (m6 * t1 - m4 * t3) / w;
    } else {
        b[1] = t1 / m2;
    }
    if (d >= 2) b[2] = t2 / (m4 - m2 * m2);
    for (int k = 1; k <= std::min(d, 3); ++k) data_[k] = b[k];
    data_[0] = meanY - (d >= 2 ? b[2] * m2 : 0.0);
    if (d >= 2) moments_->ElementAt(2) = m2;
    Matrix& inverse = *normalInverse_;
    const double delta = s2 * s6 - s4 * s4, q = s4 - s2 * s2 / n;
    if (d == 3) {
        inverse.ElementAt(0, 0) = s6 / delta;
        inverse.ElementAt(0, 2) = inverse.ElementAt(2, 0) = -s4 / delta;
        inverse.ElementAt(2, 2) = s2 / delta;
        inverse.ElementAt(1, 1) = 1.0 / q;
    } else if (d == 2) {
        inverse.ElementAt(0, 0) = 1.0 / s2;
        inverse.ElementAt(1, 1) = 1.0 / q;
    } else {
        inverse.ElementAt(0, 0) = 1.0 / s2;
    }
    if (statistics && d + 1 < n) {
        double explained = 0.0;
        for (int k = 1; k <= std::min(d, 3); ++k) explained += b[k] * t[k];
        residualVariance_ = (sumDy2 - explained) / (n - d - 1);
    }
    ShiftToPowersOfX(d, meanX);
}

double PolynomialFit::PredictionError(double x, DoubleVector* work) const {
    if (!statistics_ || pointsMinusOne_ < 0 || length_ <= 0) return 0.0;
    // A constant fit has an empty basis: the error of a new observation about the mean.
    if (length_ < 2) return std::sqrt(std::max(0.0, (1.0 + inversePoints_) * residualVariance_));
    const int p = normalInverse_->GetRowCount();
    DoubleVector own;
    DoubleVector& basis = work ? *work : own;
    basis.Resize(p, true);
    const double dx = x - moments_->GetAt(0);
    double power = 1.0;
    for (int k = 1; k <= p; ++k) {
        power *= dx;
        basis.ElementAt(k - 1) = power - (k < moments_->GetCount() ? moments_->GetAt(k) : 0.0);
    }
    const double q = basis.DotProduct(normalInverse_->MultiplyVector(basis), 0, 0, nullptr);
    return std::sqrt(std::max(0.0, (q + 1.0 + inversePoints_) * residualVariance_));
}

DoubleVector& PolynomialFit::PredictionErrorVector(const DoubleVector& x, DoubleVector& out) const {
    if (!statistics_ || x.GetCount() <= 0 || length_ <= 0) {
        out.Resize(0, true);
        return out;
    }
    const int n = x.GetCount();
    DoubleVector values(n), work;
    for (int i = 0; i < n; ++i) values.ElementAt(i) = PredictionError(x.GetAt(i), &work);
    out = values;
    return out;
}

DoubleVector& PolynomialFit::PredictionErrorRange(double x0, double x1, double dx, DoubleVector& out) const {
    const long long count = RangeCount(x0, x1, dx);
    if (!statistics_ || count < 1 || length_ <= 0) {
        out.Resize(0, true);
        return out;
    }
    out.Resize(static_cast<int>(count), true);
    DoubleVector work;
    double x = x0;
    for (int i = 0; i < count; ++i) {
        out.ElementAt(i) = PredictionError(x, &work);
        x += dx;
    }
    return out;
}
