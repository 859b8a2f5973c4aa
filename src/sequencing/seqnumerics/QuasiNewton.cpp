#include "sequencing/seqnumerics/QuasiNewton.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/IndexRange.h"
#include "sequencing/seqnumerics/NumericError.h"

namespace {

constexpr double kEpsilon = 2.2204e-16;
constexpr double kCurvatureLimit = 1.0e-20;
constexpr double kMinimumDifferenceStep = 1.0e-8;

using Vector = RangeVector<double>;

double Dot(const Vector& a, const Vector& b, int n) {
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += a[i] * b[i];
    return sum;
}

double Norm(const Vector& a, int n) { return std::sqrt(Dot(a, a, n)); }

double SignedStep(double a) {
    const double magnitude = std::min(std::max(std::fabs(a), kMinimumDifferenceStep), 0.01);
    return a + kEpsilon >= 0 ? magnitude : -magnitude;
}

// A (step, value) pair of the line search.
struct Trial {
    double step = 0.0;
    double value = 0.0;
};

// The history block, written only when the caller gave one.
class History {
public:
    explicit History(double* block) : block_(block) {}
    void Set(int row, int column, double value) {
        if (block_ && row >= 1 && row <= kHistoryRows) block_[(row - 1) * kHistoryColumns + (column - 1)] = value;
    }
    void Row(int row, double value, double step, double slope, double curvature, double largest, double decrease,
             const Vector& d, const Vector& x, int n) {
        const double values[] = {value, step, slope, curvature, largest, decrease, n >= 1 ? d[1] : 0.0, n >= 2 ? d[2] : 0.0};
        for (int c = 0; c < 8; ++c) Set(row, c + 1, values[c]);
        Set(row, 10, n >= 1 ? x[1] : 0.0);
        Set(row, 11, n >= 2 ? x[2] : 0.0);
    }

private:
    double* block_;
};

// The vertex of the parabola through three trials; fails (and gives the lowest trial's step)
// when the points are degenerate.
double ParabolicStep(const Trial& p1, const Trial& p2, const Trial& p3, bool& ok) {
    const double a = (p2.step - p1.step) * (p2.value - p3.value), b = (p2.step - p3.step) * (p2.value - p1.value);
    const double denominator = a - b;
    const double curvature =
        ((p3.value - p2.value) / (p3.step - p2.step) - (p2.value - p1.value) / (p2.step - p1.step)) / (p3.step - p1.step);
    if (!(std::fabs(denominator) > 1.0e-30) || !(std::fabs(curvature) > 1.0e-30)) {
        ok = false;
        const Trial* lowest = &p1;
        if (p2.value < lowest->value) lowest = &p2;
        if (p3.value < lowest->value) lowest = &p3;
        return lowest->step;
    }
    ok = true;
    return p2.step - 0.5 * ((p2.step - p1.step) * a - (p2.step - p3.step) * b) / denominator;
}

// The minimiser of the cubic through the three trials with the start slope.
double FitStepPolynomial(const Trial& p1, const Trial& p2, const Trial& p3, double slope, bool& ok) {
    const double y1 = p1.value - slope * p1.step, y2 = p2.value - slope * p2.step, y3 = p3.value - slope * p3.step;
    const double s1 = p1.step, s2 = p2.step, s3 = p3.step;
    const double a11 = s1 * s1 - s2 * s2, a12 = s1 * s1 * s1 - s2 * s2 * s2;
    const double a21 = s3 * s3 - s2 * s2, a22 = s3 * s3 * s3 - s2 * s2 * s2;
    const double determinant = a11 * a22 - a12 * a21;
    if (!(std::fabs(determinant) >= 1.0e-30)) return ParabolicStep(p1, p2, p3, ok);
    const double r1 = y1 - y2, r3 = y3 - y2;
    const double b = (r1 * a22 - a12 * r3) / determinant, a = (a11 * r3 - a21 * r1) / determinant;
    ok = true;
    if (std::fabs(a) <= 1.0e-16 * std::max(std::fabs(slope), std::fabs(b))) {
        if (1.0e-16 * std::fabs(slope) >= std::fabs(b)) {
            ok = false;
            return s2 / 2;
        }
        return -slope / (2 * b);
    }
    const double discriminant = b * b - 3 * a * slope;
    if (!(discriminant >= 0)) return ParabolicStep(p1, p2, p3, ok);
    const double step = (std::sqrt(discriminant) - b) / (3 * a);
    if (step < 0) return ParabolicStep(p1, p2, p3, ok);
    return step;
}

// What both engines keep: the point, its gradient, the direction, the kept (base) point and the
// inverse Hessian, with the forward-difference gradient and the BFGS update.
class QuasiNewtonCore {
protected:
    QuasiNewtonCore(int n, QuasiNewtonObjective objective, QuasiNewtonGradient gradient, void* context, double* history)
        : n_(n), objective_(objective), gradient_(gradient), context_(context), history_(history), x_(1, n), g_(1, n),
          d_(1, n), h_(1, n), xold_(1, n), gold_(1, n), hessian_(1, n, 1, n) {}

