#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/IncompleteBeta.h"
#include "fragment/sizingcore/numerics/NumericError.h"
#include "fragment/sizingcore/numerics/StudentTQuantile.h"
#include "fragment/sizingcore/numerics/tests/NumericsPeerTest.h"
#include "inc/IComErrInfo.h"
#include "platform/com/ErrorInfo.h"

namespace {

constexpr double Eps = 3.0e-7;

TEST(IncompleteBetaTest, AgreesWithScipyToTheFractionsAccuracy)
{
    REQUIRE_NUMERICS_PEER();
    std::vector<double> triples;
    // Degrees of freedom as the rank F-test uses them, and a spread of shapes on both sides of
    // the switch point (a + 1) / (a + b + 2).
    for (double a : {0.5, 1.0, 2.0, 3.5, 8.0, 20.0})
        for (double b : {0.5, 1.0, 2.5, 6.0, 15.0})
            for (double x : {0.0, 1e-6, 0.01, 0.2, 0.45, 0.5, 0.73, 0.99, 1.0})
                triples.insert(triples.end(), {a, b, x});
    std::vector<double> peerInput = triples;
    const auto peer = numerics_peer::Run("betainc", peerInput);
    ASSERT_EQ(peer.size(), 1u);
    ASSERT_EQ(peer[0].size(), triples.size() / 3);
    for (std::size_t i = 0; i < peer[0].size(); ++i) {
        const double a = triples[3 * i], b = triples[3 * i + 1], x = triples[3 * i + 2];
        const double expected = peer[0][i];
        const double actual = IncompleteBeta(x, a, b);
        // The fraction stops at a relative step below EPS; the result carries about that much
        // relative error in whichever tail it computes.
        EXPECT_NEAR(actual, expected, 10 * Eps * std::min(expected, 1.0 - expected) + 1e-12)
            << "I_" << x << "(" << a << ", " << b << ")";
    }
}

TEST(IncompleteBetaTest, EndPointsAndTheSymmetricCase)
{
    EXPECT_NEAR(IncompleteBeta(0.5, 2, 2), 0.5, 1e-15);
    for (double a : {0.5, 3.0})
        for (double b : {0.7, 9.0}) {
            EXPECT_EQ(IncompleteBeta(0.0, a, b), 0.0);
            EXPECT_EQ(IncompleteBeta(1.0, a, b), 1.0);
        }
}

TEST(IncompleteBetaTest, TheSwitchPointChoosesTheSymmetricFraction)
{
    // (a + 1) / (a + b + 2) = 0.5 for a = b = 3: below it the direct fraction, at it the other.
    const double a = 3, b = 3;
    const double below = std::nextafter(0.5, 0.0);
    const double bt = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * std::log(below) +
                               b * std::log(1.0 - below));
    EXPECT_EQ(IncompleteBeta(below, a, b), bt * betacf(a, b, below) / a);
    const double btHalf = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) +
                                   a * std::log(0.5) + b * std::log(1.0 - 0.5));
    EXPECT_EQ(IncompleteBeta(0.5, a, b), 1.0 - btHalf * betacf(b, a, 0.5) / b);
}

TEST(IncompleteBetaTest, BadXThrowsItsTextAndPostsTheErrorRecord)
{
    for (double x : {1.0000001, -0.1, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            IncompleteBeta(x, 1, 1);
            ADD_FAILURE() << "no error for x = " << x;
        } catch (const NumericError& error) {
            EXPECT_STREQ(error.what(), "Bad x in IncompleteBeta");
        }
        platform::ComPtr<platform::IErrorInfo> info;
        platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
        ASSERT_TRUE(info);
        std::string source;
        info->GetSource(&source);
        EXPECT_EQ(source, "MatlabHelper");
        platform::ComPtr<IComErrInfo> entry;
        info.QueryInterface(entry);
        ASSERT_TRUE(entry);
        std::string text;
        entry->GetMessageText(0, ComErr_NoAddresses, &text);
        EXPECT_NE(text.find("IncompleteBeta: Bad x = "), std::string::npos) << text;
    }
}

TEST(IncompleteBetaTest, AFractionThatDoesNotConvergeThrowsItsText)
{
    try {
        betacf(1e7, 1e7, 0.5);
        FAIL() << "converged";
    } catch (const NumericError& error) {
        EXPECT_STREQ(error.what(), "a or b too big, or MAXIT too small in betacf");
    }
}

TEST(IncompleteBetaTest, LogGammaOfIntegersIsTheLogFactorial)
{
    EXPECT_NEAR(LogGamma(1.0), 0.0, 1e-10);
    EXPECT_NEAR(LogGamma(5.0), std::log(24.0), 1e-10);
    EXPECT_NEAR(LogGamma(0.5), std::log(std::sqrt(3.141592653589793)), 1e-10);
}

TEST(StudentTQuantileTest, GivesTheWorkedValues)
{
    struct Case {
        double nu, p, expected, tolerance;
    };
    const Case cases[] = {
        {1e9, 0.975, 1.959964, 4.5e-4}, // the normal quantile
        {10, 0.975, 2.228139, 5e-3},    // about 2.23
        {10, 0.5, 0.0, 1e-3},
        {4, 0.95, 2.131847, 2e-2},
        {30, 0.995, 2.749996, 5e-3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StudentTQuantile(c.nu, c.p), c.expected, c.tolerance)
            << "nu " << c.nu << " P " << c.p;
    for (double nu : {2.0, 7.0, 100.0})
        EXPECT_EQ(StudentTQuantile(nu, 0.05), -StudentTQuantile(nu, 0.95));
    EXPECT_FALSE(std::isfinite(StudentTQuantile(5, 1.0)));
}

} // namespace
