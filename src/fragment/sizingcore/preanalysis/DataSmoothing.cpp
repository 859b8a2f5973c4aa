#include "fragment/sizingcore/preanalysis/DataSmoothing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Format.h"
#include "fragment/sizingcore/numerics/PolyFit.h"
#include "fragment/sizingcore/preanalysis/FilterResponse.h"

namespace {

// sqrt(2) pi: phi1 over it is the standard deviation of the peak's Gaussian component.
constexpr double kWidthScale = std::numbers::sqrt2 * std::numbers::pi;

// Step B: each centre's parameters as the weighted mean of the segments within one step of it.
DoubleMatrix CenterParameters(const SmoothingInputs& in, const SmoothingLayout& layout, std::int32_t points,
                              const StageLog& log)
{
    const IntVector& segments = *in.segmentCentres;
    const DoubleMatrix& parameters = *in.segmentParameters;
    DoubleMatrix rows(layout.centers.size(), 3);
    if (segments.size() == 1) {
        for (std::size_t k = 0; k < rows.rows(); ++k)
            rows.Row(k).Assign(parameters.Row(0));
        return rows;
    }
    for (std::size_t k = 0; k < rows.rows() && segments.size() > 1; ++k) {
        const double centre = layout.centers[k];
        const double lo = std::max(0.0, centre - layout.step);
        const double hi = std::min<double>(points - 1, centre + layout.step);
        double weights = 0.0;
        int contributing = 0;
        double sums[3] = {0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const double s = segments[i];
            if (!(lo < s && s < hi))
                continue;
            const double weight = 1.0 - std::fabs(centre - s) / layout.step;
            weights += weight;
            ++contributing;
            for (std::size_t j = 0; j < 3; ++j)
                sums[j] += weight * parameters(i, j);
        }
        if (weights > 0.0)
            for (std::size_t j = 0; j < 3; ++j)
                rows.At(k, j) = sums[j] / weights;
        log(0, platform::Format("PreProcessing: smth center %3d has %3d info regions, parms: %7.4f %7.4f %7.4f",
                                static_cast<int>(k), contributing, rows.At(k, 0), rows.At(k, 1), rows.At(k, 2)));
    }
    return rows;
}

// Step C and E: straight-line trends of phi0 and phi1 over the centre index, then the limits.
bool ApplyTrends(DoubleMatrix& rows, const StageLog& log)
{
    std::vector<std::size_t> valid;
    for (std::size_t k = 0; k < rows.rows(); ++k)
        if (rows.At(k, 0) + rows.At(k, 1) + rows.At(k, 2) != 0.0)
            valid.push_back(k);
    if (valid.empty()) {
        log(7, "PreProcessing: ERROR! Filter functions could not be estimated");
        return false;
    }
    DoubleVector a{0.0, rows.At(valid[0], 0)};
    DoubleVector b{0.0, rows.At(valid[0], 1)};
    if (valid.size() > 1) {
        DoubleVector x(valid.size()), phi0(valid.size()), phi1(valid.size());
        for (std::size_t i = 0; i < valid.size(); ++i) {
            x[i] = static_cast<double>(valid[i]);
            phi0[i] = rows.At(valid[i], 0);
            phi1[i] = rows.At(valid[i], 1);
        }
        a = polyfit(x, phi0, 1);
        b = polyfit(x, phi1, 1);
        if (b[0] < 0.0) {
            double mean0 = 0.0, mean1 = 0.0;
            for (std::size_t i = 0; i < valid.size(); ++i) {
                mean0 += phi0[i];
                mean1 += phi1[i];
            }
            a = DoubleVector{0.0, mean0 / static_cast<double>(valid.size())};
            b = DoubleVector{0.0, mean1 / static_cast<double>(valid.size())};
        }
    }
    const double lowest = 0.6 * kWidthScale;
    for (std::size_t k = 0; k < rows.rows(); ++k) {
        rows.At(k, 0) = a[0] * static_cast<double>(k) + a[1];
        rows.At(k, 1) = b[0] * static_cast<double>(k) + b[1];
        if (rows.At(k, 1) < lowest)
            rows.At(k, 1) = lowest;
        if (rows.At(k, 0) / rows.At(k, 1) < 0.1)
            rows.At(k, 0) = 0.1 * rows.At(k, 1);
    }
    return true;
}

// Step D: the high-frequency noise level of the raw data around each centre, per channel.
DoubleMatrix CenterNoise(const DoubleMatrix& raw, const SmoothingLayout& layout, std::int32_t fft,
                         const CancelCheck& checkCancel)
{
    const auto points = static_cast<std::int64_t>(raw.rows());
    const std::int64_t m = 2 * static_cast<std::int64_t>(fft);
    DoubleMatrix noise(layout.centers.size(), raw.cols());
    for (std::size_t k = 0; k < layout.centers.size(); ++k) {
        if (checkCancel)
            checkCancel();
        std::int64_t first = std::max<std::int64_t>(0, layout.centers[k] - fft + 1);
        if (first + m - 1 >= points)
            first = points - m;
        if (first < 0)
            throw NumericError("SmoothData: fewer points than a noise segment");
        for (std::size_t c = 0; c < raw.cols(); ++c) {
            DoubleVector segment(static_cast<std::size_t>(m));
            for (std::int64_t i = 0; i < m; ++i)
                segment[static_cast<std::size_t>(i)] = raw(static_cast<std::size_t>(first + i), c);
            const ComplexVector transform = RealFft(segment);
            DoubleVector power(static_cast<std::size_t>(fft) + 1);
            for (std::size_t j = 0; j < power.size(); ++j) {
                const double magnitude = std::norm(transform[j] / static_cast<double>(m));
                power[j] = j == 0 ? magnitude : 4.0 * magnitude;
            }
            const auto from = static_cast<std::size_t>(fft * (1.0 - 1.0 / 32.0));
            double floor = 0.0;
            for (std::size_t j = from; j < static_cast<std::size_t>(fft); ++j)
                floor += power[j];
            floor /= static_cast<double>(static_cast<std::size_t>(fft) - from);
            const double base = floor;
            std::int64_t width = fft / 32;
            while (width < fft / 2 && floor / base < 5.0) {
                ++width;
                floor = power[static_cast<std::size_t>(fft - width)] / width + floor * (width - 1) / width;
            }
            noise.At(k, c) = std::min(floor / (static_cast<double>(m) * static_cast<double>(m)), 0.01);
        }
    }
    return noise;
}

ComplexVector CenterResponse(const SmoothedData& data, std::size_t row, std::size_t channel, std::int32_t length,
                             double& gain)
{
    const DoubleVector phi{data.centerParameters(row, 0), data.centerParameters(row, 1), data.centerNoise(row, channel)};
    return FilterResponse(phi, kChannelDelay[channel], length, gain);
}

// Step F for one channel.
void FilterChannel(const DoubleMatrix& raw, std::size_t c, std::int32_t fft, std::int32_t s0, SmoothedData& data,
                   const CancelCheck& checkCancel)
{
    const SmoothingLayout& layout = data.layout;
    const std::int32_t step = layout.step;
    const std::int32_t length = layout.blockLength;
    const std::int32_t edge = fft / 2;
    const auto points = static_cast<std::int32_t>(raw.rows());
    const std::size_t last = layout.centers.size() - 1;
    const std::size_t positionColumn = raw.cols();
    std::size_t f = 0;
    double gain = 0.0;
    ComplexVector response = CenterResponse(data, 0, c, length, gain);
    data.relativeNoise(0, c) = gain;
    data.relativeNoise(0, positionColumn) = layout.centers[0];

    const auto blockAt = [&](std::int32_t s) {
        DoubleVector block(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) {
            const std::int32_t point = std::clamp(s - edge + i, 0, points - 1);
            block[static_cast<std::size_t>(i)] = raw(static_cast<std::size_t>(point), c);
        }
        return block;
    };
    std::int32_t s = s0;
    std::int32_t e = s + 2 * step - 1;
    DoubleVector tail;
    while (e < points) {
        if (checkCancel)
            checkCancel();
        const std::int32_t middle = s + step;
        if (layout.centers[0] < middle && middle < layout.centers[last]) {
            ++f;
            response = CenterResponse(data, f, c, length, gain);
            data.relativeNoise(f, c) = gain;
            data.relativeNoise(f, positionColumn) = layout.centers[f];
        }
        const DoubleVector out = FilterBlock(blockAt(s), response, edge, checkCancel);
        for (std::int32_t i = 0; i < step; ++i) {
            const std::int32_t point = s + i;
            if (point < 0)
                continue;
            const double value = out[static_cast<std::size_t>(i)];
            data.filtered.At(static_cast<std::size_t>(point), c) =
                tail.empty() ? value
                             : tail[static_cast<std::size_t>(i)] +
                                   (step > 1 ? static_cast<double>(i) / (step - 1) : 1.0) *
                                       (value - tail[static_cast<std::size_t>(i)]);
        }
        tail = DoubleVector(out.Slice(static_cast<std::size_t>(step), static_cast<std::size_t>(step)));
        s += step;
        e += step;
    }
    const DoubleVector out = FilterBlock(blockAt(s), response, edge, checkCancel);
    for (std::int32_t point = std::max(s, 0); point < points; ++point)
        data.filtered.At(static_cast<std::size_t>(point), c) = out[static_cast<std::size_t>(point - s)];
}

} // namespace