    void Start(const double* x) {
        for (int i = 1; i <= n_; ++i) x_[i] = x[i - 1];
        f_ = Evaluate();
    }
    void StartDirection() {
        for (int i = 1; i <= n_; ++i) {
            for (int j = 1; j <= n_; ++j) hessian_[i][j] = i == j ? 1.0 : 0.0;
            d_[i] = -g_[i];
        }
        slope_ = Dot(g_, d_, n_);
        stpmax_ = 100.0 * std::max(Norm(x_, n_), static_cast<double>(n_));
    }
    void NewtonDirection() {
        for (int i = 1; i <= n_; ++i) {
            double sum = 0.0;
            for (int j = 1; j <= n_; ++j) sum -= hessian_[i][j] * g_[j];
            d_[i] = sum;
        }
        slope_ = Dot(g_, d_, n_);
    }
    double LargestDirection() const {
        double largest = 0.0;
        for (int i = 1; i <= n_; ++i) largest = std::max(largest, std::fabs(d_[i]));
        return largest;
    }
    double Curvature() const {
        double curvature = 0.0;
        for (int i = 1; i <= n_; ++i) curvature += (g_[i] - gold_[i]) * (x_[i] - xold_[i]);
        return curvature;
    }
    // Forward differences with the current steps h: a better point met on the way is kept and
    // the later components are differenced from it.
    void ForwardDifferenceGradient() {
        for (int i = 1; i <= n_; ++i) {
            const double kept = x_[i];
            x_[i] += h_[i];
            const double value = Evaluate();
            g_[i] = (value - f_) / h_[i];
            if (value < f_)
                f_ = value;
            else
                x_[i] = kept;
        }
    }

    double Evaluate() { return objective_(x_.Offset(), context_); }

    void Finish(double* x, double* minimum) {
        for (int i = 1; i <= n_; ++i) x[i - 1] = x_[i];
        *minimum = f_;
    }

    void KeepPoint() {
        for (int i = 1; i <= n_; ++i) {
            xold_[i] = x_[i];
            gold_[i] = g_[i];
        }
        fold_ = f_;
    }

    void BackToKeptPoint(double slope) {
        for (int i = 1; i <= n_; ++i) {
            x_[i] = xold_[i];
            g_[i] = gold_[i];
        }
        f_ = fold_;
        slope_ = slope;
    }

    // The BFGS update of the inverse Hessian; false when it was skipped as ill-conditioned.
    bool UpdateInverseHessian(double curvature) {
        Vector dx(1, n_), dg(1, n_), hdg(1, n_);
        for (int i = 1; i <= n_; ++i) {
            dx[i] = x_[i] - xold_[i];
            dg[i] = g_[i] - gold_[i];
        }
        for (int i = 1; i <= n_; ++i) {
            double sum = 0.0;
            for (int j = 1; j <= n_; ++j) sum += hessian_[i][j] * dg[j];
            hdg[i] = sum;
        }
        const double fae = Dot(dg, hdg, n_);
        if (3.0e-10 * Dot(dg, dg, n_) * Dot(dx, dx, n_) >= curvature * curvature) return false;
        for (int i = 1; i <= n_; ++i) {
            const double ui = dx[i] / curvature - hdg[i] / fae;
            for (int j = 1; j <= n_; ++j) {
                const double uj = dx[j] / curvature - hdg[j] / fae;
                hessian_[i][j] += dx[i] * dx[j] / curvature - hdg[i] * hdg[j] / fae + fae * ui * uj;
            }
        }
        return true;
    }

