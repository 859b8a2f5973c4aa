#include "fragment/sizingcore/preanalysis/PulsePairCorrection.h"

#include <cmath>

double CorrectPulsePair(double raw)
{
    const double product = kPulsePairTau * raw;
    const double denominator = 1.0 - product;
    return raw / denominator;
}

std::int32_t OverRangeThreshold()
{
    static const std::int32_t threshold = static_cast<std::int32_t>(std::floor(CorrectPulsePair(kDetectorFullScale)));
    return threshold;
}
