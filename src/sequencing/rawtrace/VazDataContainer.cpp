#include "sequencing/rawtrace/VazDataContainer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sequencing/rawtrace/RawSampleRecords.h"
#include "sequencing/seqnumerics/SavitzkyGolayFilter.h"

namespace {

constexpr LONG CurrentChannel = 4;

VAZ_SAMPLEDATA Read(const BYTE* bytes)
{
    VAZ_SAMPLEDATA record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

CVazDataContainer::SmoothingFilter MakeFilter(int halfWidth)
{
    SavitzkyGolayFilter real(halfWidth, 2, 0, 6.0);
    CVazDataContainer::SmoothingFilter filter;
    filter.halfWidth = halfWidth;
    for (int k = 0; k < real.GetCount(); ++k) {
        filter.coefficients.push_back(static_cast<LONG>(real[k] * 32700.0 + 0.5));
        filter.divisor += filter.coefficients.back();
    }
    return filter;
}

} // namespace

const std::array<CVazDataContainer::SmoothingFilter, 5>& CVazDataContainer::SmoothingFilters()
{
    static const std::array<SmoothingFilter, 5> filters = {MakeFilter(2), MakeFilter(5), MakeFilter(10),
                                                           MakeFilter(20), MakeFilter(40)};
    return filters;
}

CVazDataContainer::CVazDataContainer()
{
    SmoothingFilters();
}

void CVazDataContainer::Reset()
{
    CInstrumentDataContainer::Reset();
    SetScaleFactor(0, 2);
    SetScaleFactor(CurrentChannel, 1);
}

LONG CVazDataContainer::GetCollectionType(LONG logical) const
{
    const LONG physical = logical == -1 ? GetCurrentChannel() : GetPhysChannel(logical);
    return physical > 7 ? 1 : 0;
}

void CVazDataContainer::ApplyScaleFactor(LONG channel, LONG factor)
{
    if (channel == -1 || (channel >= 0 && channel <= 3))
        dyeScale_ = factor;
    else if (channel == CurrentChannel || channel == 8)
        divisor_ = std::max(factor, LONG{1});
}

void CVazDataContainer::SetScaleFactor(LONG channel, LONG factor)
{
    CInstrumentDataContainer::SetScaleFactor(channel, factor);
    ApplyScaleFactor(channel, factor);
}

void CVazDataContainer::SetScaleFactors(const CScaleFactorMap& factors, BOOL replace)
{
    CInstrumentDataContainer::SetScaleFactors(factors, replace);
    for (const auto& [channel, factor] : scaleFactors_)
        ApplyScaleFactor(channel, factor);
}

void CVazDataContainer::SetPackedScale(WORD packed)
{
    dyeScale_ = packed & 0xFFF;
    if (dyeScale_ == 0)
        dyeScale_ = 1;
    divisor_ = packed / 4096 + 1;
    // The map answers GetScaleFactor, so it must agree with the factors in use.
    scaleFactors_[0] = dyeScale_;
    scaleFactors_[CurrentChannel] = divisor_;
}

WORD CVazDataContainer::GetPackedScale() const
{
    return static_cast<WORD>(std::max(dyeScale_, LONG{1}) + 4096 * ((divisor_ - 1) & 15));
}

bool CVazDataContainer::DecodeValue(const BYTE* bytes, LONG physical, double& value) const
{
    const VAZ_SAMPLEDATA record = Read(bytes);
    const bool extended = record.Status == VazStatusExtended;
    const WORD filters[4] = {record.Filter1, record.Filter2, record.Filter3, record.Filter4};
    switch (physical) {
    case 0:
    case 1:
    case 2:
    case 3:
        value = static_cast<double>(filters[physical]) * dyeScale_;
        return true;
    case 4:
        value = static_cast<double>(record.CapCurr) / divisor_;
        return true;
    case 5:
        value = record.CapVolt / 10.0;
        return true;
    case 6:
        value = record.CapTemp;
        return true;
    case 7:
        value = record.SumCurr;
        return true;
    case 8:
        value = extended ? static_cast<double>(record.CapCurr) / divisor_ : 0.0;
        return extended;
    case 9:
        value = extended ? record.CapVolt / 10.0 : 0.0;
        return extended;
    case 10:
        value = extended ? static_cast<double>(record.SumCurr) : 0.0;
        return extended;
    default:
        value = 0.0;
        return false;
    }
}

double CVazDataContainer::GetValue(LONG record, LONG physical) const
{
    const BYTE* bytes = GetRecordPtr(record);
    if (bytes == nullptr)
        return 0.0;
    if (physical == -1)
        physical = GetCurrentChannel();
    if (physical == CurrentChannel && smoothing_)
        return SmoothedCurrent(record);
    double value = 0.0;
    DecodeValue(bytes, physical, value);
    return value;
}

double CVazDataContainer::SmoothedCurrent(LONG record) const
{
    const LONG records = GetNumberOfRecords();
    const SmoothingFilter* filter = nullptr;
    for (const SmoothingFilter& candidate : SmoothingFilters())
        if (records >= candidate.MinimumRecords())
            filter = &candidate;
    const VAZ_SAMPLEDATA centre = Read(GetRecordPtr(record));
    if (filter == nullptr)
        return static_cast<double>(centre.CapCurr) / divisor_;
    const int h = filter->halfWidth;
    const auto byteAt = [this](LONG index) { return Read(GetRecordPtr(index)); };
    long long sum = 0;
    LONG previous = record;
    for (int k = h; k >= 0; --k) {
        LONG index = std::max(LONG{0}, record + k - h);
        const VAZ_SAMPLEDATA other = byteAt(index);
        if (other.Status != centre.Status)
            index = previous;
        sum += static_cast<long long>(byteAt(index).CapCurr) * filter->coefficients[static_cast<std::size_t>(k)];
        previous = index;
    }
    previous = record;
    for (int k = h + 1; k <= 2 * h; ++k) {
        LONG index = std::min(records - 1, record + k - h);
        const VAZ_SAMPLEDATA other = byteAt(index);
        if (other.Status != centre.Status)
            index = previous;
        sum += static_cast<long long>(byteAt(index).CapCurr) * filter->coefficients[static_cast<std::size_t>(k)];
        previous = index;
    }
    const double value = static_cast<double>(sum) / filter->divisor / divisor_;
    return value < 0.0 ? 0.0 : value;
}

void CVazDataContainer::GetValues(LONG record, double* out, LONG count) const
{
    const BYTE* bytes = GetRecordPtr(record);
    const LONG filled = std::min(count, LONG{4});
    for (LONG i = 0; i < count; ++i)
        out[i] = 0.0;
    if (bytes == nullptr)
        return;
    for (LONG i = 0; i < filled; ++i)
        DecodeValue(bytes, 3 - i, out[i]);
}

void CVazDataContainer::GetValueRange(LONG first, LONG count, LONG physical, double* out) const
{
    if (physical == -1)
        physical = GetCurrentChannel();
    if (physical < 0 || physical > 3) {
        CInstrumentDataContainer::GetValueRange(first, count, physical, out);
        return;
    }
    const std::size_t offset = offsetof(VAZ_SAMPLEDATA, Filter1) + 2 * static_cast<std::size_t>(physical);
    const double scale = static_cast<double>(dyeScale_);
    for (LONG i = 0; i < count; ++i) {
        const BYTE* record = GetRecordPtr(first + i);
        WORD value = 0;
        if (record != nullptr)
            std::memcpy(&value, record + offset, sizeof value);
        out[i] = record != nullptr ? static_cast<double>(value) * scale : 0.0;
    }
}

bool CVazDataContainer::IsSmoothedChannel(LONG channel) const
{
    return smoothing_ && (channel == -1 ? GetCurrentChannel() : channel) == CurrentChannel;
}

BOOL CVazDataContainer::IsUnsmoothedCurrentChannel() const
{
    return GetCurrentChannel() == 8 || (GetCurrentChannel() == CurrentChannel && !smoothing_);
}

LONG CVazDataContainer::GetTrailingInvalidPoints(LONG channel) const
{
    return IsSmoothedChannel(channel) ? 40 : 0;
}

LONG CVazDataContainer::GetFilterLength(LONG channel) const
{
    return IsSmoothedChannel(channel) ? 81 : 0;
}

LONG CVazDataContainer::GetFilterMinimumRecords(LONG channel) const
{
    return IsSmoothedChannel(channel) ? 121 : 0;
}

void CVazDataContainer::GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const
{
    LONG physical = GetPhysChannel(logical);
    if (physical < 0 || physical > 10)
        physical = 0;
    static const char* const Labels[11][2] = {
        {"Activity", "cnts"},  {"Activity", "cnts"},   {"Activity", "cnts"},  {"Activity", "cnts"},
        {"Current", "microA"}, {"Voltage", "kV"},      {"Cap Temp", "C"},     {"Current", "microA"},
        {"Current", "microA"}, {"Voltage", "kV"},      {"Current", "microA"}};
    label = Labels[physical][0];
    unit = Labels[physical][1];
}

void CVazDataContainer::GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const
{
    static const char* const Titles[7][2] = {
        {"Current", "Capillary Current"},
        {"Voltage", "Separation Voltage"},
        {"Temperature", "Capillary Temperature"},
        {"Current", "Capillary Current"},
        {"Injection Current", "Injection Current"},
        {"Injection Voltage", "Injection Voltage"},
        {"Injection Current", "Injection Current"}};
    if (channel >= 0 && channel <= 3) {
        title = "Raw Data";
        subtitle = "Filter " + std::to_string(channel + 1);
    } else if (channel >= 4 && channel <= 10) {
        title = Titles[channel - 4][0];
        subtitle = Titles[channel - 4][1];
    } else {
        title = "Raw Data";
        subtitle.clear();
    }
}
