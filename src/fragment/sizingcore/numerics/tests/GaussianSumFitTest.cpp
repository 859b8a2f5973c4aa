#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/GaussianSumFit.h"

namespace {

struct Peak {
    double amplitude, centre, width;
};

// Points first .. first + count - 1 of the sum of the peaks, with Gaussian noise of the fit's own
// model sqrt(noise^2 + y) when a seed is given.
void MakeTrace(const std::vector<Peak>& peaks, double first, std::size_t count, double noise,
               unsigned seed, DoubleVector& x, DoubleVector& y)
{
    std::mt19937 engine(seed);
    std::normal_distribution<double> unit(0.0, 1.0);
    x.Resize(count);
    y.Resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        x[i] = first + double(i);
        double value = 0.0;
        for (const Peak& p : peaks)
            value += p.amplitude * std::exp(-std::pow((x[i] - p.centre) / p.width, 2));
        y[i] = value + (seed != 0 ? unit(engine) * std::sqrt(noise * noise + value) : 0.0);
    }
}

TEST(GaussianSumFitTest, CountsPointsAndParametersFromTheRecords)
{
    struct Case {
        bool shared;
        std::vector<PeakStartRecord> records;
        std::int32_t points, parameters;
    };
    const Case cases[] = {
        {false, {{100, 110, 3, 12}}, 12, 3},
        {false, {{100, 108, 3, 10}, {80, 117, 3, 12}}, 21, 6},
        {false, {{100, 110, 3, 7.9}}, 7, 3},
        {true, {{100, 108, 3, 10}, {80, 117, 3, 12}, {60, 126, 3, 10}}, 30, 7},
    };
    for (const Case& c : cases) {
        DoubleVector x, y;
        MakeTrace({{100, 110, 3}}, 104, 40, 0, 0, x, y);
        GaussianSumFit fit(c.shared);
        const DoubleMatrix result = fit.Fit(x, y, c.records, 5.0);
        EXPECT_EQ(fit.PointCount(), c.points);
        EXPECT_EQ(fit.ParameterCount(), c.parameters);
        EXPECT_EQ(result.rows(), c.records.size());
        EXPECT_EQ(result.cols(), 3u);
        // Two passes of at least the starting step, four small changes and the covariance step.
        EXPECT_GE(fit.StepCount(), 12);
    }
}

TEST(GaussianSumFitTest, NoRecordsGiveAnEmptyResultWithoutReadingTheData)
{
    GaussianSumFit fit(false);
    const DoubleMatrix result = fit.Fit(DoubleVector{}, DoubleVector{}, {}, 1.0);
    EXPECT_EQ(result.rows(), 0u);
}

TEST(GaussianSumFitTest, RefusesShortDataAndNegativeOrUndefinedStartValuesBeforeComputing)
{
    DoubleVector x, y;
    MakeTrace({{100, 110, 3}}, 104, 12, 0, 0, x, y);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<PeakStartRecord>> refused = {
        {{100, 110, 3, 13}},           // one point more than x and y hold
        {{-1, 110, 3, 12}},            // negative amplitude
        {{100, -110, 3, 12}},          // negative centre
        {{100, 110, -3, 12}},          // negative width
        {{nan, 110, 3, 12}},           // undefined amplitude
        {{100, 110, 3, nan}},          // undefined point count
        {{100, 110, 3, 0}},            // no point at all
        {{100, 110, 3, 1e12}},         // a count beyond any stretch
    };
    for (const auto& records : refused) {
        GaussianSumFit fit(false);
        EXPECT_THROW(fit.Fit(x, y, records, 5.0), NumericError);
    }
    DoubleVector shortY = y;
    shortY.Resize(11);
    GaussianSumFit fit(false);
    EXPECT_THROW(fit.Fit(x, shortY, {{100, 110, 3, 12}}, 5.0), NumericError);
}

