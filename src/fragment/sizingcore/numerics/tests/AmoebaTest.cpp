#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/Amoeba.h"
#include "fragment/sizingcore/numerics/PhiAmoeba.h"

namespace {

struct StopHere {};

// An Amoeba over a function of the test's choosing that records every point it is asked for and
// can stop the run (by an exception, which the minimiser passes through) after a given call.
class RecordingAmoeba : public Amoeba {
public:
    RecordingAmoeba(std::uint32_t n, std::function<double(const DoubleVector&)> f,
                    std::size_t stopAfter = SIZE_MAX)
        : Amoeba(n), f_(std::move(f)), stopAfter_(stopAfter)
    {
        simplex_.Resize(n + 1, n);
        values_.Resize(n + 1);
    }

    void Fill(const std::vector<std::vector<double>>& vertices)
    {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            for (std::size_t j = 0; j < vertices[i].size(); ++j)
                simplex_.At(i, j) = vertices[i][j];
            values_[i] = f_(DoubleVector(simplex_.Row(i)));
        }
    }

    std::vector<DoubleVector> calls;

protected:
    double Objective(const DoubleVector& point) override
    {
        if (calls.size() == stopAfter_)
            throw StopHere{};
        calls.push_back(point);
        return f_(point);
    }

private:
    std::function<double(const DoubleVector&)> f_;
    std::size_t stopAfter_;
};

// A one-parameter objective given by a table of points; 2 at x = 1 and 1 at x = 0 start every
// case, so that vertex 0 is the best and vertex 1 the worst.
std::function<double(const DoubleVector&)> Table(std::map<double, double> values)
{
    values.emplace(0.0, 1.0);
    values.emplace(1.0, 2.0);
    return [values](const DoubleVector& p) {
        const auto found = values.find(p[0]);
        return found == values.end() ? 100.0 : found->second;
    };
}

TEST(AmoebaTest, AConvergedStartSimplexReturnsAtOnceWithTheBestVertexInRowZero)
{
    RecordingAmoeba amoeba(2, [](const DoubleVector& p) { return p[0] + p[1]; });
    amoeba.Fill({{0.3, 0.3}, {0.3, 0.2}, {0.3, 0.3}});
    ASSERT_TRUE(amoeba.Minimize(0.2));
    EXPECT_TRUE(amoeba.calls.empty());
    EXPECT_EQ(amoeba.Simplex()(0, 1), 0.2);
    EXPECT_EQ(amoeba.Values()[0], 0.5);
    EXPECT_EQ(amoeba.Simplex()(1, 1), 0.3);
}

TEST(AmoebaTest, OfEqualLowestValuesTheLastVertexBecomesTheBest)
{
    RecordingAmoeba amoeba(1, [](const DoubleVector&) { return 7.0; });
    amoeba.Fill({{1.0}, {1.5}});
    ASSERT_TRUE(amoeba.Minimize(0.5));
    EXPECT_EQ(amoeba.Simplex()(0, 0), 1.5);
    EXPECT_EQ(amoeba.Simplex()(1, 0), 1.0);
}

TEST(AmoebaTest, ShapeMismatchAndZeroDimensionReturnFalse)
{
    RecordingAmoeba zero(0, [](const DoubleVector&) { return 0.0; });
    EXPECT_FALSE(zero.Minimize(1.0));
    RecordingAmoeba wrongValues(2, [](const DoubleVector&) { return 0.0; });
    wrongValues.Values().Resize(2);
    EXPECT_FALSE(wrongValues.Minimize(1.0));
    RecordingAmoeba wrongSimplex(2, [](const DoubleVector&) { return 0.0; });
    wrongSimplex.Simplex().Resize(3, 3);
    EXPECT_FALSE(wrongSimplex.Minimize(1.0));
}

// One iteration from vertices 0 (value 1) and 1 (value 2): the trial points asked for, and the
// simplex when the next trial is asked for.
struct IterationCase {
    const char* name;
    std::map<double, double> values;
    std::vector<double> expectedCalls;
    std::vector<double> expectedVertices;
};

