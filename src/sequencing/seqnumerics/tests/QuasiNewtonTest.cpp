#include "sequencing/seqnumerics/QuasiNewton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// (x1 - a)^2 + 10 (x2 - b)^2 with the centre (a, b) as context.
double Bowl(const double* x, void* context) {
    const double* centre = static_cast<const double*>(context);
    return (x[1] - centre[0]) * (x[1] - centre[0]) + 10 * (x[2] - centre[1]) * (x[2] - centre[1]);
}

void BowlGradient(int, double* x, double*, void* context, double* g) {
    const double* centre = static_cast<const double*>(context);
    g[1] = 2 * (x[1] - centre[0]);
    g[2] = 20 * (x[2] - centre[1]);
}

double Rosenbrock(const double* x, void*) {
    return 100 * (x[2] - x[1] * x[1]) * (x[2] - x[1] * x[1]) + (1 - x[1]) * (1 - x[1]);
}

TEST(QuasiNewtonTest, MinimisesABowlWithDifferencedAndGivenGradients) {
    double centre[] = {3, -1};
    for (bool given : {false, true}) {
        double x[] = {0, 0}, minimum = -1;
        int iterations = 0, cancel = 0;
        if (given)
            MinimizeQuasiNewtonEx(x, 2, &iterations, &minimum, Bowl, BowlGradient, centre, 1e-8, 1e-10, 100, 0, &cancel, nullptr);
        else
            MinimizeQuasiNewton(x, 2, &iterations, &minimum, Bowl, centre, 1e-8, 1e-10, 100, 0, &cancel, nullptr);
        EXPECT_NEAR(x[0], 3, 1e-4) << given;
        EXPECT_NEAR(x[1], -1, 1e-4) << given;
        EXPECT_LT(minimum, 1e-7) << given;
        EXPECT_GT(iterations, 0);
        EXPECT_LT(iterations, 100);
    }
}

TEST(QuasiNewtonTest, MinimisesRosenbrock) {
    double x[] = {-1.2, 1}, minimum = 0;
    int iterations = 0, cancel = 0;
    MinimizeQuasiNewton(x, 2, &iterations, &minimum, Rosenbrock, nullptr, 1e-10, 1e-10, 200, 0, &cancel, nullptr);
    EXPECT_LT(minimum, 1e-6);
    EXPECT_NEAR(x[0], 1, 2e-3);
    EXPECT_NEAR(x[1], 1, 4e-3);
}

TEST(QuasiNewtonTest, NothingForNoParameters) {
    double x[] = {5}, minimum = -7;
    int iterations = -3, cancel = 0;
    MinimizeQuasiNewton(x, 0, &iterations, &minimum, Rosenbrock, nullptr, 1e-8, 1e-8, 10, 0, &cancel, nullptr);
    EXPECT_EQ(x[0], 5);
    EXPECT_EQ(minimum, -7);
    EXPECT_EQ(iterations, -3);
}

TEST(QuasiNewtonTest, ZeroGradientStopsInTheFirstIteration) {
    double centre[] = {0, 0}, x[] = {0, 0}, minimum = -1;
    std::vector<double> history(kHistoryRows * kHistoryColumns, -5);
    int iterations = 0, cancel = 0;
    MinimizeQuasiNewtonEx(x, 2, &iterations, &minimum, Bowl, BowlGradient, centre, 1e-6, 1e-6, 50, 0, &cancel, history.data());
    EXPECT_EQ(iterations, 1);
    EXPECT_EQ(history[8], kStateConvergedDecrease);  // row 1, column 9
    EXPECT_EQ(history[0], 0.0);                      // row 1, column 1: the value
    EXPECT_EQ(minimum, 0.0);
}

double SteepWithOffset(const double* x, void*) { return 100 + 2 * x[1] * x[1]; }

void SteepWithOffsetGradient(int, double* x, double*, void*, double* g) { g[1] = 4 * x[1]; }

TEST(QuasiNewtonTest, CancelBeforeTheCallTakesOnlyTheFinalTrialStep) {
    // The first step along -g has length max(0.001, min(1, 2 |f / slope|)).
    double centre[] = {1, 0}, x[] = {0, 0}, minimum = -1;
    int iterations = -1, cancel = 1;
    MinimizeQuasiNewtonEx(x, 2, &iterations, &minimum, Bowl, BowlGradient, centre, 1e-8, 1e-8, 50, 0, &cancel, nullptr);
    EXPECT_EQ(iterations, -1);
    EXPECT_EQ(x[0], 1.0);  // 0.5 along (2, 0): lower, kept
    EXPECT_EQ(minimum, 0.0);
    double y[] = {1};
    MinimizeQuasiNewtonEx(y, 1, &iterations, &minimum, SteepWithOffset, SteepWithOffsetGradient, nullptr, 1e-8, 1e-8, 50,
                          0, &cancel, nullptr);
    EXPECT_EQ(iterations, -1);
    EXPECT_EQ(y[0], 1.0);  // the full step to -3 rises: the start is kept
    EXPECT_EQ(minimum, 102.0);
}

