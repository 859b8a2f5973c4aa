#include "fragment/sizingcore/numerics/StudentTQuantile.h"

#include <cmath>

double StudentTQuantile(double nu, double P)
{
    double p = 1.0 - P;
    const bool reflected = p > 0.5;
    if (reflected)
        p = 1.0 - p;
    const double t = std::sqrt(std::log(1.0 / (p * p)));
    const double x = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double x5 = x3 * x2;
    const double x7 = x5 * x2;
    const double x9 = x7 * x2;
    const double g1 = (x3 + x) / 4.0;
    const double g2 = (5.0 * x5 + 16.0 * x3 + 3.0 * x) / 96.0;
    const double g3 = (3.0 * x7 + 19.0 * x5 + 17.0 * x3 - 15.0 * x) / 384.0;
    const double g4 = (79.0 * x9 + 776.0 * x7 + 1482.0 * x5 - 1920.0 * x3 - 945.0 * x) / 92160.0;
    const double g = 1.0 / nu;
    const double quantile = x + g * (g1 + g * (g2 + g * (g3 + g * g4)));
    return reflected ? -quantile : quantile;
}