    double EvaluateAlong(double step) {
        for (int i = 1; i <= n_; ++i) x_[i] = xold_[i] + step * d_[i];
        return Evaluate();
    }


    int n_;
    QuasiNewtonObjective objective_;
    QuasiNewtonGradient gradient_;
    void* context_;
    History history_;
    Vector x_, g_, d_, h_, xold_, gold_;
    RangeMatrix<double> hessian_;
    double f_ = 0.0, fold_ = 0.0, slope_ = 0.0, stpmax_ = 0.0;
};

class Dfpmin : public QuasiNewtonCore {
public:
    Dfpmin(int n, QuasiNewtonObjective objective, QuasiNewtonGradient gradient, void* context, double* history)
        : QuasiNewtonCore(n, objective, gradient, context, history) {}

    void Run(double* x, int* iterations, double* minimum, double tx, double tg, int maxIterations, const int* cancel) {
        Start(x);
        for (int i = 1; i <= n_; ++i) h_[i] = kMinimumDifferenceStep;
        Gradient(false);
        StartDirection();
        KeepPoint();
        ResetDifferenceSteps();
        double lambda = slope_ != 0 ? std::max(0.001, std::min(1.0, 2 * std::fabs(f_ / slope_))) : 1.0;
        int state = kStateStart, recorded = kStateStart;
        bool lineSearch = true, lineSearchFailed = false, finished = false;
        history_.Row(1, f_, 1.0, slope_, -1, -1, -1, d_, x_, n_);
        history_.Set(1, 9, 0);
        int k = 1;
        for (; k <= maxIterations && !*cancel; ++k) {
            *iterations = k;
            const double largest = LargestDirection();
            const double decrease = -Dot(g_, d_, n_);
            history_.Set(k, 9, recorded + (lineSearchFailed ? 1000 : 0));
            if (2 * tx > largest && 2 * tg > decrease) {
                state = decrease / tg > largest / tx ? kStateConvergedStep : kStateConvergedDecrease;
                history_.Set(k, 9, state);
                finished = true;
                break;
            }
            const double oldSlope = slope_;
            if (lineSearch) {
                lineSearchFailed = !CubicLineSearch(lambda);
            } else {
                for (int i = 1; i <= n_; ++i) x_[i] += lambda * d_[i];
                f_ = Evaluate();
            }
            const double curvature = GradientStep();
            const double newSlope = Dot(g_, d_, n_);
            double estimate = std::fabs(CubicStepEstimate(fold_, f_, oldSlope, newSlope, lambda));
            bool skippedUpdate = false;
            if (f_ > fold_) {
                if (state == kStateRoseReversed && std::fabs(lambda) < 1.0e-9) {
                    f_ = fold_;
                    for (int i = 1; i <= n_; ++i) x_[i] = xold_[i];
                    state = kStateNoProgress;
                    history_.Set(k + 1, 9, state);
                    Finish(x, minimum);
                    return;
                }
                if (newSlope >= 0) {
                    const double taken = lambda;
                    lambda = std::isnan(estimate) ? lambda / 2 : estimate;
                    if (taken < 0.1) lambda /= 2;
                    state = kStateRoseInterpolated;
                } else {
                    lambda = -lambda / 2;
                    state = kStateRoseReversed;
                }
                BackToKeptPoint(oldSlope);
                lineSearch = false;
            } else if (curvature >= kCurvatureLimit) {
                lineSearch = true;
                if (newSlope >= 0) {
                    state = kStateCurvatureKept;
                    if (lambda > 0.9) {
                        state = kStateCurvatureShortened;
                        lambda = std::min(1.0, estimate);
                    }
                } else {
                    state = kStateCurvatureDescending;
                    if (estimate < lambda) {
                        estimate = 2 * lambda + 1.0e-5;
                        state = kStateCurvatureLonger;
                    }
                    const double cap =
                        std::min(std::fabs(oldSlope) + curvature + 1 + std::max(lambda - 1, 0.0), 1.5 * estimate);
                    lambda = std::max(1.0e-5, std::min(std::max(2.0, 1.5 * lambda), cap));
                }
                skippedUpdate = !UpdateInverseHessian(curvature);
                KeepPoint();
                NewtonDirection();
            } else if (newSlope > 0) {
                if (lambda > 0.01) {
                    state = kStateOvershootBack;
                    lambda = 0.9 * estimate;
                    BackToKeptPoint(oldSlope);
                } else {
                    state = kStateCurvatureFailedKept;
                }
                lambda = std::min(lambda, 1.0);
                lineSearch = false;
            } else {
                lambda = std::max(std::min(estimate - lambda, 3.0), lambda / 2);
                KeepPoint();
                slope_ = newSlope;
                state = kStateDescendingKept;
                lineSearch = false;
            }
            recorded = state + (skippedUpdate ? 9000 : 0);
            history_.Row(k + 1, f_, lambda, slope_, curvature, largest, decrease, d_, x_, n_);
        }
        if (!finished && !*cancel && k > maxIterations) NumericError("too many iterations in dfpmin");
        for (int i = 1; i <= n_; ++i) x_[i] += lambda * d_[i];
        f_ = Evaluate();
        if (f_ > fold_) {
            for (int i = 1; i <= n_; ++i) x_[i] = xold_[i];
            f_ = fold_;
        }
        Finish(x, minimum);
    }

private:
    // The gradient at x: the caller's, or forward differences whose steps follow the direction.
    void Gradient(bool adaptSteps) {
        if (gradient_) {
            gradient_(n_, x_.Offset(), &f_, context_, g_.Offset());
            return;
        }
        if (adaptSteps) {
            for (int i = 1; i <= n_; ++i) {
                const double a = std::fabs(d_[i]) < 10 * std::fabs(h_[i]) ? -d_[i] / 10 : h_[i];
                h_[i] = SignedStep(a);
            }
        }
        ForwardDifferenceGradient();
    }

