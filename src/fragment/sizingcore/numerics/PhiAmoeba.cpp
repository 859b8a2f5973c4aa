#include "fragment/sizingcore/numerics/PhiAmoeba.h"

#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
}

PhiAmoeba::PhiAmoeba(std::uint32_t n, const DoubleVector& nu, const DoubleVector& lnP, double spsd,
                     double p1)
    : Amoeba(n), nu_(nu), lnP_(lnP), spsd_(spsd), p1_(p1), model_(nu.size())
{
    simplex_.Resize(n + 1, n);
    values_.Resize(n + 1);
}

double PhiAmoeba::Objective(const DoubleVector& c)
{
    const double c0 = c(0);
    const double c1 = c(1);
    const double c2 = c(2);
    double total = 0.0;
    for (std::size_t i = 0; i < nu_.size(); ++i) {
        const double a = c0 * nu_[i];
        double sinc2 = 1.0;
        if (a != 0.0) {
            const double s = std::sin(Pi * a) / (Pi * a);
            sinc2 = s * s;
        }
        const double width = c1 * nu_[i];
        model_[i] = sinc2 * std::exp(-2.0 * width * width) + c2 * c2 / p1_;
        total += model_[i];
    }
    const double scale = spsd_ / total;
    double misfit = 0.0;
    for (std::size_t i = 0; i < nu_.size(); ++i) {
        const double difference = lnP_(i) - std::log(scale * model_[i]);
        misfit += difference * difference;
    }
    return misfit;
}
