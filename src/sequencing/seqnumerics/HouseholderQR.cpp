#include "sequencing/seqnumerics/HouseholderQR.h"

#include <algorithm>
#include <cmath>

HouseholderQR::HouseholderQR(std::vector<double> values, int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), steps_(std::min(rows_, cols_)), values_(std::move(values)),
      tau_(static_cast<std::size_t>(steps_), 0.0) {
    values_.resize(static_cast<std::size_t>(rows_) * cols_);
    auto at = [this](int i, int j) -> double& { return values_[static_cast<std::size_t>(i) * cols_ + j]; };
    for (int k = 0; k < steps_; ++k) {
        double scale = 0.0;
        for (int i = k; i < rows_; ++i) scale = std::max(scale, std::fabs(at(i, k)));
        if (scale == 0.0) continue;
        double norm = 0.0;
        for (int i = k; i < rows_; ++i) norm += (at(i, k) / scale) * (at(i, k) / scale);
        norm = scale * std::sqrt(norm);
        const double alpha = at(k, k) >= 0 ? -norm : norm;
        const double v0 = at(k, k) - alpha;
        // v = (1, a(k+1,k)/v0, ...), tau = -v0 / alpha.
        for (int i = k + 1; i < rows_; ++i) at(i, k) /= v0;
        tau_[k] = -v0 / alpha;
        at(k, k) = alpha;
        for (int j = k + 1; j < cols_; ++j) ApplyReflection(k, &at(0, j), cols_);
    }
}

void HouseholderQR::ApplyReflection(int k, double* column, int stride) const {
    if (tau_[k] == 0.0) return;
    double dot = column[static_cast<std::size_t>(k) * stride];
    for (int i = k + 1; i < rows_; ++i)
        dot += values_[static_cast<std::size_t>(i) * cols_ + k] * column[static_cast<std::size_t>(i) * stride];
    dot *= tau_[k];
    column[static_cast<std::size_t>(k) * stride] -= dot;
    for (int i = k + 1; i < rows_; ++i)
        column[static_cast<std::size_t>(i) * stride] -= dot * values_[static_cast<std::size_t>(i) * cols_ + k];
}

std::vector<double> HouseholderQR::SolveLeastSquares(std::vector<double> b, int p) const {
    std::vector<double> x(static_cast<std::size_t>(cols_) * std::max(p, 0), 0.0);
    if (p <= 0) return x;
    b.resize(static_cast<std::size_t>(rows_) * p, 0.0);
    for (int j = 0; j < p; ++j) {
        for (int k = 0; k < steps_; ++k) ApplyReflection(k, b.data() + j, p);
        for (int i = steps_ - 1; i >= 0; --i) {
            const double diagonal = values_[static_cast<std::size_t>(i) * cols_ + i];
            if (diagonal == 0.0) continue;
            double sum = b[static_cast<std::size_t>(i) * p + j];
            for (int c = i + 1; c < steps_; ++c)
                sum -= values_[static_cast<std::size_t>(i) * cols_ + c] * x[static_cast<std::size_t>(c) * p + j];
            x[static_cast<std::size_t>(i) * p + j] = sum / diagonal;
        }
    }
    return x;
}

std::vector<double> HouseholderQR::R() const {
    std::vector<double> r(static_cast<std::size_t>(cols_) * cols_, 0.0);
    for (int i = 0; i < steps_; ++i)
        for (int j = i; j < cols_; ++j) r[static_cast<std::size_t>(i) * cols_ + j] = values_[static_cast<std::size_t>(i) * cols_ + j];
    return r;
}

std::vector<double> HouseholderQR::ThinQ() const {
    // Q's first columns are Q applied to the unit vectors: reflections in reverse order.
    std::vector<double> q(static_cast<std::size_t>(rows_) * cols_, 0.0);
    for (int j = 0; j < std::min(cols_, rows_); ++j) q[static_cast<std::size_t>(j) * cols_ + j] = 1.0;
    for (int j = 0; j < std::min(cols_, rows_); ++j)
        for (int k = steps_ - 1; k >= 0; --k) ApplyReflection(k, q.data() + j, cols_);
    return q;
}