TEST(GaussianSumFitTest, NegativeDataAreFittedAsZero)
{
    DoubleVector x, y;
    MakeTrace({{200, 112, 3}}, 104, 16, 0, 0, x, y);
    DoubleVector negative = y;
    DoubleVector zero = y;
    negative[0] = -40.0;
    negative[15] = -3.0;
    zero[0] = 0.0;
    zero[15] = 0.0;
    GaussianSumFit first(false), second(false);
    const std::vector<PeakStartRecord> records{{180, 111, 3.5, 16}};
    EXPECT_EQ(first.Fit(x, negative, records, 4.0), second.Fit(x, zero, records, 4.0));
}

TEST(GaussianSumFitTest, ASingularSystemGivesAnAllZeroResultOfTheRightShape)
{
    // No noise and no signal: zero sigmas make every weight infinite.
    DoubleVector x, y;
    MakeTrace({{0, 112, 3}}, 104, 20, 0, 0, x, y);
    GaussianSumFit fit(false);
    const DoubleMatrix result = fit.Fit(x, y, {{100, 108, 3, 10}, {100, 117, 3, 11}}, 0.0);
    EXPECT_EQ(result, DoubleMatrix(2, 3, 0.0));
}

TEST(GaussianSumFitTest, UndefinedDataEndInTheZeroResultNotACrash)
{
    DoubleVector x, y;
    MakeTrace({{200, 112, 3}}, 104, 16, 0, 0, x, y);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        DoubleVector data = y;
        data[5] = bad;
        GaussianSumFit fit(false);
        const DoubleMatrix result = fit.Fit(x, data, {{180, 111, 3.5, 16}}, 4.0);
        EXPECT_EQ(result, DoubleMatrix(1, 3, 0.0)) << bad;
    }
}

// Sums of two and three noisy peaks, with separate and with shared widths: the fit finds every
// amplitude, centre and width within the noise from start values 10 to 15 % off.
TEST(GaussianSumFitTest, RecoversSumsOfNoisyPeaks)
{
    struct Case {
        const char* name;
        bool shared;
        std::vector<Peak> truth;
        std::vector<PeakStartRecord> start;
        double first;
        std::size_t points;
    };
    const Case cases[] = {
        {"two peaks, own widths", false, {{1200, 110, 3.0}, {700, 121, 4.0}},
         {{1050, 109, 3.4, 14}, {800, 122, 3.5, 14}}, 100, 27},
        {"two peaks, one width", true, {{1200, 110, 3.5}, {700, 120, 3.5}},
         {{1050, 109, 3.1, 14}, {800, 121, 3.9, 14}}, 100, 27},
        {"three peaks, own widths", false,
         {{1500, 110, 3.0}, {900, 120, 3.5}, {600, 131, 4.0}},
         {{1300, 109, 3.4, 14}, {1000, 121, 3.1, 12}, {520, 130, 4.5, 14}}, 100, 38},
        {"three peaks, one width", true, {{1500, 110, 3.5}, {900, 120, 3.5}, {600, 130, 3.5}},
         {{1300, 109, 3.2, 14}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}}, 100, 38},
    };
    const double noise = 20.0;
    for (const Case& c : cases) {
        for (unsigned seed : {3u, 17u, 41u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            DoubleVector x, y;
            MakeTrace(c.truth, c.first, c.points, noise, seed, x, y);
            GaussianSumFit fit(c.shared);
            const DoubleMatrix result = fit.Fit(x, y, c.start, noise);
            ASSERT_EQ(fit.PointCount(), std::int32_t(c.points));
            for (std::size_t k = 0; k < c.truth.size(); ++k) {
                const Peak& p = c.truth[k];
                // About four standard errors of each parameter at this noise.
                EXPECT_NEAR(result(k, 0), p.amplitude, 0.06 * p.amplitude) << "peak " << k;
                EXPECT_NEAR(result(k, 1), p.centre, 0.25) << "peak " << k;
                EXPECT_NEAR(result(k, 2), p.width, 0.06 * p.width) << "peak " << k;
                if (c.shared) {
                    EXPECT_EQ(result(k, 2), result(0, 2));
                }
            }
        }
    }
}

} // namespace