TEST(QuasiNewtonTest, HistoryOnlyForAtMost200Iterations) {
    double centre[] = {3, -1};
    for (int limit : {200, 201}) {
        double x[] = {0, 0}, minimum = 0;
        std::vector<double> history(kHistoryRows * kHistoryColumns, -5);
        int iterations = 0, cancel = 0;
        MinimizeQuasiNewton(x, 2, &iterations, &minimum, Bowl, centre, 1e-8, 1e-10, limit, 0, &cancel, history.data());
        if (limit == 200) {
            EXPECT_EQ(history[1], 1.0);  // row 1: step length 1
            EXPECT_NEAR(history[9], 0.0, 1e-7);  // row 1: x(1), after the first differences
            EXPECT_NE(history[kHistoryColumns], -5);  // row 2 written
        } else {
            EXPECT_EQ(history[0], -5);
        }
    }
}

TEST(QuasiNewtonTest, TooManyIterationsIsReportedAndTheBestPointKept) {
    double x[] = {-1.2, 1}, minimum = 0;
    int iterations = 0, cancel = 0;
    testing::internal::CaptureStderr();
    MinimizeQuasiNewton(x, 2, &iterations, &minimum, Rosenbrock, nullptr, 1e-12, 1e-12, 3, 0, &cancel, nullptr);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("too many iterations in dfpmin"), std::string::npos);
    EXPECT_EQ(iterations, 3);
    EXPECT_LT(minimum, Rosenbrock(std::vector<double>{0, -1.2, 1}.data(), nullptr));
}

TEST(QuasiNewtonTest, ParallelMinimisationsShareNothing) {
    std::vector<std::thread> threads;
    std::vector<std::vector<double>> results(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &results] {
            double centre[] = {static_cast<double>(t), -static_cast<double>(t)}, x[] = {0, 0}, minimum = 0;
            int iterations = 0, cancel = 0;
            for (int repeat = 0; repeat < 20; ++repeat) {
                x[0] = x[1] = 0;
                MinimizeQuasiNewton(x, 2, &iterations, &minimum, Bowl, centre, 1e-8, 1e-10, 100, 0, &cancel, nullptr);
                MinimizeQuasiNewtonTls(x, 2, &iterations, &minimum, Bowl, centre, 1e-10, 1e-10, 0, &cancel, nullptr);
            }
            results[t] = {x[0], x[1]};
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) {
        EXPECT_NEAR(results[t][0], t, 1e-3) << t;
        EXPECT_NEAR(results[t][1], -t, 1e-3) << t;
    }
}

TEST(QuasiNewtonTest, RelativeEngineMinimises) {
    double centre[] = {3, -1};
    for (int mode : {0, 1}) {
        double x[] = {0, 0}, minimum = -1;
        int iterations = 0, cancel = 0;
        MinimizeQuasiNewtonTls(x, 2, &iterations, &minimum, Bowl, centre, 1e-9, 1e-9, mode, &cancel, nullptr);
        EXPECT_NEAR(x[0], 3, 1e-3) << mode;
        EXPECT_NEAR(x[1], -1, 1e-3) << mode;
        EXPECT_LE(iterations, 50);
        EXPECT_NEAR(minimum, Bowl(std::vector<double>{0, x[0], x[1]}.data(), centre), 1e-15);
    }
    double x[] = {-1.2, 1}, minimum = 0;
    int iterations = 0, cancel = 0;
    MinimizeQuasiNewtonTls(x, 2, &iterations, &minimum, Rosenbrock, nullptr, 1e-10, 1e-10, 0, &cancel, nullptr);
    EXPECT_LT(minimum, 1.0);  // at most 50 iterations: well below the start value 24.2
}

TEST(QuasiNewtonTest, CubicStepEstimate) {
    // f = (s - 1)^2 from s = 0: f0 1, f1 at s = 3 is 4, slopes -2 and 4; the minimiser is s = 1.
    EXPECT_NEAR(CubicStepEstimate(1, 4, -2, 4, 3), 1.0, 1e-12);
    EXPECT_EQ(CubicStepEstimate(1, 4, -2, 4, 1e-8), 1e-8);
}

}  // namespace
