#include "sequencing/seqnumerics/GammaFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sequencing/seqnumerics/NumericError.h"

namespace {

TEST(GammaFunctionsTest, ComplementaryErrorFunction) {
    EXPECT_NEAR(ComplementaryErrorFunction(0.0), 1.0, 1e-12);
    for (double x : {0.1, 0.5, 1.0, 1.5, 2.5, 4.0}) {
        EXPECT_NEAR(ComplementaryErrorFunction(x), std::erfc(x), 3e-7 * std::erfc(x) + 1e-12) << x;
        EXPECT_NEAR(ComplementaryErrorFunction(-x), 2.0 - ComplementaryErrorFunction(x), 1e-6) << x;
        EXPECT_GT(ComplementaryErrorFunction(-x), 1.0);
        EXPECT_LT(ComplementaryErrorFunction(-x), 2.0);
    }
    EXPECT_LT(ComplementaryErrorFunction(10.0), 1e-20);
}

TEST(GammaFunctionsTest, IncompleteGammaAndReports) {
    ResetNumericErrorCount();
    EXPECT_EQ(gammp(2.0, 0.0), 0.0);
    EXPECT_EQ(NumericErrorCount(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(gammp(2.0, -1.0), 0.0);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NumericErrorCount(), 2);
    EXPECT_LT(written.find("Invalid arguments in routine gammp"), written.find("x less than 0 in routine gser"));
    // P(1, x) = 1 - exp(-x) on both sides of the switch at x = a + 1.
    for (double x : {0.5, 1.999, 2.0, 5.0}) EXPECT_NEAR(gammp(1.0, x), 1.0 - std::exp(-x), 1e-6) << x;
    EXPECT_NEAR(gammp(3.0, 2.0) + gammq(3.0, 2.0), 1.0, 1e-15);
    EXPECT_NEAR(LogGamma(5.0), std::log(24.0), 1e-10);
    EXPECT_NEAR(LogGamma(0.5), std::lgamma(0.5), 1e-10);
}

}  // namespace
