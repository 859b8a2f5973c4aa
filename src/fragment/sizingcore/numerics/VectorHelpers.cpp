#include "fragment/sizingcore/numerics/VectorHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

template <class T>
NumVector<T> Horner(const NumVector<T>& p, const NumVector<T>& x)
{
    NumVector<T> result(x.size(), p(0));
    for (std::size_t i = 1; i < p.size(); ++i)
        for (std::size_t j = 0; j < x.size(); ++j)
            result[j] = result[j] * x[j] + p[i];
    return result;
}

} // namespace

DoubleVector polyval(const DoubleVector& p, const DoubleVector& x)
{
    return Horner(p, x);
}

FloatVector PolyValFloat(const FloatVector& p, const FloatVector& x)
{
    return Horner(p, x);
}

double PolyValAt(const DoubleVector& p, double x)
{
    return Horner(p, DoubleVector{x})[0];
}

double Median(DoubleVector v)
{
    if (v.empty())
        throw NumericError("Median of an empty vector");
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double SampleStdDev(const DoubleVector& v)
{
    const double n = static_cast<double>(v.size());
    return std::sqrt(Variance(v) * (n / (n - 1.0)));
}

DoubleVector SelectByMask(const DoubleVector& v, const BitVector& mask)
{
    const std::size_t length = std::min(v.size(), mask.size());
    DoubleVector result(length);
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i)
        if (mask.Test(i))
            result[count++] = v[i];
    result.Resize(count);
    return result;
}

DoubleMatrix ScalarOverMatrix(double s, const DoubleMatrix& m)
{
    DoubleMatrix result(m.rows(), m.cols());
    for (std::size_t i = 0; i < m.rows(); ++i)
        for (std::size_t j = 0; j < m.cols(); ++j)
            result.At(i, j) = s / m.At(i, j);
    return result;
}

double Sign(double x)
{
    if (x > 0.0)
        return 1.0;
    if (x == 0.0)
        return 0.0;
    return -1.0;
}

void RemoveAt(IntVector& v, std::size_t k)
{
    if (k >= v.size())
        throw NumericError("RemoveAt position " + std::to_string(k) + " out of range, length " +
                           std::to_string(v.size()));
    IntVector result(v.size() - 1);
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (i != k)
            result[out++] = v[i];
    v = std::move(result);
}