    void ResetDifferenceSteps() {
        for (int i = 1; i <= n_; ++i) {
            const double shifted = g_[i] + kEpsilon;
            h_[i] = std::fabs(shifted) >= kEpsilon ? kMinimumDifferenceStep / shifted : 45036930.28283192;
        }
    }

    // New gradient at x; returns the curvature dg . dx.
    double GradientStep() {
        Gradient(true);
        const double curvature = Curvature();
        ResetDifferenceSteps();
        return curvature;
    }

    // Brackets and interpolates along d from the kept point; sets x, f and lambda. Returns
    // false when the search did not stop normally.
    bool CubicLineSearch(double& lambda) {
        const double slope = Dot(gold_, d_, n_);
        Trial p1{0.0, fold_}, p2, p3;
        double f1 = EvaluateAlong(lambda);
        const double c = f1 - fold_ - slope * lambda + 2.2e-16;
        double t = std::fabs(c) > 1.0e-30 ? lambda * lambda * (-slope) / (2 * c) : -1.0;
        const bool expand = !(f1 >= fold_);
        if (!expand) {
            p3 = {lambda, f1};
            t = std::max(t, 1.0e-8 * lambda);
            lambda = t > lambda ? lambda / 2 : t;
        } else {
            p2 = {lambda, f1};
            if (lambda > t) t = 1.2 * lambda;
            lambda = 1.2 * t;
        }
        bool stopped = false, gaveUp = false;
        for (int evaluation = 0; evaluation < 50 && !stopped && !gaveUp; ++evaluation) {
            lambda = std::min(lambda, stpmax_);
            const double value = EvaluateAlong(lambda);
            (expand ? p3 : p2) = {lambda, value};
            bool ok = true;
            double fitted = FitStepPolynomial(p1, p2, p3, slope, ok);
            const bool negative = fitted < 0;
            if (negative || !ok) fitted = p2.step / 2;
            if (expand) {
                if (value < p2.value) {
                    p1 = p2;
                    p2 = p3;
                    lambda = 1.2 * std::max(1.5 * lambda + std::min(fitted, 1.0), fitted);
                } else {
                    lambda = fitted;
                    stopped = true;
                }
            } else if (value >= p1.value) {
                if (lambda >= 1.0e-6) {
                    fitted = negative ? p3.step / 2 : (!ok ? lambda / 2 : fitted);
                } else if (std::fabs(lambda) >= 1.0e-9) {
                    fitted = -lambda / 2;
                } else {
                    gaveUp = true;
                    break;
                }
                p3 = {lambda, value};
                lambda = fitted;
            } else {
                lambda = fitted;
                stopped = true;
            }
        }
        f_ = EvaluateAlong(lambda);
        lambda = std::fabs(lambda);
        if (f_ > p2.value && p2.step != 0.0) {
            lambda = p2.step;
            f_ = EvaluateAlong(lambda);
        }
        return stopped;
    }

};

// One minimisation by the relative-test engine: the kept point is the base; convergence is
// tested on relative steps and scaled gradients; steps come from a backtracking line search.
class DfpminRelative : public QuasiNewtonCore {
public:
    DfpminRelative(int n, QuasiNewtonObjective objective, void* context, double* history)
        : QuasiNewtonCore(n, objective, nullptr, context, history), start_(1, n), startGradient_(1, n) {}

