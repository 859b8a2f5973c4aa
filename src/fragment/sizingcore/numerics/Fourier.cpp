#include "fragment/sizingcore/numerics/Fourier.h"

#include <algorithm>
#include <vector>

#include <unsupported/Eigen/FFT>

namespace {

Eigen::FFT<double> UnscaledTransform()
{
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::Unscaled);
    return fft;
}

ComplexVector ComplexTransform(const ComplexVector& data, bool inverse)
{
    if (data.empty())
        throw NumericError("Fourier transform of an empty vector");
    // The transform of one element is that element; Eigen's kernel cannot plan length 1.
    if (data.size() == 1)
        return data;
    Eigen::FFT<double> fft = UnscaledTransform();
    const std::vector<std::complex<double>> input(data.begin(), data.end());
    std::vector<std::complex<double>> output;
    if (inverse)
        fft.inv(output, input);
    else
        fft.fwd(output, input);
    ComplexVector result(output.size());
    std::copy(output.begin(), output.end(), result.begin());
    return result;
}

} // namespace

ComplexVector RealFft(const DoubleVector& data)
{
    const std::size_t n = data.size();
    if (n < 2 || (n & (n - 1)) != 0)
        throw NumericError("Real Fourier transform needs a power-of-two length, not " +
                           std::to_string(n));
    Eigen::FFT<double> fft = UnscaledTransform();
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);
    const std::vector<double> input(data.begin(), data.end());
    std::vector<std::complex<double>> output;
    fft.fwd(output, input);
    ComplexVector result(n / 2 + 1);
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] = output[k];
    return result;
}

ComplexVector ComplexFft(const ComplexVector& data)
{
    return ComplexTransform(data, false);
}

ComplexVector InverseComplexFft(const ComplexVector& spectrum)
{
    return ComplexTransform(spectrum, true);
}
