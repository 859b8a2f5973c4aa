#include "dbase/rowbase/ValidizeReal.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(ValidizeRealTest, DoubleClasses)
{
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::signaling_NaN(), 0.0},
        {1e-310, 0.0},
        {-1e-310, 0.0},
        {-0.0, 0.0},
        {-std::numeric_limits<double>::infinity(), -1e37},
        {std::numeric_limits<double>::infinity(), 1e37},
        {1e-300, 1e-300},
        {-5.5, -5.5},
        {1e308, 1e308},
    };
    for (const Case& c : cases) {
        double value = c.in;
        ValidizeReal(value);
        EXPECT_EQ(value, c.out) << c.in;
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << "negative zero from " << c.in;
    }
}

TEST(ValidizeRealTest, FloatWidensFirst)
{
    float denormal = 1e-40f;
    ASSERT_EQ(std::fpclassify(denormal), FP_SUBNORMAL);
    ValidizeReal(denormal);
    EXPECT_EQ(denormal, 1e-40f);

    float infinite = std::numeric_limits<float>::infinity();
    ValidizeReal(infinite);
    EXPECT_EQ(infinite, static_cast<float>(1e37));

    float negativeZero = -0.0f;
    ValidizeReal(negativeZero);
    EXPECT_FALSE(std::signbit(negativeZero));

    float nan = std::numeric_limits<float>::quiet_NaN();
    ValidizeReal(nan);
    EXPECT_EQ(nan, 0.0f);
}

} // namespace
