#include "sequencing/rawtrace/AnalysedDataContainer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

constexpr char PackingText[] = "Data packing present";
constexpr std::size_t PackingTextBytes = 64;

EGRAMDATA ReadPoint(const BYTE* bytes)
{
    EGRAMDATA point;
    std::memcpy(&point, bytes, sizeof point);
    return point;
}

template <class T>
void Put(std::vector<BYTE>& image, std::size_t at, T value)
{
    std::memcpy(image.data() + at, &value, sizeof value);
}

template <class T>
T Get(const BYTE* bytes, std::size_t at)
{
    T value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

// Offset and step of a dye so that its range spans 32,000 to 64,000 steps.
void ChooseScale(double minimum, double maximum, double& offset, double& step)
{
    step = 0.00001;
    offset = minimum;
    if (maximum - minimum <= 1e-30)
        return;
    const auto k = static_cast<int>(std::log10(maximum - minimum) + 0.00001) - 4;
    step = std::pow(10.0, k);
    offset = std::floor(minimum / step + 0.00001) * step;
    const double range = (maximum - offset) / step;
    if (range < 32000.0)
        step /= 2.0;
    else if (range > 64000.0)
        step *= 2.0;
}

} // namespace

CAnalysedDataContainer::CAnalysedDataContainer()
{
    SetMaxRecords(40001);
}

double CAnalysedDataContainer::GetValue(LONG record, LONG dye) const
{
    if (dye == -1)
        dye = GetCurrentChannel();
    const BYTE* bytes = GetRecordPtr(record);
    if (bytes == nullptr || dye < 0 || dye > 3)
        return 0.0;
    return ReadPoint(bytes).dye[dye];
}

void CAnalysedDataContainer::GetValues(LONG record, double* out, LONG count) const
{
    for (LONG i = 0; i < count; ++i)
        out[i] = i < 4 ? GetValue(record, i) : 0.0;
}

void CAnalysedDataContainer::GetXAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = fragmentData_ ? "Time" : "Data Points";
    unit.clear();
}

void CAnalysedDataContainer::GetYAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = "Fluorescence";
    unit.clear();
}

void CAnalysedDataContainer::GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const
{
    title = fragmentData_ ? "Fragment Data" : "Analyzed Data";
    subtitle = channel >= 0 && channel <= 3 ? "Dye " + std::to_string(channel + 1) : std::string();
}

void CAnalysedDataContainer::ComputeBounds()
{
    minimum_.fill(FLT_MAX);
    maximum_.fill(0.0);
    for (LONG record = 0; record < GetNumberOfRecords(); ++record) {
        const EGRAMDATA point = ReadPoint(GetRecordPtr(record));
        for (int dye = 0; dye < 4; ++dye) {
            maximum_[static_cast<std::size_t>(dye)] = std::max<double>(maximum_[static_cast<std::size_t>(dye)], point.dye[dye]);
            minimum_[static_cast<std::size_t>(dye)] = std::min<double>(minimum_[static_cast<std::size_t>(dye)], point.dye[dye]);
        }
    }
}

double CAnalysedDataContainer::BoundOf(LONG dye, bool maximum) const
{
    if (dye < 0 || dye > 3)
        return 0.0;
    return maximum ? maximum_[static_cast<std::size_t>(dye)] : minimum_[static_cast<std::size_t>(dye)];
}

void CAnalysedDataContainer::GetStoredImage(std::vector<BYTE>& image)
{
    const LONG n = GetNumberOfRecords();
    double minimum[4];
    double maximum[4];
    for (int dye = 0; dye < 4; ++dye) {
        minimum[dye] = GetMinValue(dye);
        maximum[dye] = GetMaxValue(dye);
    }
    const std::size_t section = 16 + 2 * static_cast<std::size_t>(n);
    image.assign(PackedHeaderBytes + 4 * section, 0);
    std::memcpy(image.data(), PackingText, sizeof PackingText - 1);
    Put<LONG>(image, PackingTextBytes, PackedVersion);
    Put<LONG>(image, PackingTextBytes + 4, n);
    for (int dye = 0; dye < 4; ++dye) {
        double offset = 0.0;
        double step = 0.0;
        ChooseScale(minimum[dye], maximum[dye], offset, step);
        const std::size_t at = PackedHeaderBytes + static_cast<std::size_t>(dye) * section;
        Put(image, at, offset);
        Put(image, at + 8, step);
        for (LONG i = 0; i < n; ++i) {
            const double value = ReadPoint(GetRecordPtr(i)).dye[dye];
            const auto code = static_cast<long long>((value - offset) / step + 0.50001);
            Put(image, at + 16 + 2 * static_cast<std::size_t>(i), static_cast<WORD>(code & 0xFFFF));
        }
    }
}

bool CAnalysedDataContainer::IsPacked(const BYTE* bytes, std::size_t size)
{
    return size >= 136 && std::strncmp(reinterpret_cast<const char*>(bytes), PackingText, 63) == 0 &&
           Get<LONG>(bytes, PackingTextBytes) == PackedVersion;
}

bool CAnalysedDataContainer::IsStoredImageReadable(const BYTE* bytes, std::size_t size) const
{
    if (!IsPacked(bytes, size))
        return true;
    const LONG n = Get<LONG>(bytes, PackingTextBytes + 4);
    // The size the count announces, in 64 bits so that no count can wrap it.
    return n >= 0 && static_cast<unsigned long long>(size) >= 136ull + 8ull * static_cast<unsigned long long>(n);
}

bool CAnalysedDataContainer::AppendStoredImage(const BYTE* bytes, std::size_t size)
{
    if (!IsStoredImageReadable(bytes, size))
        return false;
    if (!IsPacked(bytes, size))
        return CRawDataContainer::AppendStoredImage(bytes, size);
    const LONG n = Get<LONG>(bytes, PackingTextBytes + 4);
    const std::size_t section = 16 + 2 * static_cast<std::size_t>(n);
    std::vector<EGRAMDATA> points(static_cast<std::size_t>(n));
    for (int dye = 0; dye < 4; ++dye) {
        const std::size_t at = PackedHeaderBytes + static_cast<std::size_t>(dye) * section;
        const double offset = Get<double>(bytes, at);
        const double step = Get<double>(bytes, at + 8);
        for (LONG i = 0; i < n; ++i) {
            points[static_cast<std::size_t>(i)].index = i;
            points[static_cast<std::size_t>(i)].dye[dye] =
                static_cast<float>(Get<WORD>(bytes, at + 16 + 2 * static_cast<std::size_t>(i)) * step + offset);
        }
    }
    AppendBuffer(points.data(), static_cast<LONG>(std::min<std::size_t>(points.size() * sizeof(EGRAMDATA),
                                                                       static_cast<std::size_t>(GetMaxBytes()))));
    return true;
}
