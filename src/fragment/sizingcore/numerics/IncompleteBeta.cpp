#include "fragment/sizingcore/numerics/IncompleteBeta.h"

#include <cmath>

#include "fragment/sizingcore/numerics/NumericError.h"
#include "system/faultinfo/ComErr.h"

namespace {
constexpr int MaxIterations = 100;
constexpr double Eps = 3.0e-7;
constexpr double FpMin = 1.0e-30;
constexpr const char* Source = "MatlabHelper";

double AwayFromZero(double value)
{
    return std::fabs(value) < FpMin ? FpMin : value;
}
} // namespace

double LogGamma(double x)
{
    static constexpr double Coefficients[6] = {76.18009172947146,     -86.50532032941678,
                                               24.01409824083091,     -1.231739572450155,
                                               0.001208650973866179, -5.395239384953e-06};
    double tmp = x + 5.5;
    tmp -= (x + 0.5) * std::log(tmp);
    double series = 1.000000000190015;
    double y = x;
    for (double c : Coefficients) {
        y += 1.0;
        series += c / y;
    }
    return -tmp + std::log(2.5066282746310007 * series / x);
}

double betacf(double a, double b, double x)
{
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 / AwayFromZero(1.0 - qab * x / qap);
    double h = d;
    for (int m = 1; m <= MaxIterations; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 / AwayFromZero(1.0 + aa * d);
        c = AwayFromZero(1.0 + aa / c);
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 / AwayFromZero(1.0 + aa * d);
        c = AwayFromZero(1.0 + aa / c);
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < Eps)
            return h;
    }
    ComErr().SetSource(Source).SetLineNumber(__LINE__)
        << "betacf: a or b too big, or MAXIT too small";
    throw NumericError("a or b too big, or MAXIT too small in betacf");
}

double IncompleteBeta(double x, double a, double b)
{
    if (!(x >= 0.0 && x <= 1.0)) {
        ComErr().SetSource(Source).SetLineNumber(__LINE__) << "IncompleteBeta: Bad x = " << x;
        throw NumericError("Bad x in IncompleteBeta");
    }
    double bt = 0.0;
    if (x != 0.0 && x != 1.0)
        bt = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * std::log(x) +
                      b * std::log(1.0 - x));
    if (x < (a + 1.0) / (a + b + 2.0))
        return bt * betacf(a, b, x) / a;
    return 1.0 - bt * betacf(b, a, 1.0 - x) / b;
}
