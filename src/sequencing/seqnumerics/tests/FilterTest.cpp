#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "sequencing/seqnumerics/ExponentialFilter.h"
#include "sequencing/seqnumerics/Matrix.h"
#include "sequencing/seqnumerics/NumericError.h"
#include "sequencing/seqnumerics/SavitzkyGolayFilter.h"

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], tolerance) << k;
}

TEST(SavitzkyGolayTest, CoefficientTables) {
    struct Case {
        int halfWidth, order, derivative;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {2, 2, 0, {-3 / 35.0, 12 / 35.0, 17 / 35.0, 12 / 35.0, -3 / 35.0}},
        {2, 2, 1, {-0.2, -0.1, 0, 0.1, 0.2}},
        {3, 2, 0, {-2 / 21.0, 3 / 21.0, 6 / 21.0, 7 / 21.0, 6 / 21.0, 3 / 21.0, -2 / 21.0}},
        {1, 0, 0, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
    };
    for (const Case& c : cases) {
        SavitzkyGolayFilter filter;
        EXPECT_EQ(filter.Set(c.halfWidth, c.order, c.derivative), 1);
        ExpectNear(Values(filter), c.expected, 1e-14);
    }
    SavitzkyGolayFilter kept(2, 2, 0);
    EXPECT_EQ(kept.Set(0, 2, 0), 0);
    EXPECT_EQ(kept.GetCount(), 5);
    // Kaiser weights with beta 0 are all 1: the weighted form is the plain one.
    SavitzkyGolayFilter weighted(2, 2, 0, 0.0);
    ExpectNear(Values(weighted), Values(kept), 1e-14);
}

TEST(SavitzkyGolayTest, AnOrderTooHighForTheWindowIsReportedAndSetGoesOn) {
    ResetNumericErrorCount();
    testing::internal::CaptureStderr();
    SavitzkyGolayFilter filter;
    EXPECT_EQ(filter.Set(1, 3, 0), 1);  // three points cannot fit a cubic
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad args in savgol"), std::string::npos);
    EXPECT_GE(NumericErrorCount(), 1);
    EXPECT_EQ(filter.GetCount(), 3);
}

TEST(SavitzkyGolayTest, KaiserWindowAndBessel) {
    KaiserWindowFilter rectangular(5, 0.0);
    EXPECT_EQ(Values(rectangular), (std::vector<double>(5, 1.0)));
    KaiserWindowFilter window(5, 3.0);
    EXPECT_EQ(window.GetAt(2), 1.0);
    EXPECT_NEAR(window.GetAt(0), 1.0 / BesselI0(3.0), 1e-15);
    EXPECT_EQ(window.GetAt(1), window.GetAt(3));
    KaiserWindowFilter even(4, 2.0);
    EXPECT_EQ(even.GetAt(0), even.GetAt(3));
    EXPECT_EQ(window.Set(0, 1.0), 0);
    EXPECT_EQ(window.Set(3, -1.0), 0);
    EXPECT_EQ(BesselI0(0.0), 1.0);
    EXPECT_NEAR(BesselI0(3.75), 9.118945, 1e-5);  // second approximation
    EXPECT_NEAR(BesselI0(1.0), 1.266066, 1e-6);
}

ConvolutionFilter Coefficients(std::vector<double> values) {
    ConvolutionFilter filter;
    filter.Assign(values.data(), static_cast<int>(values.size()));
    return filter;
}

TEST(ConvolutionFilterTest, EdgesRepeatTheNearestComputedOutput) {
    ConvolutionFilter filter = Coefficients({1, 2, 3, 4, 5});
    std::vector<double> in(10), out(10, -1);
    for (int i = 0; i < 10; ++i) in[i] = i * i;
    filter.ApplyArray(out.data(), 10, in.data(), 0, 99999);
    auto window = [&](int i) {
        double sum = 0;
        for (int k = 0; k < 5; ++k) sum += (k + 1) * in[i - 2 + k];
        return sum;
    };
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(out[i], window(i)) << i;
    EXPECT_EQ(out[0], window(2));
    EXPECT_EQ(out[1], window(2));
    EXPECT_EQ(out[8], window(7));
    EXPECT_EQ(out[9], window(7));

    std::vector<double> single(10, -1);
    filter.ApplyArray(single.data(), 10, in.data(), 0, 0);
    EXPECT_EQ(single[0], window(2));
    EXPECT_EQ(single[1], -1);
}

TEST(ConvolutionFilterTest, InPlaceEqualsOutOfPlaceForLongSignalsAndWideFilters) {
    std::mt19937 rng(5);
    std::normal_distribution<double> noise;
    // A filter wider than the original's fixed cache and signals longer than 1000 samples.
    for (int halfWidth : {2, 25, 700}) {
        SavitzkyGolayFilter filter(halfWidth, 2, 0);
        DoubleVector signal(3000);
        for (int i = 0; i < 3000; ++i) signal.ElementAt(i) = std::sin(i / 50.0) + noise(rng);
        DoubleVector outside(3000), inside = signal;
        filter.Apply(outside, signal, 0, 99999);
        inside.ApplyFilter(filter);
        EXPECT_EQ(Values(inside), Values(outside)) << halfWidth;
    }
}

TEST(ConvolutionFilterTest, OneFilterServesInPlaceWorkAfterItsCoefficientsGrow) {
    SavitzkyGolayFilter filter(2, 2, 0);
    DoubleVector signal(4000);
    for (int i = 0; i < 4000; ++i) signal.ElementAt(i) = (i % 37) * 0.5 + std::cos(i / 9.0);
    DoubleVector first = signal;
    filter.ApplyInPlace(first, 0, 99999);
    filter.Set(900, 3, 0);  // 1801 coefficients: more than the first use's working space
    DoubleVector inside = signal, outside(4000);
    filter.ApplyInPlace(inside, 0, 99999);
    filter.Apply(outside, signal, 0, 99999);
    EXPECT_EQ(Values(inside), Values(outside));
}

TEST(ConvolutionFilterTest, InvertAndNormalize) {
    ConvolutionFilter mean = Coefficients({1 / 3.0, 1 / 3.0, 1 / 3.0});
    mean.Invert();
    ExpectNear(Values(mean), {-1 / 3.0, 2 / 3.0, -1 / 3.0}, 1e-15);
    ConvolutionFilter pair = Coefficients({0.5, 0.5});
    pair.Invert();
    EXPECT_EQ(Values(pair), (std::vector<double>{0, 0}));
    ConvolutionFilter peak = Coefficients({1, 2, 1});
    peak.Normalize(1);
    EXPECT_EQ(Values(peak), (std::vector<double>{0.25, 0.5, 0.25}));
    ConvolutionFilter zero = Coefficients({1, -1});
    zero.Normalize(1);
    EXPECT_EQ(Values(zero), (std::vector<double>{1, -1}));
}

TEST(ConvolutionFilterTest, RowsAndClones) {
    const SavitzkyGolayFilter filter(1, 0, 0);
    std::unique_ptr<SignalFilter> clone(filter.Clone());
    Matrix m(2, 4);
    for (int j = 0; j < 4; ++j) m.ElementAt(1, j) = 3 * j;
    Matrix out(2, 4);
    clone->FilterRows(out, m, 0, 99999);
    clone->FilterRowsInPlace(m, 0, 99999);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(out.At(1, j), m.At(1, j));
    EXPECT_DOUBLE_EQ(m.At(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(m.At(1, 0), 3.0);  // edge repeats output 1
    ExponentialFilter exponential(0.5, 1, 0);
    EXPECT_EQ(&clone->AssignFrom(exponential), clone.get());  // another type: nothing copied
    EXPECT_EQ(Values(*dynamic_cast<ConvolutionFilter*>(clone.get())), Values(filter));
}

TEST(ExponentialFilterTest, RecursionCases) {
    const std::vector<double> x = {2, 4, 6, 8};
    struct Case {
        double alpha, gain, direct;
        int first, last;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {1.0, 2.0, 1.0, 0, 99, {6, 12, 18, 24}},      // alpha 1: (gain + direct) x
        {0.0, 1.0, 0.0, 1, 99, {-1, 4, 4, 4}},        // alpha 0 holds gain * x(first)
        {0.1, -1.0, 1.0, 0, 99, {0, 1.8, 3.42, 4.878}},
        {0.5, 1.0, 0.0, 2, 1, {-1, -1, 6, -1}},        // first beyond last: only out(first)
    };
    for (const Case& c : cases) {
        ExponentialFilter filter(c.alpha, c.gain, c.direct);
        std::vector<double> out(4, -1);
        filter.ApplyArray(out.data(), 4, x.data(), c.first, c.last);
        ExpectNear(out, c.expected, 1e-12);
    }
    ExponentialFilter remover(0.1, -1.0, 1.0);
    DoubleVector constant(6);
    constant += 5.0;
    remover.ApplyInPlace(constant, 0, 99999);
    EXPECT_EQ(Values(constant), (std::vector<double>(6, 0.0)));
}

}  // namespace
