#include "sequencing/rawtrace/GalvoScanContainer.h"

#include <algorithm>
#include <cstring>

#include "sequencing/rawtrace/RawSampleRecords.h"

namespace {

WORD Intensity(const BYTE* record, LONG channel)
{
    WORD value;
    std::memcpy(&value, record + (channel == 0 ? offsetof(VAZ_SAMPLEDATA, Filter3) : offsetof(VAZ_SAMPLEDATA, Filter4)),
                sizeof value);
    return value;
}

} // namespace

CGalvoScanContainer::CGalvoScanContainer()
{
    SetMaxRecords(MaxScanRecords);
    SetGrowIncrement(512);
}

double CGalvoScanContainer::GetValue(LONG record, LONG channel) const
{
    if (channel == -1)
        channel = GetCurrentChannel();
    const BYTE* bytes = GetRecordPtr(record);
    if (bytes == nullptr || channel < 0 || channel > 1)
        return 0.0;
    return Intensity(bytes, channel);
}

void CGalvoScanContainer::GetValues(LONG record, double* out, LONG count) const
{
    for (LONG i = 0; i < std::min(count, LONG{4}); ++i)
        out[i] = GetValue(record, i % 2);
}

void CGalvoScanContainer::GetXAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = "Galvanometer Position";
    unit = "Steps";
}

void CGalvoScanContainer::GetYAxisLabels(LONG, std::string& label, std::string& unit) const
{
    label = "Intensity";
    unit = " ";
}

void CGalvoScanContainer::GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const
{
    title = "Optical Scan Data";
    subtitle = channel == 0 ? "Laser 1" : channel == 1 ? "Laser 2" : "";
}

void CGalvoScanContainer::ComputeBounds()
{
    minimum_ = {65535.0, 65535.0};
    maximum_ = {0.0, 0.0};
    for (LONG record = 0; record < GetNumberOfRecords(); ++record)
        for (std::size_t channel = 0; channel < 2; ++channel) {
            const double value = Intensity(GetRecordPtr(record), static_cast<LONG>(channel));
            minimum_[channel] = std::min(minimum_[channel], value);
            maximum_[channel] = std::max(maximum_[channel], value);
        }
}

double CGalvoScanContainer::BoundOf(LONG channel, bool maximum) const
{
    if (channel < 0 || channel > 1)
        return 0.0;
    return maximum ? maximum_[static_cast<std::size_t>(channel)] : minimum_[static_cast<std::size_t>(channel)];
}
