#pragma once
// PhiAmoeba: the downhill simplex over the filter parameters (phi0, phi1, phi2). Its objective
// is the squared misfit between a measured log power spectrum and the model
// sinc^2(phi0 nu) exp(-2 (phi1 nu)^2) + phi2^2 / P1, scaled so that its values sum to Spsd.
#include <cstdint>

#include "fragment/sizingcore/numerics/Amoeba.h"

class PhiAmoeba : public Amoeba {
public:
    // nu: frequencies in cycles per point; lnP: natural log of the measured power at each of
    // them (at least as long as nu); spsd: total power; p1: divisor of the noise term.
    PhiAmoeba(std::uint32_t n, const DoubleVector& nu, const DoubleVector& lnP, double spsd,
              double p1);

    // The objective at parameters c (only c0, c1, c2 are read; a shorter c, or lnP shorter
    // than nu, raises NumericError).
    double Misfit(const DoubleVector& c) { return Objective(c); }

protected:
    double Objective(const DoubleVector& c) override;

private:
    DoubleVector nu_;
    DoubleVector lnP_;
    double spsd_;
    double p1_;
    DoubleVector model_;
};
