#include "fragment/sizingcore/numerics/Amoeba.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr std::int32_t EvaluationLimit = 5000;
constexpr double Reflect = -1.0;
constexpr double Expand = 2.0;
constexpr double Contract = 0.5;
// Not a scale factor: marks the midpoint of the best and the restored worst vertex after a shrink.
constexpr double ShrinkWorst = -0.5;
} // namespace

Amoeba::Amoeba(std::uint32_t n) : n_(n)
{
    start_.Resize(n);
    columnSums_.Resize(n);
    savedWorst_.Resize(n);
    trial_.Resize(n);
}

bool Amoeba::Solve(double tol)
{
    if (start_.size() != n_)
        throw NumericError("Start point has " + std::to_string(start_.size()) +
                           " elements for dimension " + std::to_string(n_));
    if (simplex_.rows() != n_ + 1 || simplex_.cols() != n_ || values_.size() != n_ + 1)
        return Minimize(tol);
    for (std::size_t s = 0; s <= n_; ++s) {
        simplex_.Row(s).Assign(start_.View());
        if (s >= 1)
            simplex_.At(s, s - 1) *= 1.05;
        values_[s] = Objective(DoubleVector(simplex_.Row(s)));
    }
    if (!Minimize(tol))
        return false;
    start_ = DoubleVector(simplex_.Row(0));
    return true;
}

bool Amoeba::Minimize(double tol)
{
    if (n_ == 0 || values_.size() != n_ + 1 || simplex_.rows() != n_ + 1 || simplex_.cols() != n_)
        return false;
    evaluations_ = 0;
    SumColumns();
    for (;;) {
        RankVertices();
        if (Converged(tol)) {
            std::swap(values_[0], values_[best_]);
            for (std::size_t j = 0; j < n_; ++j)
                std::swap(simplex_.At(0, j), simplex_.At(best_, j));
            return true;
        }
        if (evaluations_ >= EvaluationLimit)
            return false;
        for (std::size_t j = 0; j < n_; ++j)
            savedWorst_[j] = simplex_.At(worst_, j);
        evaluations_ += 2;
        const double reflected = TryPoint(Reflect);
        if (reflected < values_[best_]) {
            TryPoint(Expand);
        } else if (reflected < values_[nextWorst_]) {
            evaluations_ -= 1;
        } else if (TryPoint(Contract) >= values_[nextWorst_]) {
            Shrink();
        }
    }
}

void Amoeba::RankVertices()
{
    best_ = 0;
    if (values_[0] > values_[1]) {
        worst_ = 0;
        nextWorst_ = 1;
    } else {
        worst_ = 1;
        nextWorst_ = 0;
    }
    for (std::size_t i = 0; i <= n_; ++i) {
        if (values_[i] <= values_[best_])
            best_ = i;
        if (values_[i] > values_[worst_]) {
            nextWorst_ = worst_;
            worst_ = i;
        } else if (values_[i] > values_[nextWorst_] && i != worst_) {
            nextWorst_ = i;
        }
    }
}

bool Amoeba::Converged(double tol) const
{
    double size = 0.0;
    for (std::size_t i = 0; i <= n_; ++i) {
        if (i == best_)
            continue;
        for (std::size_t j = 0; j < n_; ++j) {
            // An undefined distance makes the size undefined, so a simplex that has run off
            // to infinity never passes for converged.
            const double distance = std::fabs(simplex_.At(i, j) - simplex_.At(best_, j));
            if (!(distance <= size))
                size = distance;
        }
    }
    const double spread = std::fabs(values_[worst_] - values_[best_]);
    return size <= tol && spread <= tol;
}

// Every vertex but the best moves half way towards it; the worst vertex is first put back where
// it was before this iteration's trials, and then moved by the closing midpoint trial.
void Amoeba::Shrink()
{
    for (std::size_t i = 0; i <= n_; ++i) {
        if (i == best_)
            continue;
        for (std::size_t j = 0; j < n_; ++j) {
            columnSums_[j] = i == worst_ ? savedWorst_[j]
                                         : (simplex_.At(i, j) + simplex_.At(best_, j)) * 0.5;
            simplex_.At(i, j) = columnSums_[j];
        }
        values_[i] = Objective(columnSums_);
    }
    evaluations_ += static_cast<std::int32_t>(n_) - 1;
    SumColumns();
    evaluations_ += 1;
    TryPoint(ShrinkWorst);
}

double Amoeba::TryPoint(double factor)
{
    if (factor == ShrinkWorst) {
        for (std::size_t j = 0; j < n_; ++j)
            trial_[j] = (simplex_.At(best_, j) + simplex_.At(worst_, j)) * 0.5;
    } else {
        const double f1 = (1.0 - factor) / n_;
        const double f2 = f1 - factor;
        for (std::size_t j = 0; j < n_; ++j)
            trial_[j] = f1 * columnSums_[j] - f2 * simplex_.At(worst_, j);
    }
    const double value = Objective(trial_);
    bool replace = false;
    if (factor == Reflect)
        replace = value < values_[worst_];
    else if (factor == Expand)
        replace = value < values_[best_];
    else if (factor == Contract)
        replace = value < values_[nextWorst_];
    else if (factor == ShrinkWorst)
        replace = true;
    if (replace)
        ReplaceWorst(value);
    return value;
}

void Amoeba::ReplaceWorst(double value)
{
    values_[worst_] = value;
    for (std::size_t j = 0; j < n_; ++j) {
        columnSums_[j] += trial_[j] - simplex_.At(worst_, j);
        simplex_.At(worst_, j) = trial_[j];
    }
}

void Amoeba::SumColumns()
{
    for (std::size_t j = 0; j < n_; ++j) {
        double sum = 0.0;
        for (std::size_t i = 0; i <= n_; ++i)
            sum += simplex_.At(i, j);
        columnSums_[j] = sum;
    }
}
