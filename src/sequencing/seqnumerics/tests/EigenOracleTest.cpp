// The library's decompositions against Eigen on random and ill-conditioned matrices. Eigen is
// only the oracle here; the library does not use it.
#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "sequencing/seqnumerics/EigenSystem.h"
#include "sequencing/seqnumerics/LinearAlgebra.h"
#include "sequencing/seqnumerics/Matrix.h"

namespace {

using Dense = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

Matrix ToMatrix(const Dense& d) {
    Matrix m;
    m.SetData(d.data(), static_cast<int>(d.rows()), static_cast<int>(d.cols()));
    return m;
}

Dense ToDense(const Matrix& m) {
    Dense d(m.GetRowCount(), m.GetColumnCount());
    for (int i = 0; i < m.GetRowCount(); ++i)
        for (int j = 0; j < m.GetColumnCount(); ++j) d(i, j) = m.At(i, j);
    return d;
}

Dense Random(std::mt19937& rng, int r, int c) {
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    Dense d(r, c);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) d(i, j) = value(rng);
    return d;
}

Dense Hilbert(int n) {
    Dense d(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) d(i, j) = 1.0 / (i + j + 1);
    return d;
}

// A matrix with the given singular values between random orthogonal factors.
Dense WithSingularValues(std::mt19937& rng, const std::vector<double>& values) {
    const int n = static_cast<int>(values.size());
    Eigen::HouseholderQR<Eigen::MatrixXd> u(Random(rng, n, n)), v(Random(rng, n, n));
    Eigen::MatrixXd q1 = u.householderQ(), q2 = v.householderQ();
    Eigen::VectorXd s = Eigen::Map<const Eigen::VectorXd>(values.data(), n);
    return q1 * s.asDiagonal() * q2.transpose();
}

struct Named {
    std::string name;
    Dense matrix;
};

std::vector<Named> SquareCases() {
    std::mt19937 rng(20261218);
    std::vector<Named> cases;
    for (int n : {1, 2, 3, 5, 8, 12}) cases.push_back({"random " + std::to_string(n), Random(rng, n, n)});
    for (int n : {4, 6, 8}) cases.push_back({"hilbert " + std::to_string(n), Hilbert(n)});
    cases.push_back({"condition 1e8", WithSingularValues(rng, {1e4, 1, 1e-2, 1e-4})});
    cases.push_back({"scaled rows", (Eigen::Vector3d(1e-6, 1, 1e6).asDiagonal() * Random(rng, 3, 3)).eval()});
    return cases;
}

double Condition(const Dense& d) {
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(d);
    const auto s = svd.singularValues();
    return s(0) / s(s.size() - 1);
}

TEST(EigenOracleTest, LuSolveHasSmallResiduals) {
    std::mt19937 rng(7);
    for (const Named& c : SquareCases()) {
        const int n = static_cast<int>(c.matrix.rows());
        const Eigen::VectorXd b = Random(rng, n, 1);
        std::vector<double> a(c.matrix.data(), c.matrix.data() + n * n), x(n);
        SolveLinearSystem(a.data(), b.data(), n, x.data(), 0);
        const Eigen::VectorXd solution = Eigen::Map<Eigen::VectorXd>(x.data(), n);
        const double residual = (c.matrix * solution - b).norm();
        // Backward stable: the residual is round-off relative to |A| |x|.
        const double scale = c.matrix.norm() * solution.norm() + b.norm();
        EXPECT_LT(residual, 1e-12 * scale) << c.name;
        const Eigen::VectorXd expected = c.matrix.fullPivLu().solve(b);
        EXPECT_LT((solution - expected).norm(), 1e-13 * Condition(c.matrix) * expected.norm() + 1e-300) << c.name;
    }
}

TEST(EigenOracleTest, InverseAndDeterminantAgree) {
    for (const Named& c : SquareCases()) {
        const Matrix m = ToMatrix(c.matrix);
        const Dense inverse = ToDense(m.Inverse());
        const Dense expected = c.matrix.inverse();
        EXPECT_LT((inverse - expected).norm(), 1e-13 * Condition(c.matrix) * expected.norm()) << c.name;
        const double determinant = c.matrix.determinant();
        EXPECT_NEAR(m.Determinant(), determinant, 1e-12 * std::max(1.0, Condition(c.matrix)) * std::fabs(determinant))
            << c.name;
    }
}

TEST(EigenOracleTest, SingularValuesAgreeAsSets) {
    std::mt19937 rng(11);
    std::vector<Named> cases = SquareCases();
    cases.push_back({"tall 7 x 3", Random(rng, 7, 3)});
    cases.push_back({"tall 20 x 6", Random(rng, 20, 6)});
    cases.push_back({"rank one", (Random(rng, 4, 1) * Random(rng, 1, 4)).eval()});
    for (const Named& c : cases) {
        const int m = static_cast<int>(c.matrix.rows()), n = static_cast<int>(c.matrix.cols());
        std::vector<double> a(c.matrix.data(), c.matrix.data() + m * n), w(n), v(static_cast<std::size_t>(n) * n);
        SingularValueDecompose(a.data(), m, n, w.data(), v.data());
        // U W V^T reproduces the matrix.
        const Dense u = Eigen::Map<Dense>(a.data(), m, n);
        const Dense vm = Eigen::Map<Dense>(v.data(), n, n);
        const Eigen::VectorXd wv = Eigen::Map<Eigen::VectorXd>(w.data(), n);
        EXPECT_LT((u * wv.asDiagonal() * vm.transpose() - c.matrix).norm(), 1e-12 * c.matrix.norm()) << c.name;
        std::sort(w.begin(), w.end());
        Eigen::JacobiSVD<Eigen::MatrixXd> svd(c.matrix);
        std::vector<double> expected(svd.singularValues().data(), svd.singularValues().data() + n);
        std::sort(expected.begin(), expected.end());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(w[k], expected[k], 1e-12 * expected.back()) << c.name << " " << k;
    }
}

