#include "sequencing/seqnumerics/GammaFunctions.h"

#include <cmath>

#include "sequencing/seqnumerics/NumericError.h"

namespace {

constexpr int kMaxTerms = 100;
constexpr double kTolerance = 3.0e-7;
constexpr double kTiny = 1.0e-30;

}  // namespace

double LogGamma(double a) {
    static const double coefficients[6] = {76.18009172947146,     -86.50532032941678,    24.01409824083091,
                                           -1.231739572450155,    0.001208650973866179,  -5.395239384953e-06};
    double t = a + 5.5;
    t -= (a + 0.5) * std::log(t);
    double s = 1.000000000190015;
    for (int j = 0; j < 6; ++j) s += coefficients[j] / (a + j + 1);
    return std::log(2.5066282746310007 * s / a) - t;
}

void gser(double a, double x, double& value, double& logGamma) {
    logGamma = LogGamma(a);
    if (x <= 0.0) {
        if (x < 0.0) NumericError("x less than 0 in routine gser");
        value = 0.0;
        return;
    }
    double ap = a, term = 1.0 / a, sum = term;
    for (int n = 1; n <= kMaxTerms; ++n) {
        ap += 1.0;
        term *= x / ap;
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kTolerance) {
            value = sum * std::exp(-x + a * std::log(x) - logGamma);
            return;
        }
    }
    NumericError("a too large, ITMAX too small in routine gser");
    value = sum * std::exp(-x + a * std::log(x) - logGamma);
}

void gcf(double a, double x, double& value, double& logGamma) {
    logGamma = LogGamma(a);
    double b = x + 1.0 - a, c = 1.0 / kTiny, d = 1.0 / b, h = d;
    bool converged = false;
    for (int i = 1; i <= kMaxTerms; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < kTolerance) {
            converged = true;
            break;
        }
    }
    if (!converged) NumericError("a too large, ITMAX too small in gcf");
    value = std::exp(-x + a * std::log(x) - logGamma) * h;
}

double gammp(double a, double x) {
    if (x < 0.0 || a <= 0.0) NumericError("Invalid arguments in routine gammp");
    double value, logGamma;
    if (x < a + 1.0) {
        gser(a, x, value, logGamma);
        return value;
    }
    gcf(a, x, value, logGamma);
    return 1.0 - value;
}

double gammq(double a, double x) {
    if (x < 0.0 || a <= 0.0) NumericError("Invalid arguments in routine gammq");
    double value, logGamma;
    if (x < a + 1.0) {
        gser(a, x, value, logGamma);
        return 1.0 - value;
    }
    gcf(a, x, value, logGamma);
    return value;
}

double ComplementaryErrorFunction(double x) { return x < 0.0 ? 1.0 + gammp(0.5, x * x) : gammq(0.5, x * x); }
