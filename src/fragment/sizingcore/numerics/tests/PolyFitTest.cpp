#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/numerics/PolyFitScaled.h"
#include "fragment/sizingcore/numerics/VectorHelpers.h"
#include "fragment/sizingcore/numerics/tests/NumericsPeerTest.h"

namespace {

std::string ThrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const NumericError& error) {
        return error.what();
    }
    return "";
}

TEST(PolyFitTest, FitsHighestPowerFirstInBothPrecisions)
{
    const DoubleVector p = polyfit(DoubleVector{0, 1, 2}, DoubleVector{1, 3, 5}, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0], 2.0, 1e-14);
    EXPECT_NEAR(p[1], 1.0, 1e-14);
    const FloatVector f = PolyFitFloat(FloatVector{0, 1, 2}, FloatVector{1, 3, 5}, 1);
    EXPECT_NEAR(f[0], 2.0f, 1e-6f);
    EXPECT_NEAR(f[1], 1.0f, 1e-6f);
}

TEST(PolyFitTest, ExactlyNPlusOnePointsInterpolateAndFewerAreRefused)
{
    // y = x^3 - 2x + 4 through four points.
    const DoubleVector x{-1, 0.5, 2, 3};
    DoubleVector y(4);
    for (std::size_t i = 0; i < 4; ++i)
        y[i] = x[i] * x[i] * x[i] - 2 * x[i] + 4;
    const DoubleVector p = polyfit(x, y, 3);
    const DoubleVector expected{1, 0, -2, 4};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(p[i], expected[i], 1e-12);

    const std::string insufficient = "Insufficient points for degree of fit (polyfit)";
    EXPECT_EQ(ThrownText([&] { polyfit(DoubleVector{1, 2, 3}, DoubleVector{1, 2, 3}, 3); }),
              insufficient);
    EXPECT_EQ(ThrownText([&] { PolyFitFloat(FloatVector{1}, FloatVector{1}, 1); }), insufficient);
    EXPECT_EQ(ThrownText([&] { PolyFitScaled(FloatVector{1, 2}, FloatVector{1, 2}, 2); }),
              insufficient);
    EXPECT_EQ(ThrownText([&] { polyfit(DoubleVector{}, DoubleVector{}, 1); }), insufficient);
}

TEST(PolyFitTest, DegreeZeroAndMismatchedLengthsRaiseTheKitsError)
{
    EXPECT_THROW(polyfit(DoubleVector{1, 2}, DoubleVector{1, 2}, 0), NumericError);
    EXPECT_THROW(polyfit(DoubleVector{1, 2, 3}, DoubleVector{1, 2}, 1), NumericError);
}

TEST(PolyFitTest, AcceptsStridedViews)
{
    const DoubleVector xy{0, 1, 1, 3, 2, 5, 3, 7};
    const DoubleVector p = polyfit(xy.Slice(0, 4, 2), xy.Slice(1, 4, 2), 1);
    EXPECT_NEAR(p[0], 2.0, 1e-14);
    EXPECT_NEAR(p[1], 1.0, 1e-14);
}

TEST(PolyFitTest, LeastSquaresCoefficientsAgreeWithNumpy)
{
    REQUIRE_NUMERICS_PEER();
    std::mt19937 engine(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (std::int16_t degree : {1, 2, 3, 4}) {
        DoubleVector x(25), y(25);
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = -3.0 + 0.27 * double(i);
            y[i] = 0.5 * x[i] * x[i] * x[i] - x[i] + 2.0 + noise(engine);
        }
        std::vector<double> input{double(degree), double(x.size())};
        input.insert(input.end(), x.begin(), x.end());
        input.insert(input.end(), y.begin(), y.end());
        const auto peer = numerics_peer::Run("polyfit", input);
        ASSERT_EQ(peer.size(), 1u);
        const DoubleVector p = polyfit(x, y, degree);
        ASSERT_EQ(p.size(), peer[0].size());
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], peer[0][i], 1e-10 * (1.0 + std::fabs(peer[0][i])))
                << "degree " << degree << " coefficient " << i;
    }
}

TEST(PolyFitScaledTest, TheConversionMatrixHoldsSignedBinomials)
{
    const FloatMatrix t = StandardisationMatrix(4, 1.0f, 1.0f);
    const FloatMatrix expected{{1, -3, 3, -1}, {0, 1, -2, 1}, {0, 0, 1, -1}, {0, 0, 0, 1}};
    EXPECT_EQ(t, expected);
}

TEST(PolyFitScaledTest, WithMeanZeroAndUnitSpreadItIsThePlainFit)
{
    // x = (-1, 0, 1) has mean 0 and sample standard deviation 1.
    const FloatVector x{-1, 0, 1};
    const FloatVector y{2, 1, 4};
    const FloatVector scaled = PolyFitScaled(x, y, 2);
    const FloatVector plain = PolyFitFloat(x, y, 2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(scaled[i], plain[i], 1e-6f);
}

TEST(PolyFitScaledTest, ReproducesACubicInFragmentSizes)
{
    // Migration times of a size standard: a cubic in sizes of hundreds of bases.
    const FloatVector sizes{35, 50, 75, 100, 139, 150, 160, 200, 250, 300, 340, 350, 400, 450, 490, 500};
    FloatVector times(sizes.size());
    const auto cubic = [](double s) { return 2e-6 * s * s * s - 1.5e-3 * s * s + 3.1 * s + 1200.0; };
    for (std::size_t i = 0; i < sizes.size(); ++i)
        times[i] = static_cast<float>(cubic(sizes[i]));
    const FloatVector c = PolyFitCentred(sizes, times, 3);
    const FloatVector fitted = PolyValFloat(c, sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_NEAR(fitted[i], times[i], 2e-6 * times[i] * 8) << sizes[i];
}

TEST(PolyFitScaledTest, AConstantAbscissaIsRefused)
{
    EXPECT_THROW(PolyFitScaled(FloatVector{3, 3, 3, 3}, FloatVector{1, 2, 3, 4}, 2), NumericError);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(PolyFitScaled(FloatVector{1, nan, 3, 4}, FloatVector{1, 2, 3, 4}, 2),
                 NumericError);
}

} // namespace
