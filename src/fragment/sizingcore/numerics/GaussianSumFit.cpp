#include "fragment/sizingcore/numerics/GaussianSumFit.h"

#include <cmath>
#include <string>
#include <utility>

#include "fragment/sizingcore/numerics/OffsetArrays.h"

namespace {

constexpr float PivotThreshold = 2.220446e-16f;
constexpr float SmallChange = 0.1f;
constexpr int SmallChangesToStop = 4;
constexpr int Passes = 2;

// Runs `release` when the fit leaves, normally or by an exception.
template <class Release>
class ScopeExit {
public:
    explicit ScopeExit(Release release) : release_(std::move(release)) {}
    ~ScopeExit() { release_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Release release_;
};

std::int32_t TruncatedPointCount(double count)
{
    if (!std::isfinite(count) || count <= -2147483648.0 || count >= 2147483648.0)
        throw NumericError("Gaussian fit: invalid point count of a peak stretch");
    return static_cast<std::int32_t>(count);
}

void CheckStartValue(double value, const char* what)
{
    if (!(value >= 0.0))
        throw NumericError(std::string("Gaussian fit: negative or undefined start ") + what);
}

} // namespace

GaussianSumFit::GaussianSumFit(bool sharedWidth) : sharedWidth_(sharedWidth) {}

GaussianSumFit::~GaussianSumFit()
{
    ReleaseStepArrays();
}

void GaussianSumFit::ReleaseStepArrays()
{
    if (trial_ != nullptr)
        free_vector(trial_, 1, stepArraysSize_);
    if (rhs_ != nullptr)
        free_vector(rhs_, 1, stepArraysSize_);
    if (step_ != nullptr)
        free_vector(step_, 1, stepArraysSize_);
    if (stepMatrix_ != nullptr)
        free_matrix(stepMatrix_, 1, mfit_, 1, 1);
    trial_ = rhs_ = step_ = nullptr;
    stepMatrix_ = nullptr;
}

DoubleMatrix GaussianSumFit::Fit(const DoubleVector& x, const DoubleVector& y,
                                 const std::vector<PeakStartRecord>& records, double noise)
{
    steps_ = 0;
    peaks_ = static_cast<std::int32_t>(records.size());
    if (records.empty()) {
        points_ = ma_ = 0;
        return DoubleMatrix(0, 3);
    }

    std::int64_t total = 0;
    for (const PeakStartRecord& record : records) {
        CheckStartValue(record[0], "amplitude");
        CheckStartValue(record[1], "centre");
        CheckStartValue(record[2], "width");
        total += TruncatedPointCount(record[3]);
    }
    const std::int64_t n = total - (static_cast<std::int64_t>(records.size()) - 1);
    if (n < 1 || n > 0x7fffffff)
        throw NumericError("Gaussian fit: the peak stretches hold no data points");
    if (x.size() < static_cast<std::size_t>(n) || y.size() < static_cast<std::size_t>(n))
        throw NumericError("Gaussian fit: " + std::to_string(n) + " data points needed, x has " +
                           std::to_string(x.size()) + " and y " + std::to_string(y.size()));
    points_ = static_cast<std::int32_t>(n);
    ma_ = sharedWidth_ ? 2 * peaks_ + 1 : 3 * peaks_;

    ScopeExit release([this] {
        const std::int32_t n = points_;
        const std::int32_t ma = ma_;
        if (x_ != nullptr) free_vector(x_, 1, n);
        if (y_ != nullptr) free_vector(y_, 1, n);
        if (sigma_ != nullptr) free_vector(sigma_, 1, n);
        if (fitted_ != nullptr) free_ivector(fitted_, 1, ma);
        if (a_ != nullptr) free_vector(a_, 1, ma);
        if (derivatives_ != nullptr) free_vector(derivatives_, 1, ma);
        if (alpha_ != nullptr) free_matrix(alpha_, 1, ma, 1, ma);
        if (working_ != nullptr) free_matrix(working_, 1, ma, 1, ma);
        x_ = y_ = sigma_ = a_ = derivatives_ = nullptr;
        fitted_ = nullptr;
        alpha_ = working_ = nullptr;
    });
    x_ = vector(1, points_);
    y_ = vector(1, points_);
    sigma_ = vector(1, points_);
    fitted_ = ivector(1, ma_);
    a_ = vector(1, ma_);
    derivatives_ = vector(1, ma_);
    alpha_ = matrix(1, ma_, 1, ma_);
    working_ = matrix(1, ma_, 1, ma_);

    if (sharedWidth_) {
        double meanWidth = 0.0;
        for (const PeakStartRecord& record : records) {
            const double root = std::sqrt(record[2]);
            meanWidth += root * root;
        }
        a_[1] = static_cast<float>(std::sqrt(records[0][0]));
        a_[2] = static_cast<float>(std::sqrt(records[0][1]));
        a_[3] = static_cast<float>(std::sqrt(meanWidth / peaks_));
        for (std::int32_t k = 2; k <= peaks_; ++k) {
            a_[2 * k] = static_cast<float>(std::sqrt(records[k - 1][0]));
            a_[2 * k + 1] = static_cast<float>(std::sqrt(records[k - 1][1]));
        }
    } else {
        for (std::int32_t k = 1; k <= peaks_; ++k)
            for (std::int32_t p = 0; p < 3; ++p)
                a_[3 * k - 2 + p] = static_cast<float>(std::sqrt(records[k - 1][p]));
    }
    for (std::int32_t i = 1; i <= points_; ++i) {
        x_[i] = static_cast<float>(x[i - 1]);
        y_[i] = static_cast<float>(y[i - 1]);
        if (y_[i] < 0.0f)
            y_[i] = 0.0f;
        sigma_[i] = static_cast<float>(std::sqrt(noise * noise + y_[i]));
    }
    for (std::int32_t j = 1; j <= ma_; ++j)
        fitted_[j] = 1;

    int status = 0;
    float lambda = 0.0f;
    float chisq = 0.0f;
    for (int pass = 0; pass < Passes; ++pass) {
        lambda = -1.0f;
        status = Step(lambda, chisq);
        if (status != 0)
            break;
        int smallChanges = 0;
        for (;;) {
            const float previous = chisq;
            status = Step(lambda, chisq);
            if (status != 0 || lambda == 0.0f)
                break;
            if (chisq > previous)
                smallChanges = 0;
            else if (std::fabs(previous - chisq) < SmallChange)
                ++smallChanges;
            if (smallChanges == SmallChangesToStop) {
                lambda = 0.0f;
                status = Step(lambda, chisq);
                break;
            }
        }
    }

    if (status != 0)
        for (std::int32_t j = 1; j <= ma_; ++j)
            if (fitted_[j])
                a_[j] = 0.0f;

    DoubleMatrix result(static_cast<std::size_t>(peaks_), 3);
    for (std::int32_t k = 1; k <= peaks_; ++k) {
        std::int32_t indices[3];
        if (sharedWidth_) {
            indices[0] = k == 1 ? 1 : 2 * k;
            indices[1] = k == 1 ? 2 : 2 * k + 1;
            indices[2] = 3;
        } else {
            indices[0] = 3 * k - 2;
            indices[1] = 3 * k - 1;
            indices[2] = 3 * k;
        }
        for (int c = 0; c < 3; ++c) {
            const float root = a_[indices[c]];
            result.At(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(c)) = root * root;
        }
    }
    return result;
}

int GaussianSumFit::Step(float& lambda, float& chisq)
{
    ++steps_;
    if (lambda < 0.0f) {
        ReleaseStepArrays();
        mfit_ = 0;
        for (std::int32_t j = 1; j <= ma_; ++j)
            if (fitted_[j])
                ++mfit_;
        stepArraysSize_ = ma_;
        trial_ = vector(1, ma_);
        rhs_ = vector(1, ma_);
        step_ = vector(1, ma_);
        stepMatrix_ = matrix(1, mfit_, 1, 1);
        lambda = 0.001f;
        Curvature(a_, alpha_, rhs_, chisq);
        previousChisq_ = chisq;
        for (std::int32_t j = 1; j <= ma_; ++j)
            trial_[j] = a_[j];
    }
    for (std::int32_t j = 1; j <= mfit_; ++j) {
        for (std::int32_t k = 1; k <= mfit_; ++k)
            working_[j][k] = alpha_[j][k];
        working_[j][j] = alpha_[j][j] * (1.0f + lambda);
        stepMatrix_[j][1] = rhs_[j];
    }
    const int singular = GaussJordan(working_, mfit_, stepMatrix_, 1);
    if (singular != 0)
        return singular;
    for (std::int32_t j = 1; j <= mfit_; ++j)
        step_[j] = stepMatrix_[j][1];
    if (lambda == 0.0f) {
        ExpandCovariance(working_);
        return 0;
    }
    for (std::int32_t j = 0, l = 1; l <= ma_; ++l)
        if (fitted_[l])
            trial_[l] = a_[l] + step_[++j];
    Curvature(trial_, working_, step_, chisq);
    if (chisq >= previousChisq_) {
        lambda *= 10.0f;
        chisq = previousChisq_;
    } else {
        lambda *= 0.1f;
        previousChisq_ = chisq;
        for (std::int32_t j = 1; j <= mfit_; ++j) {
            for (std::int32_t k = 1; k <= mfit_; ++k)
                alpha_[j][k] = working_[j][k];
            rhs_[j] = step_[j];
        }
        for (std::int32_t l = 1; l <= ma_; ++l)
            a_[l] = trial_[l];
    }
    return 0;
}

void GaussianSumFit::Curvature(float* a, float** alpha, float* beta, float& chisq)
{
    for (std::int32_t j = 1; j <= mfit_; ++j) {
        for (std::int32_t k = 1; k <= j; ++k)
            alpha[j][k] = 0.0f;
        beta[j] = 0.0f;
    }
    chisq = 0.0f;
    for (std::int32_t i = 1; i <= points_; ++i) {
        const float value = Model(x_[i], a, derivatives_);
        const float weight = 1.0f / (sigma_[i] * sigma_[i]);
        const float dy = y_[i] - value;
        for (std::int32_t j = 0, l = 1; l <= ma_; ++l) {
            if (!fitted_[l])
                continue;
            const float wt = derivatives_[l] * weight;
            ++j;
            for (std::int32_t k = 0, m = 1; m <= l; ++m)
                if (fitted_[m])
                    alpha[j][++k] += wt * derivatives_[m];
            beta[j] += dy * wt;
        }
        chisq += dy * dy * weight;
    }
    for (std::int32_t j = 2; j <= mfit_; ++j)
        for (std::int32_t k = 1; k < j; ++k)
            alpha[k][j] = alpha[j][k];
}

float GaussianSumFit::Model(float x, const float* a, float* derivatives) const
{
    float value = 0.0f;
    for (std::int32_t k = 1; k <= peaks_; ++k) {
        std::int32_t iA, iM, iW;
        if (sharedWidth_) {
            iA = k == 1 ? 1 : 2 * k;
            iM = k == 1 ? 2 : 2 * k + 1;
            iW = 3;
        } else {
            iA = 3 * k - 2;
            iM = 3 * k - 1;
            iW = 3 * k;
        }
        const float sA = a[iA];
        const float sM = a[iM];
        const float sW = a[iW];
        const float width = sW * sW;
        const float t = (x - sM * sM) / width;
        const float e = std::exp(-t * t);
        value += sA * sA * e;
        derivatives[iA] = 2.0f * sA * e;
        const float g = 2.0f * t * sA * sA * e;
        derivatives[iM] = 2.0f * g * sM / width;
        const float dW = 2.0f * t * g / sW;
        if (sharedWidth_ && k > 1)
            derivatives[iW] += dW;
        else
            derivatives[iW] = dW;
    }
    return value;
}

// Gauss-Jordan elimination with full pivoting on 1-based arrays: a (n x n) is replaced by its
// inverse and b (n x m) by the solutions. 1: a column pivoted twice; 2: a pivot not above the
// threshold (negative and NaN pivots included).
int GaussianSumFit::GaussJordan(float** a, std::int32_t n, float** b, std::int32_t m)
{
    std::int32_t* columnIndex = ivector(1, n);
    std::int32_t* rowIndex = nullptr;
    std::int32_t* pivoted = nullptr;
    ScopeExit release([&] {
        if (pivoted != nullptr) free_ivector(pivoted, 1, n);
        if (rowIndex != nullptr) free_ivector(rowIndex, 1, n);
        free_ivector(columnIndex, 1, n);
    });
    rowIndex = ivector(1, n);
    pivoted = ivector(1, n);
    for (std::int32_t j = 1; j <= n; ++j)
        pivoted[j] = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        float largest = 0.0f;
        std::int32_t pivotRow = 0;
        std::int32_t pivotColumn = 0;
        for (std::int32_t j = 1; j <= n; ++j) {
            if (pivoted[j] == 1)
                continue;
            for (std::int32_t k = 1; k <= n; ++k) {
                if (pivoted[k] == 0) {
                    if (std::fabs(a[j][k]) >= largest) {
                        largest = std::fabs(a[j][k]);
                        pivotRow = j;
                        pivotColumn = k;
                    }
                } else if (pivoted[k] > 1) {
                    return 1;
                }
            }
        }
        // Only NaN elements remain: no pivot can be chosen.
        if (pivotColumn == 0)
            return 2;
        ++pivoted[pivotColumn];
        if (pivotRow != pivotColumn) {
            for (std::int32_t l = 1; l <= n; ++l)
                std::swap(a[pivotRow][l], a[pivotColumn][l]);
            for (std::int32_t l = 1; l <= m; ++l)
                std::swap(b[pivotRow][l], b[pivotColumn][l]);
        }
        rowIndex[i] = pivotRow;
        columnIndex[i] = pivotColumn;
        if (!(a[pivotColumn][pivotColumn] > PivotThreshold))
            return 2;
        const float inverse = 1.0f / a[pivotColumn][pivotColumn];
        a[pivotColumn][pivotColumn] = 1.0f;
        for (std::int32_t l = 1; l <= n; ++l)
            a[pivotColumn][l] *= inverse;
        for (std::int32_t l = 1; l <= m; ++l)
            b[pivotColumn][l] *= inverse;
        for (std::int32_t row = 1; row <= n; ++row) {
            if (row == pivotColumn)
                continue;
            const float factor = a[row][pivotColumn];
            a[row][pivotColumn] = 0.0f;
            for (std::int32_t l = 1; l <= n; ++l)
                a[row][l] -= a[pivotColumn][l] * factor;
            for (std::int32_t l = 1; l <= m; ++l)
                b[row][l] -= b[pivotColumn][l] * factor;
        }
    }
    for (std::int32_t l = n; l >= 1; --l)
        if (rowIndex[l] != columnIndex[l])
            for (std::int32_t k = 1; k <= n; ++k)
                std::swap(a[k][rowIndex[l]], a[k][columnIndex[l]]);
    return 0;
}

void GaussianSumFit::ExpandCovariance(float** covariance)
{
    for (std::int32_t i = mfit_ + 1; i <= ma_; ++i)
        for (std::int32_t j = 1; j <= i; ++j)
            covariance[i][j] = covariance[j][i] = 0.0f;
    std::int32_t k = mfit_;
    for (std::int32_t j = ma_; j >= 1; --j) {
        if (!fitted_[j])
            continue;
        for (std::int32_t i = 1; i <= ma_; ++i)
            std::swap(covariance[i][k], covariance[i][j]);
        for (std::int32_t i = 1; i <= ma_; ++i)
            std::swap(covariance[k][i], covariance[j][i]);
        --k;
    }
}
