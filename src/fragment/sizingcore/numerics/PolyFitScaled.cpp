#include "fragment/sizingcore/numerics/PolyFitScaled.h"

#include <cmath>

#include "fragment/sizingcore/numerics/PolyFit.h"

FloatMatrix StandardisationMatrix(std::size_t n, float mean, float sd)
{
    FloatMatrix t(n, n, 0.0f);
    if (n == 0)
        return t;
    // Signed binomial coefficients of (x - 1)^(n - 1 - r) in row r.
    float sign = 1.0f;
    for (std::size_t r = n; r-- > 0;) {
        t.At(r, n - 1) = sign;
        sign = -sign;
    }
    for (std::size_t s = n - 1; s-- > 0;)
        for (std::size_t r = s + 1; r-- > 0;) {
            const float magnitude = std::fabs(t.At(r + 1, s)) + std::fabs(t.At(r + 1, s + 1));
            t.At(r, s) = (r + s) % 2 == 0 ? magnitude : -magnitude;
        }
    float f = 1.0f;
    for (std::size_t r = n - 1; r-- > 0;) {
        f = f / sd;
        for (std::size_t c = r; c < n; ++c)
            t.At(r, c) *= f;
    }
    float g = 1.0f;
    for (std::size_t s = 1; s < n; ++s) {
        g = g * mean;
        for (std::size_t r = 0; r + s < n; ++r)
            t.At(r, s + r) *= g;
    }
    return t;
}

FloatVector PolyFitScaled(const FloatVector& x, const FloatVector& y, std::int16_t d)
{
    if (static_cast<std::int64_t>(x.size()) < std::int64_t(d) + 1)
        throw NumericError("Insufficient points for degree of fit (polyfit)");
    const std::size_t n = static_cast<std::size_t>(d) + 1;
    const float count = static_cast<float>(x.size());
    const float mean = Mean(x);
    const float sd = std::sqrt(Variance(x) * count / (count - 1.0f));
    if (!(sd > 0.0f) || !std::isfinite(sd))
        throw NumericError("Abscissa without a finite spread: no standardised polynomial fit");
    const FloatVector z = (x - mean) / sd;
    const FloatVector a = PolyFitFloat(z, y, d);
    const FloatMatrix t = StandardisationMatrix(n, mean, sd);
    FloatVector c(n, 0.0f);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t r = 0; r < n; ++r)
            c[k] += a[r] * t.At(r, k);
    return c;
}