TEST(AmoebaTest, OneIterationFollowsTheReplacementRules)
{
    const IterationCase cases[] = {
        // Reflection to -1 beats the best; the expansion to -2 is worse than the reflected
        // point but still below the best value ranked at the start, so it replaces it.
        {"expansion below the best replaces", {{-1.0, -5.0}, {-2.0, -3.0}}, {-1, -2}, {0, -2}},
        {"expansion above the best keeps the reflection", {{-1.0, -5.0}, {-2.0, 2.0}}, {-1, -2},
         {0, -1}},
        // A reflection equal to the best value is no expansion; the contraction is taken from
        // the reflected point, which replaced the worst vertex.
        {"reflection equal to the best contracts", {{-1.0, 1.0}, {-0.5, 0.0}}, {-1, -0.5},
         {0, -0.5}},
        // Reflection and contraction fail: shrink. The worst vertex is put back, evaluated, and
        // moved to the midpoint with the best one.
        {"shrink restores the worst vertex", {{-1.0, 3.0}, {0.5, 5.0}}, {-1, 0.5, 1, 0.5},
         {0, 0.5}},
    };
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAmoeba amoeba(1, Table(c.values), c.expectedCalls.size());
        amoeba.Fill({{0.0}, {1.0}});
        EXPECT_THROW(amoeba.Minimize(1e-12), StopHere);
        ASSERT_EQ(amoeba.calls.size(), c.expectedCalls.size());
        for (std::size_t i = 0; i < c.expectedCalls.size(); ++i)
            EXPECT_EQ(amoeba.calls[i][0], c.expectedCalls[i]) << "call " << i;
        EXPECT_EQ(amoeba.Simplex()(0, 0), c.expectedVertices[0]);
        EXPECT_EQ(amoeba.Simplex()(1, 0), c.expectedVertices[1]);
    }
}

TEST(AmoebaTest, AShrinkCountsNPlusTwoEvaluations)
{
    RecordingAmoeba amoeba(1, Table({{-1.0, 3.0}, {0.5, 5.0}}), 4);
    amoeba.Fill({{0.0}, {1.0}});
    EXPECT_THROW(amoeba.Minimize(1e-12), StopHere);
    // 3 for the shrinking iteration, 2 already counted for the next one when its reflection is
    // asked for.
    EXPECT_EQ(amoeba.EvaluationCount(), 5);
}

TEST(AmoebaTest, ARunThatCannotConvergeStopsAtTheEvaluationLimitAndKeepsTheStartPoint)
{
    // Falls without end: the simplex runs off to infinity and never converges.
    RecordingAmoeba amoeba(1, [](const DoubleVector& p) { return p[0]; });
    amoeba.StartPoint()[0] = 1.0;
    EXPECT_FALSE(amoeba.Solve(1e-300));
    // Tested after each iteration: the last one may start at 4999 and add up to n + 2.
    EXPECT_GE(amoeba.EvaluationCount(), 5000);
    EXPECT_LE(amoeba.EvaluationCount(), 5000 + 2);
    EXPECT_EQ(amoeba.StartPoint()[0], 1.0);
}

TEST(AmoebaTest, SolveFindsTheMinimumOfAValleyFromItsStartSimplex)
{
    RecordingAmoeba amoeba(2, [](const DoubleVector& p) {
        return 100.0 * std::pow(p[1] - p[0] * p[0], 2) + std::pow(1.0 - p[0], 2);
    });
    amoeba.StartPoint() = DoubleVector{-1.2, 1.0};
    ASSERT_TRUE(amoeba.Solve(1e-12));
    EXPECT_NEAR(amoeba.StartPoint()[0], 1.0, 1e-4);
    EXPECT_NEAR(amoeba.StartPoint()[1], 1.0, 1e-4);
    // The start simplex: vertex s scales coordinate s - 1 by 1.05.
    ASSERT_GE(amoeba.calls.size(), 3u);
    EXPECT_EQ(amoeba.calls[0], (DoubleVector{-1.2, 1.0}));
    EXPECT_EQ(amoeba.calls[1], (DoubleVector{-1.2 * 1.05, 1.0}));
    EXPECT_EQ(amoeba.calls[2], (DoubleVector{-1.2, 1.0 * 1.05}));
}

