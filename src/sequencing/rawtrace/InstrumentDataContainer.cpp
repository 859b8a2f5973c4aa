#include "sequencing/rawtrace/InstrumentDataContainer.h"

#include <algorithm>

void CInstrumentDataContainer::Reset()
{
    CRawDataContainer::Reset();
    ResetBounds();
}

void CInstrumentDataContainer::ResetBounds()
{
    minimum_.fill(1e30);
    maximum_.fill(-1e30);
}

LONG CInstrumentDataContainer::GetPhysChannel(LONG logical) const
{
    return channelDef_ != nullptr ? channelDef_->GetPhysChannel(static_cast<int>(logical)) : -1;
}

LONG CInstrumentDataContainer::GetChannel(LONG physical) const
{
    return channelDef_ != nullptr ? channelDef_->GetChannel(static_cast<int>(physical)) : -1;
}

void CInstrumentDataContainer::ComputeBounds()
{
    ResetBounds();
    const LONG records = GetNumberOfRecords();
    for (LONG record = 0; record < records; ++record) {
        const BYTE* bytes = GetRecordPtr(record);
        for (LONG channel = 0; channel < ChannelCount; ++channel) {
            double value = 0.0;
            if (!DecodeValue(bytes, channel, value))
                continue;
            minimum_[channel] = std::min(minimum_[channel], value);
            maximum_[channel] = std::max(maximum_[channel], value);
        }
    }
}

double CInstrumentDataContainer::BoundOf(LONG physical, bool maximum) const
{
    if (physical < 0 || physical >= ChannelCount)
        return 0.0;
    return maximum ? maximum_[physical] : minimum_[physical];
}
