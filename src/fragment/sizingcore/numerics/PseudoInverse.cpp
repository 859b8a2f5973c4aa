#include "fragment/sizingcore/numerics/PseudoInverse.h"

#include <algorithm>

#include "fragment/sizingcore/numerics/LinearAlgebra.h"

namespace {

template <class T>
NumMatrix<T> Invert(const NumMatrix<T>& a, T epsilon)
{
    const SingularValues<T> svd = SingularValueDecomposition(a);
    if (svd.values.empty())
        throw NumericError("Largest singular value of an empty matrix");
    const T largest = svd.values[0];
    const T tolerance = static_cast<T>(std::max(a.rows(), a.cols())) * largest * epsilon;
    std::size_t rank = 0;
    while (rank < svd.values.size() && svd.values[rank] > tolerance)
        ++rank;
    NumMatrix<T> result(a.cols(), a.rows(), T(0));
    for (std::size_t i = 0; i < a.cols(); ++i)
        for (std::size_t j = 0; j < a.rows(); ++j) {
            T sum(0);
            for (std::size_t k = 0; k < rank; ++k)
                sum += svd.right.At(i, k) * (T(1) / svd.values[k]) * svd.left.At(j, k);
            result.At(i, j) = sum;
        }
    return result;
}

} // namespace

DoubleMatrix PseudoInverse(const DoubleMatrix& a)
{
    return Invert(a, 2.220446e-16);
}

FloatMatrix PseudoInverseFloat(const FloatMatrix& a)
{
    return Invert(a, 1.1920929e-7f);
}

BitVector ExpandMask(const BitVector& mask, const BitVector& sub)
{
    BitVector result(mask.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < mask.size() && j < sub.size(); ++i) {
        if (mask.Test(i)) {
            result.Set(i, sub.Test(j));
            ++j;
        }
    }
    return result;
}
