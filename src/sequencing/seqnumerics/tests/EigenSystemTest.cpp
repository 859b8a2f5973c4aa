#include "sequencing/seqnumerics/EigenSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sequencing/seqnumerics/tests/NumericsTestHelpers.h"

namespace {

using namespace numerics_test;

std::vector<double> Values(const DoubleVector* v) {
    std::vector<double> out;
    for (int i = 0; v && i < v->GetCount(); ++i) out.push_back(v->GetAt(i));
    return out;
}

TEST(EigenSystemTest, DiagonalInputReturnsAtOnceInItsOrder) {
    std::vector<double> a = {3, 0, 0, 0, -1, 0, 0, 0, 7}, d(3), v(9);
    int rotations = -1;
    JacobiEigen(a.data(), 3, 0, d.data(), v.data(), rotations);
    EXPECT_EQ(rotations, 0);
    EXPECT_EQ(d, (std::vector<double>{3, -1, 7}));
    EXPECT_EQ(v, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(EigenSystemTest, ComputeDoesNotSortButJacobiEigenCan) {
    // ((1, 2), (2, 1)): one rotation leaves -1 on the first diagonal place and 3 on the second.
    EigenSystem system;
    system.Compute(MakeMatrix(2, 2, {1, 2, 2, 1}));
    const std::vector<double> unsorted = Values(system.GetEigenvalues());
    ASSERT_EQ(unsorted.size(), 2u);
    EXPECT_NEAR(unsorted[0], -1.0, 1e-12);
    EXPECT_NEAR(unsorted[1], 3.0, 1e-12);
    std::vector<double> a = {1, 2, 2, 1}, d(2), v(4);
    int rotations = 0;
    JacobiEigen(a.data(), 2, 1, d.data(), v.data(), rotations);
    EXPECT_EQ(rotations, 1);
    EXPECT_NEAR(d[0], 3.0, 1e-12);
    EXPECT_NEAR(d[1], -1.0, 1e-12);
    // The sorted column 0 is the eigenvector of 3: (1, 1) / sqrt(2) up to sign.
    EXPECT_NEAR(std::fabs(v[0]), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(v[0], v[2], 1e-12);
}

TEST(EigenSystemTest, ShapesAndClamping) {
    EigenSystem one;
    one.Compute(MakeMatrix(1, 1, {5}));
    EXPECT_EQ(Values(one.GetEigenvalues()), (std::vector<double>{5}));
    EXPECT_EQ(Values(one.GetEigenvector(0)), (std::vector<double>{1}));

    EigenSystem tall;
    tall.Compute(MakeMatrix(3, 2, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tall.GetEigenvalues(), nullptr);
    EXPECT_EQ(tall.GetRowCount(), 0);

    EigenSystem system;
    system.Compute(MakeMatrix(2, 2, {2, 1, 1, 2}));
    EXPECT_EQ(system.GetEigenvector(-1), system.GetEigenvector(0));
    EXPECT_EQ(system.GetEigenvector(2), system.GetEigenvector(1));
    const EigenSystem copy = system;
    EXPECT_EQ(Values(copy.GetEigenvalues()), Values(system.GetEigenvalues()));
    EXPECT_EQ(Values(copy.GetEigenvector(1)), Values(system.GetEigenvector(1)));
}

}  // namespace