    void Run(double* x, int* iterations, double* minimum, double tx, double tg, int mode, const int* cancel) {
        constexpr int kIterations = 50;
        Start(x);
        DifferenceGradient(false);
        StartDirection();
        KeepPoint();
        double baseSlope = slope_, lambda = 1.0;
        int state = kStateStart, recorded = kStateStart, code = 0;
        bool lineSearch = true, fromPresent = false, converged = false;
        history_.Row(1, f_, 1.0, slope_, -1, -1, -1, d_, x_, n_);
        int k = 1;
        for (; k <= kIterations && !*cancel; ++k) {
            *iterations = k;
            const double lambda0 = lambda;
            history_.Set(k, 9, recorded + 1000 * code);
            double taken = lambda;
            code = 0;
            if (lineSearch) {
                taken = BacktrackingLineSearch(fromPresent, lambda, code);
            } else {
                EvaluateAlong(lambda);
                f_ = Evaluate();
            }
            double curvature = GradientStep();
            double newSlope = Dot(g_, d_, n_);
            double estimate = CubicStepEstimate(fold_, f_, baseSlope, newSlope, taken);
            if (!lineSearch) {
                f_ = EvaluateAlong(estimate);
                curvature = GradientStep();
                newSlope = Dot(g_, d_, n_);
            }
            fromPresent = false;
            if (Converged(tx, tg, state)) {
                history_.Set(k + 1, 9, state);
                converged = true;
                break;
            }
            if (f_ > fold_) {
                if (code > 0) lambda = taken;
                BackToKeptPoint(baseSlope);
                if (state == kStateRoseReversed) {
                    state = kStateNoProgress;
                    break;
                }
                lambda = std::min(lambda / 10, std::max(2 * estimate, 1.0e-5));
                state = kStateRoseInterpolated;
                if (lambda < 1.0e-7 || lambda > 500) {
                    lambda = 1;
                    for (int i = 1; i <= n_; ++i) d_[i] = -d_[i];
                    baseSlope = slope_ = -baseSlope;
                    state = kStateRoseReversed;
                }
                lineSearch = false;
            } else if (curvature >= kCurvatureLimit) {
                lineSearch = true;
                if (newSlope >= 0) {
                    state = kStateCurvatureKept;
                    if (mode == 1 && TryInterpolatedStep(estimate)) state += 10000;
                    lambda = std::min(std::fabs(lambda), 1.0);
                } else {
                    state = kStateCurvatureDescending;
                    if (estimate < lambda) {
                        estimate = std::max(1.5 * lambda, 0.01);
                        state = kStateCurvatureLonger;
                    }
                    lambda = std::min(std::max(1.5 * lambda, 2.0),
                                      std::min(std::fabs(baseSlope) + curvature + 1 + std::max(lambda - 1, 0.0),
                                               1.5 * std::fabs(estimate)));
                }
                UpdateInverseHessian(Curvature());
                KeepPoint();
                NewtonDirection();
                baseSlope = slope_;
            } else {
                if (newSlope > 0) {
                    if (estimate > 0.01) {
                        lambda = estimate;
                        state = kStateOvershootBack;
                    } else {
                        lambda = lambda0;
                        state = kStateCurvatureFailedKept;
                        KeepPoint();
                        baseSlope = slope_ = newSlope;
                    }
                    lambda = std::max(0.02, std::min(2 * lambda, 1.0));
                } else if (code >= 4 && state == kStateDescendingKept) {
                    BackToKeptPoint(baseSlope);
                } else {
                    lambda = std::max(std::min(estimate - lambda0, 3.0), lambda / 2);
                    fromPresent = true;
                    state = kStateDescendingKept;
                }
                lineSearch = true;
            }
            recorded = state;
            history_.Row(k + 1, f_, lambda, slope_, curvature, LargestDirection(), -slope_, d_, x_, n_);
        }
        if (f_ > fold_) BackToKeptPoint(baseSlope);
        if (!converged && state != kStateNoProgress && !*cancel && k > kIterations) NumericError("too many iterations in dfpmin");
        Finish(x, minimum);
    }

private:
    // Forward differences; with adapt, steps of about 1e-8 / g(i) that follow the direction.
    void DifferenceGradient(bool adapt) {
        for (int i = 1; i <= n_; ++i) {
            if (!adapt) {
                h_[i] = kMinimumDifferenceStep;
                continue;
            }
            const double shifted = g_[i] + 1.0e-18;
            double a = std::fabs(shifted) < 1.0e-18 ? 1.0e10 : kMinimumDifferenceStep / shifted;
            a = a >= 0 ? std::min(std::max(std::fabs(a), kMinimumDifferenceStep), 0.01)
                       : -std::min(std::max(std::fabs(a), kMinimumDifferenceStep), 0.01);
            if (std::fabs(d_[i]) < 10 * std::fabs(a)) a = -d_[i] / 10;
            h_[i] = a;
        }
        ForwardDifferenceGradient();
    }

