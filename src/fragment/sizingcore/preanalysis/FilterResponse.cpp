#include "fragment/sizingcore/preanalysis/FilterResponse.h"

#include <cmath>
#include <numbers>

double FilterModelPower(double phi0, double phi1, double f)
{
    const double a = phi0 * f;
    if (a == 0.0)
        return std::exp(-2.0 * (phi1 * f) * (phi1 * f));
    // sin(pi a) of a whole a is not exactly 0 in floating point; the model's zeros are.
    const double sinc = a == std::round(a) ? 0.0 : std::sin(std::numbers::pi * a) / (std::numbers::pi * a);
    return sinc * sinc * std::exp(-2.0 * (phi1 * f) * (phi1 * f));
}

ComplexVector FilterResponse(const DoubleVector& phi, double delay, std::int32_t n, double& gain)
{
    if (phi.size() < 3)
        throw NumericError("FilterResponse needs three filter parameters");
    if (n < 2 || n % 2 != 0)
        throw NumericError("FilterResponse needs an even length of at least 2");
    const std::size_t length = static_cast<std::size_t>(n);
    const std::size_t half = length / 2 + 1;
    DoubleVector g(half);
    for (std::size_t k = 0; k < half; ++k) {
        const double s = FilterModelPower(phi[0], phi[1], static_cast<double>(k) / n);
        const double total = s + phi[2];
        g[k] = total == 0.0 ? 0.0 : s / total;
    }
    const double g0 = g[0];
    for (std::size_t k = 0; k < half; ++k)
        g[k] /= g0;

    ComplexVector response(length);
    double power = 0.0;
    for (std::size_t j = 0; j < length; ++j) {
        const bool positive = j < half;
        const std::size_t bin = positive ? j : length - j;
        const double nu = (positive ? 1.0 : -1.0) * static_cast<double>(bin) / n;
        std::complex<double> value(g[bin], 0.0);
        if (delay != 0.0)
            value *= std::polar(1.0, -2.0 * std::numbers::pi * delay * nu);
        response[j] = value;
        power += std::norm(value);
    }
    gain = std::sqrt(power / n);
    return response;
}