TEST(AmoebaTest, SolveRefusesAStartPointOfAnotherLength)
{
    RecordingAmoeba amoeba(3, [](const DoubleVector&) { return 0.0; });
    amoeba.StartPoint() = DoubleVector{1.0, 2.0};
    EXPECT_THROW(amoeba.Solve(0.01), NumericError);
}

// The filter model's log power spectrum at nu for parameters phi, scaled to total power spsd.
DoubleVector ModelLogSpectrum(const DoubleVector& nu, const DoubleVector& phi, double spsd,
                              double p1)
{
    const double pi = 3.141592653589793;
    DoubleVector model(nu.size());
    double total = 0.0;
    for (std::size_t i = 0; i < nu.size(); ++i) {
        const double a = phi[0] * nu[i];
        const double sinc = a == 0.0 ? 1.0 : std::sin(pi * a) / (pi * a);
        model[i] = sinc * sinc * std::exp(-2.0 * std::pow(phi[1] * nu[i], 2)) +
                   phi[2] * phi[2] / p1;
        total += model[i];
    }
    for (double& value : model)
        value = std::log(value * spsd / total);
    return model;
}

TEST(PhiAmoebaTest, RecoversTheFilterParametersOfAModelSpectrum)
{
    DoubleVector nu(64);
    for (std::size_t i = 0; i < nu.size(); ++i)
        nu[i] = double(i) / 128.0;
    struct Case {
        DoubleVector truth, start;
        double noise;
    };
    const Case cases[] = {
        {{3.0, 1.5, 0.05}, {2.5, 1.2, 0.04}, 0.0},
        {{6.0, 2.5, 0.02}, {5.0, 3.0, 0.03}, 0.0},
        {{4.0, 2.0, 0.03}, {3.5, 2.2, 0.04}, 0.01},
    };
    std::mt19937 engine(29);
    for (const Case& c : cases) {
        DoubleVector lnP = ModelLogSpectrum(nu, c.truth, 1000.0, 1.0);
        std::normal_distribution<double> noise(0.0, c.noise > 0 ? c.noise : 1.0);
        if (c.noise > 0)
            for (double& value : lnP)
                value += noise(engine);
        PhiAmoeba amoeba(3, nu, lnP, 1000.0, 1.0);
        amoeba.StartPoint() = c.start;
        ASSERT_TRUE(amoeba.Solve(1e-10));
        const double tolerance = c.noise > 0 ? 0.05 : 1e-3;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(std::fabs(amoeba.StartPoint()[k]), c.truth[k], tolerance * c.truth[k])
                << "phi" << k;
    }
}

TEST(PhiAmoebaTest, ObjectiveAtZeroSpreadsThePowerEvenlyAndChecksItsInputs)
{
    const DoubleVector nu{0.0, 0.1, 0.2, 0.3};
    const double spsd = 8.0;
    const DoubleVector flat(4, std::log(spsd / 4.0));
    PhiAmoeba amoeba(3, nu, flat, spsd, 1.0);
    EXPECT_NEAR(amoeba.Misfit(DoubleVector{0.0, 0.0, 0.0}), 0.0, 1e-24);
    EXPECT_THROW(amoeba.Misfit(DoubleVector{1.0, 1.0}), NumericError);
    PhiAmoeba shortLnP(3, nu, DoubleVector{1.0, 1.0}, spsd, 1.0);
    EXPECT_THROW(shortLnP.Misfit(DoubleVector{1.0, 1.0, 1.0}), NumericError);
}

} // namespace