    double GradientStep() {
        DifferenceGradient(true);
        return Curvature();
    }

    bool Converged(double tx, double tg, int& state) const {
        double step = 0.0, gradient = 0.0;
        for (int i = 1; i <= n_; ++i) {
            step = std::max(step, std::fabs(x_[i] - xold_[i]) / std::max(std::fabs(x_[i]), 0.001));
            gradient = std::max(gradient, std::fabs(g_[i]) * std::max(std::fabs(x_[i]), 1.0) / std::max(f_, 1.0));
        }
        if (step < tx) {
            state = kStateConvergedStep;
            return true;
        }
        if (gradient < tg) {
            state = kStateConvergedDecrease;
            return true;
        }
        return false;
    }

    // Tries the interpolated step from the base; keeps it when lower with enough curvature.
    bool TryInterpolatedStep(double estimate) {
        Vector x(1, n_), g(1, n_);
        for (int i = 1; i <= n_; ++i) {
            x[i] = x_[i];
            g[i] = g_[i];
        }
        const double f = f_;
        f_ = EvaluateAlong(estimate);
        if (f_ < f && GradientStep() >= kCurvatureLimit) return true;
        for (int i = 1; i <= n_; ++i) {
            x_[i] = x[i];
            g_[i] = g[i];
        }
        f_ = f;
        return false;
    }

