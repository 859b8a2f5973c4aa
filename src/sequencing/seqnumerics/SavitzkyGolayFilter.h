#pragma once
// Convolution filters with computed coefficients: the Savitzky-Golay least-squares polynomial
// smoothing and differentiation filter (optionally with Kaiser-window weights in the fit) and the
// Kaiser window itself.
#include "sequencing/seqnumerics/ConvolutionFilter.h"

class SavitzkyGolayFilter : public ConvolutionFilter {
public:
    SavitzkyGolayFilter() = default;
    SavitzkyGolayFilter(int halfWidth, int order, int derivative) { Set(halfWidth, order, derivative); }
    SavitzkyGolayFilter(int halfWidth, int order, int derivative, double beta) {
        SetWeighted(halfWidth, order, derivative, beta);
    }
    SignalFilter* Clone() const override { return new SavitzkyGolayFilter(*this); }

    // 2 * halfWidth + 1 coefficients, c[k] for the sample at offset k - halfWidth; derivative d
    // gives the coefficient of the d-th power of the fitted polynomial. Returns 0 (and changes
    // nothing) for a half width below 1 or a negative order or derivative.
    virtual int Set(int halfWidth, int order, int derivative);
    virtual int SetWeighted(int halfWidth, int order, int derivative, double beta);
};

class KaiserWindowFilter : public ConvolutionFilter {
public:
    KaiserWindowFilter() = default;
    KaiserWindowFilter(int n, double beta) { Set(n, beta); }
    SignalFilter* Clone() const override { return new KaiserWindowFilter(*this); }
    SignalFilter& AssignFrom(const SignalFilter& other) override;

    // n window values, not normalised (an odd window's centre is 1). Returns 0 unless n > 0 and
    // beta >= 0.
    virtual int Set(int n, double beta);
    double GetBeta() const { return beta_; }

private:
    double beta_ = 0.0;
};

// Savitzky-Golay coefficients (1-based c[1 .. np], wrap-around order) for the window -nl .. nr,
// polynomial order m, derivative ld; weights (0-based, w[nl] the centre) when given.
void savgol(double* c, int np, int nl, int nr, int ld, int m);
void WeightedSavgol(double* c, int np, int nl, int nr, int ld, int m, const double* w);
// out[0 .. nl + nr] = the coefficients in order of offset -nl .. +nr.
void ReorderSavgol(const double* c, double* out, int np, int nl, int nr);
double BesselI0(double x);