TEST(EigenOracleTest, SymmetricEigenvaluesAgreeAsSets) {
    std::mt19937 rng(13);
    std::vector<Named> cases;
    for (int n : {1, 2, 3, 6, 10}) {
        const Dense r = Random(rng, n, n);
        cases.push_back({"random symmetric " + std::to_string(n), (r + r.transpose()).eval()});
    }
    cases.push_back({"hilbert 6", Hilbert(6)});
    {
        Eigen::HouseholderQR<Eigen::MatrixXd> qr(Random(rng, 3, 3));
        const Eigen::MatrixXd q = qr.householderQ();
        cases.push_back({"repeated eigenvalue", q * Eigen::Vector3d(2, 2, 5).asDiagonal() * q.transpose()});
    }
    for (const Named& c : cases) {
        const int n = static_cast<int>(c.matrix.rows());
        EigenSystem system;
        system.Compute(ToMatrix(c.matrix));
        const DoubleVector* values = system.GetEigenvalues();
        ASSERT_NE(values, nullptr);
        ASSERT_EQ(values->GetCount(), n);
        // Every column is an eigenvector of its eigenvalue.
        for (int k = 0; k < n; ++k) {
            Eigen::VectorXd vector(n);
            for (int i = 0; i < n; ++i) vector(i) = system.At(i, k);
            EXPECT_LT((c.matrix * vector - values->GetAt(k) * vector).norm(), 1e-10 * std::max(1.0, c.matrix.norm()))
                << c.name << " " << k;
        }
        std::vector<double> got(values->GetData(), values->GetData() + n);
        std::sort(got.begin(), got.end());
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(c.matrix);
        std::vector<double> expected(solver.eigenvalues().data(), solver.eigenvalues().data() + n);
        std::sort(expected.begin(), expected.end());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(got[k], expected[k], 1e-11 * std::max(1.0, c.matrix.norm())) << c.name;
    }
}

TEST(EigenOracleTest, SolveQrIsTheLeastSquaresSolutionOfOverDeterminedSystems) {
    std::mt19937 rng(17);
    struct Case {
        std::string name;
        Dense a;
        Dense b;
    };
    std::vector<Case> cases;
    for (auto [m, n, p] : {std::tuple{5, 2, 1}, {12, 4, 3}, {40, 7, 2}, {3, 3, 2}})
        cases.push_back({"random " + std::to_string(m) + " x " + std::to_string(n), Random(rng, m, n), Random(rng, m, p)});
    // A polynomial design matrix of degree 5 over abscissae 100 .. 140: badly conditioned.
    Dense design(30, 6);
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 6; ++j) design(i, j) = std::pow(100.0 + i * 40.0 / 29.0, 5 - j);
    cases.push_back({"polynomial design", design, Random(rng, 30, 1)});
    for (const Case& c : cases) {
        Matrix x;
        Matrix::SolveQR(ToMatrix(c.a), ToMatrix(c.b), x);
        ASSERT_TRUE(x.HasShape(static_cast<int>(c.a.cols()), static_cast<int>(c.b.cols()))) << c.name;
        const Dense expected = c.a.colPivHouseholderQr().solve(c.b);
        const Dense got = ToDense(x);
        EXPECT_LT((got - expected).norm(), 1e-12 * Condition(c.a) * expected.norm()) << c.name;
        // Least squares: the residual is orthogonal to A's columns.
        const Dense normal = c.a.transpose() * (c.a * got - c.b);
        EXPECT_LT(normal.norm(), 1e-10 * c.a.norm() * c.a.norm() * std::max(1.0, got.norm())) << c.name;
    }
}

TEST(EigenOracleTest, SolveQrWithQTransposeAndRGivesThePseudoInverse) {
    std::mt19937 rng(19);
    const Dense a = Random(rng, 6, 3);
    Matrix design = ToMatrix(a), q, r, pseudo;
    // R X = Q^T gives R^-1 Q^T, the least-squares pseudo-inverse of A.
    Eigen::HouseholderQR<Eigen::MatrixXd> qr(a);
    Dense thinQ = qr.householderQ() * Eigen::MatrixXd::Identity(6, 3);
    Dense rFactor = qr.matrixQR().topLeftCorner(3, 3).triangularView<Eigen::Upper>();
    Matrix::SolveQR(ToMatrix(rFactor), ToMatrix(thinQ.transpose()), pseudo);
    const Dense expected = a.completeOrthogonalDecomposition().pseudoInverse();
    EXPECT_LT((ToDense(pseudo) - expected).norm(), 1e-12 * expected.norm());
}

}  // namespace
