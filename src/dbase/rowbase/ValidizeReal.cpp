#include "dbase/rowbase/ValidizeReal.h"

#include <cmath>

void ValidizeReal(double& value)
{
    switch (std::fpclassify(value)) {
    case FP_NAN:
    case FP_SUBNORMAL:
    case FP_ZERO:
        value = 0.0;
        break;
    case FP_INFINITE:
        value = value < 0 ? -1e37 : 1e37;
        break;
    default:
        break;
    }
}

void ValidizeReal(float& value)
{
    double wide = value;
    ValidizeReal(wide);
    value = static_cast<float>(wide);
}
