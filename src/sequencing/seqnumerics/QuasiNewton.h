#pragma once
// Unconstrained minimisation of a smooth function of n parameters by a variable-metric (BFGS)
// method with forward-difference gradients (unless the caller supplies them), a line search of
// its own and step-control rules between line searches. The objective and its context are passed
// with every call, so parallel minimisations share nothing. A cancel flag owned by the caller
// stops the iteration before the next step.
//
// Callbacks receive 1-based parameter and gradient arrays (x[1] .. x[n]).

using QuasiNewtonObjective = double (*)(const double* x, void* context);
// Fills the gradient g at x; may lower *value when it met a better point on the way.
using QuasiNewtonGradient = void (*)(int n, double* x, double* value, void* context, double* g);

// The optional history: 202 rows of 11 doubles, row-major. Row 1 is the start, row k + 1 the
// state after iteration k: value, step length, slope g.d, curvature dg.dx, largest |d(i)|,
// predicted decrease -g.d, d(1), d(2), state code, x(1), x(2).
inline constexpr int kHistoryRows = 202;
inline constexpr int kHistoryColumns = 11;

// State codes of the history's column 9.
enum QuasiNewtonState {
    kStateStart = 0,
    kStateCurvatureKept = 1,
    kStateCurvatureShortened = 2,
    kStateCurvatureDescending = 3,
    kStateCurvatureLonger = 4,
    kStateOvershootBack = 11,
    kStateCurvatureFailedKept = 12,
    kStateDescendingKept = 21,
    kStateRoseInterpolated = 31,
    kStateRoseReversed = 32,
    kStateConvergedDecrease = 101,
    kStateConvergedStep = 102,
    kStateNoProgress = 103,
};

// x (0-based, n values) is improved in place. Nothing happens for n <= 0.
void MinimizeQuasiNewton(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                         void* context, double stepTolerance, double gradientTolerance, int maxIterations, int mode,
                         const int* cancel, double* history);
void MinimizeQuasiNewtonEx(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                           QuasiNewtonGradient gradient, void* context, double stepTolerance, double gradientTolerance,
                           int maxIterations, int mode, const int* cancel, double* history);
// The relative-test engine, at most 50 iterations, with forward differences whose steps follow
// the search direction (mode 1 also tries the interpolated step after an accepted one).
void MinimizeQuasiNewtonTls(double* x, int n, int* iterations, double* minimum, QuasiNewtonObjective objective,
                            void* context, double stepTolerance, double gradientTolerance, int mode, const int* cancel,
                            double* history);

// The interpolated step length from two values and slopes a step s apart.
double CubicStepEstimate(double f0, double f1, double g0, double g1, double s);