DoubleVector FilterBlock(const DoubleVector& block, const ComplexVector& response, std::int32_t edge,
                         const CancelCheck& checkCancel)
{
    if (checkCancel)
        checkCancel();
    const std::size_t length = block.size();
    if (response.size() != length || edge < 0 || 2 * static_cast<std::size_t>(edge) >= length)
        throw NumericError("FilterBlock: block, response and edge do not fit");
    ComplexVector data(length);
    for (std::size_t i = 0; i < length; ++i)
        data[i] = block[i];
    ComplexVector spectrum = ComplexFft(data);
    for (std::size_t i = 0; i < length; ++i)
        spectrum[i] *= response[i];
    const ComplexVector back = InverseComplexFft(spectrum);
    DoubleVector out(length - 2 * static_cast<std::size_t>(edge));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = back[i + static_cast<std::size_t>(edge)].real() / static_cast<double>(length);
    return out;
}

SmoothedData SmoothData(const SmoothingInputs& in, const StageLog& log, const CancelCheck& checkCancel)
{
    if (in.raw == nullptr || in.segmentCentres == nullptr || in.segmentParameters == nullptr || in.raw->cols() > 4 ||
        in.segmentParameters->rows() != in.segmentCentres->size() ||
        (in.segmentParameters->rows() > 0 && in.segmentParameters->cols() != 3))
        throw NumericError("SmoothData: inputs do not fit together");
    const DoubleMatrix& raw = *in.raw;
    const auto points = static_cast<std::int32_t>(raw.rows());
    SmoothedData data;
    if (!LaySmoothingCenters(in.fftLength, points, in.analysisStart, in.analysisStop, data.layout)) {
        log(7, "PreProcessing: ERROR! Filter functions could not be estimated");
        data.status = 3;
        return data;
    }
    const std::size_t n = data.layout.centers.size() - 1;
    log(0, platform::Format("PreProcessing: defining %d smoothing centers at %d point intevals.", static_cast<int>(n + 1),
                            data.layout.step));
    data.centerParameters = in.segmentCentres->size() == 0 ? DoubleMatrix(n + 1, 3)
                                                           : CenterParameters(in, data.layout, points, log);
    if (!ApplyTrends(data.centerParameters, log)) {
        data.status = 3;
        return data;
    }
    data.centerNoise = CenterNoise(raw, data.layout, in.fftLength, checkCancel);
    double sum = 0.0;
    for (std::size_t k = 0; k <= n; ++k)
        sum += data.centerParameters(k, 1);
    data.meanPhi1 = sum / static_cast<double>(n + 1);
    data.averagePeakWidth = 5.0 * data.meanPhi1 / kWidthScale;
    log(2, platform::Format("PreProcessing: average peak width (5 sigma) at base is %4.1f points.",
                            data.averagePeakWidth));

    log(3, "PreProcessing: Filtering data");
    data.filtered = DoubleMatrix(raw.rows(), raw.cols());
    std::int32_t s0 = data.layout.centers[0] - data.layout.step;
    while (s0 > 0)
        s0 -= data.layout.step;
    std::size_t rows = n;
    if (s0 == -1) {
        s0 = 0;
        rows = n + 1;
    }
    data.relativeNoise = DoubleMatrix(std::max<std::size_t>(rows, 1), raw.cols() + 1);
    for (std::size_t c = 0; c < raw.cols(); ++c) {
        FilterChannel(raw, c, in.fftLength, s0, data, checkCancel);
        log(2, platform::Format("PreProcessing: Finished filtering channel %d", static_cast<int>(c) + 1));
    }
    log(0, "PreProcessing: Relative noise after smoothing");
    for (std::size_t row = 0; row < data.relativeNoise.rows(); ++row) {
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t c = 0; c < std::min<std::size_t>(4, data.relativeNoise.cols()); ++c)
            values[c] = data.relativeNoise(row, c);
        log(0, platform::Format("PreProcessing: %6.4f %6.4f %6.4f %6.4f", values[0], values[1], values[2], values[3]));
    }
    return data;
}
