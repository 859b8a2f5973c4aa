#include <cmath>

#include <gtest/gtest.h>

#include "fragment/sizingcore/preanalysis/FilterResponse.h"

namespace {

TEST(FilterResponseTest, NoNoiseGivesUnitGainWithAndWithoutDelay)
{
    for (const double delay : {0.0, 0.046875, -0.015625}) {
        double gain = 0.0;
        const ComplexVector response = FilterResponse({1.7, 3.0, 0.0}, delay, 64, gain);
        ASSERT_EQ(response.size(), 64u);
        EXPECT_NEAR(gain, 1.0, 1e-12) << delay;
        for (const auto& value : response)
            EXPECT_NEAR(std::abs(value), 1.0, 1e-12);
    }
}

TEST(FilterResponseTest, NoiseLowersTheHighFrequenciesAndNothingExceedsOne)
{
    double gain = 0.0;
    const ComplexVector response = FilterResponse({2.0, 8.0, 0.01}, 0.0, 256, gain);
    EXPECT_EQ(response[0], std::complex<double>(1.0, 0.0));
    for (std::size_t j = 1; j < 256; ++j) {
        EXPECT_LE(response[j].real(), 1.0);
        EXPECT_EQ(response[j].imag(), 0.0);
        EXPECT_EQ(response[j], response[256 - j]) << "zero delay is real and symmetric";
    }
    EXPECT_LT(response[128].real(), 1e-6);
    EXPECT_GT(gain, 0.0);
    EXPECT_LT(gain, 0.8);
}

TEST(FilterResponseTest, DelayShiftsThePhaseOfEachBin)
{
    double gain = 0.0, delayedGain = 0.0;
    const ComplexVector plain = FilterResponse({2.0, 3.0, 0.001}, 0.0, 32, gain);
    const ComplexVector delayed = FilterResponse({2.0, 3.0, 0.001}, 0.25, 32, delayedGain);
    EXPECT_NEAR(gain, delayedGain, 1e-12);
    const double nu = 3.0 / 32.0;
    EXPECT_NEAR(std::arg(delayed[3]), -2.0 * M_PI * 0.25 * nu, 1e-12);
    EXPECT_NEAR(std::arg(delayed[29]), 2.0 * M_PI * 0.25 * nu, 1e-12);
    EXPECT_NEAR(std::abs(delayed[3]), plain[3].real(), 1e-12);
}

TEST(FilterResponseTest, AnExactSincZeroWithoutNoiseGivesGainZeroThere)
{
    double gain = 0.0;
    // phi0 f = 1 at bin 4 of 16.
    const ComplexVector response = FilterResponse({4.0, 0.5, 0.0}, 0.0, 16, gain);
    EXPECT_EQ(response[4], std::complex<double>(0.0, 0.0));
    EXPECT_EQ(response[12], std::complex<double>(0.0, 0.0));
    EXPECT_EQ(response[1], std::complex<double>(1.0, 0.0));
    EXPECT_FALSE(std::isnan(gain));
}

TEST(FilterResponseTest, BadArgumentsAreRefused)
{
    double gain = 0.0;
    EXPECT_THROW(FilterResponse({1.0, 2.0}, 0.0, 16, gain), NumericError);
    EXPECT_THROW(FilterResponse({1.0, 2.0, 0.0}, 0.0, 15, gain), NumericError);
    EXPECT_THROW(FilterResponse({1.0, 2.0, 0.0}, 0.0, 0, gain), NumericError);
}

} // namespace
