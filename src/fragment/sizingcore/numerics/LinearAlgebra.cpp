#include "fragment/sizingcore/numerics/LinearAlgebra.h"

#include <Eigen/Dense>

namespace {

template <class T>
using RowMajor = Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

template <class T>
Eigen::Map<const RowMajor<T>> AsEigen(const NumMatrix<T>& a)
{
    return {a.data(), static_cast<Eigen::Index>(a.rows()), static_cast<Eigen::Index>(a.cols())};
}

template <class T, class Source>
NumMatrix<T> FromEigen(const Source& source)
{
    NumMatrix<T> result(static_cast<std::size_t>(source.rows()),
                        static_cast<std::size_t>(source.cols()));
    for (Eigen::Index r = 0; r < source.rows(); ++r)
        for (Eigen::Index c = 0; c < source.cols(); ++c)
            result.At(static_cast<std::size_t>(r), static_cast<std::size_t>(c)) = source(r, c);
    return result;
}

template <class T, class Source>
NumVector<T> VectorFromEigen(const Source& source)
{
    NumVector<T> result(static_cast<std::size_t>(source.size()));
    for (Eigen::Index i = 0; i < source.size(); ++i)
        result[static_cast<std::size_t>(i)] = source(i);
    return result;
}

template <class T>
SingularValues<T> Decompose(const NumMatrix<T>& a)
{
    SingularValues<T> result;
    if (a.rows() == 0 || a.cols() == 0) {
        result.left.Resize(a.rows(), 0);
        result.right.Resize(a.cols(), 0);
        return result;
    }
    const Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic> dense = AsEigen(a);
    Eigen::JacobiSVD<Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic>> svd(
        dense, Eigen::ComputeThinU | Eigen::ComputeThinV);
    result.values = VectorFromEigen<T>(svd.singularValues());
    result.left = FromEigen<T>(svd.matrixU());
    result.right = FromEigen<T>(svd.matrixV());
    return result;
}

template <class T>
NumVector<T> LeastSquares(const NumMatrix<T>& a, const NumVector<T>& b)
{
    if (b.size() != a.rows())
        throw NumericError("Least squares: the right-hand side has " + std::to_string(b.size()) +
                           " elements for " + std::to_string(a.rows()) + " rows");
    if (a.cols() == 0)
        return {};
    const Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic> dense = AsEigen(a);
    Eigen::ColPivHouseholderQR<Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic>> qr(dense);
    qr.setThreshold(T(0));
    const Eigen::Map<const Eigen::Matrix<T, Eigen::Dynamic, 1>> rhs(
        b.data(), static_cast<Eigen::Index>(b.size()));
    const Eigen::Matrix<T, Eigen::Dynamic, 1> x = qr.solve(rhs);
    return VectorFromEigen<T>(x);
}

} // namespace

SingularValues<double> SingularValueDecomposition(const DoubleMatrix& a)
{
    return Decompose(a);
}

SingularValues<float> SingularValueDecomposition(const FloatMatrix& a)
{
    return Decompose(a);
}

DoubleVector SolveLeastSquares(const DoubleMatrix& a, const DoubleVector& b)
{
    return LeastSquares(a, b);
}

FloatVector SolveLeastSquares(const FloatMatrix& a, const FloatVector& b)
{
    return LeastSquares(a, b);
}

DoubleVector SymmetricEigenvalues(const DoubleMatrix& a, bool& failed)
{
    if (a.rows() != a.cols())
        throw NumericError("Eigenvalues of a matrix that is not square");
    failed = false;
    if (a.rows() == 0)
        return {};
    const Eigen::MatrixXd dense = AsEigen(a);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(dense, Eigen::EigenvaluesOnly);
    if (solver.info() != Eigen::Success) {
        failed = true;
        return DoubleVector(a.rows());
    }
    return VectorFromEigen<double>(solver.eigenvalues());
}