    // Backtracking from the base (or the present point) along d; sets x and f, returns the step
    // taken and the result code 0 (sufficient decrease) to 4 (no point below the start).
    double BacktrackingLineSearch(bool fromPresent, double lambda, int& code) {
        for (int i = 1; i <= n_; ++i) {
            start_[i] = fromPresent ? x_[i] : xold_[i];
            startGradient_[i] = fromPresent ? g_[i] : gold_[i];
        }
        const double f0 = fromPresent ? f_ : fold_;
        code = 0;
        const double length = Norm(d_, n_);
        if (length > stpmax_)
            for (int i = 1; i <= n_; ++i) d_[i] *= stpmax_ / length;
        const double slope = Dot(startGradient_, d_, n_);
        double test = 0.0;
        for (int i = 1; i <= n_; ++i) test = std::max(test, std::fabs(d_[i]) / std::max(std::fabs(start_[i]), 1.0));
        double alamin = 1.0e-7 / test;
        if (lambda < 1) alamin *= lambda;
        double alam = lambda, alam2 = 0.0, f2 = 0.0, lowestStep = 0.0, lowest = f0;
        bool first = true, firstBelow = true;
        for (int trial = 0; trial < 1000; ++trial) {
            for (int i = 1; i <= n_; ++i) x_[i] = start_[i] + alam * d_[i];
            f_ = Evaluate();
            if (f_ < lowest) {
                lowest = f_;
                lowestStep = alam;
            }
            if (alam < alamin) {
                if (firstBelow) {
                    code = 1;
                    alamin /= 100;
                    firstBelow = false;
                }
                if (alam < alamin) break;
            }
            if (f_ <= f0 + 1.0e-4 * alam * slope) return alam;
            double next;
            if (first) {
                next = -slope / (2 * (f_ - f0 - slope));
                first = false;
            } else {
                const double r1 = f_ - f0 - alam * slope, r2 = f2 - f0 - alam2 * slope;
                const double a = (r1 / (alam * alam) - r2 / (alam2 * alam2)) / (alam - alam2);
                const double b = (-alam2 * r1 / (alam * alam) + alam * r2 / (alam2 * alam2)) / (alam - alam2);
                next = a == 0 ? -slope / (2 * b) : (-b + std::sqrt(std::max(b * b - 3 * a * slope, 0.0))) / (3 * a);
            }
            next = std::min(next, alam / 2);
            alam2 = alam;
            f2 = f_;
            alam = next > 0.1 * alam ? next : 0.1 * alam;
        }
        code = lowest < f0 ? 2 : 4;
        if (code == 2 && !(lowest <= f0 + 1.0e-6 * lowestStep * slope)) code = 3;
        for (int i = 1; i <= n_; ++i) x_[i] = start_[i] + lowestStep * d_[i];
        f_ = Evaluate();
        return lowestStep;
    }

    Vector start_, startGradient_;
};

}  // namespace

double CubicStepEstimate(double f0, double f1, double g0, double g1, double s) {
    if (std::fabs(s) < 1.0e-7) return s;
    const double z = g0 + g1 - 3 * (f1 - f0) / s;
    const double square = z * z - g0 * g1;
    const double w = square > 0 ? std::sqrt(square) : 0.0;
    double t;
    if (std::fabs(g0 + g1 + 2 * z) >= 1.0e-16)
        t = (2 * w - (g1 - g0)) / (g0 + g1 + 2 * z);
    else if (std::fabs((g1 - g0) + 2 * w) >= 1.0e-16)
        t = (2 * z - (g0 + g1)) / ((g1 - g0) + 2 * w);
    else
        t = 3;
    return s / 2 * (t + 1);
}

void MinimizeQuasiNewtonEx(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                           QuasiNewtonGradient gradient, void* context, double stepTolerance, double gradientTolerance,
                           int maxIterations, int /*mode: no effect on this engine*/, const int* cancel, double* history) {
    if (n <= 0) return;
    gradientTolerance = std::max(gradientTolerance, 1.0e-10);
    Dfpmin run(n, objective, gradient, context, maxIterations <= 200 ? history : nullptr);
    run.Run(x, iterations, minimum, stepTolerance, gradientTolerance, maxIterations, cancel);
}

void MinimizeQuasiNewton(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                         void* context, double stepTolerance, double gradientTolerance, int maxIterations, int mode,
                         const int* cancel, double* history) {
    MinimizeQuasiNewtonEx(x, n, iterations, minimum, objective, nullptr, context, stepTolerance, gradientTolerance,
                          maxIterations, mode, cancel, history);
}

void MinimizeQuasiNewtonTls(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                            void* context, double stepTolerance, double gradientTolerance, int mode, const int* cancel,
                            double* history) {
    if (n <= 0) return;
    DfpminRelative run(n, objective, context, history);
    run.Run(x, iterations, minimum, stepTolerance, std::max(gradientTolerance, 1.0e-10), mode, cancel);
}
