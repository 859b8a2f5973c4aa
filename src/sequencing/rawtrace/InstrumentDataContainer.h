#pragma once
// What the containers of instrument records (VAZ, ADV) share: channels mapped through the channel
// definition, and a minimum and maximum per physical channel 0-10 computed from the records.
#include <array>

#include "sequencing/rawtrace/RawDataContainer.h"

class CInstrumentDataContainer : public CRawDataContainer {
public:
    static constexpr int ChannelCount = 11;

    void Reset() override;
    LONG GetPhysChannel(LONG logical) const override;
    LONG GetChannel(LONG physical) const override;

protected:
    // The channel's value as stored (never smoothed); false where the record carries no value of
    // that channel.
    virtual bool DecodeValue(const BYTE* record, LONG physical, double& value) const = 0;

    void ComputeBounds() override;
    double BoundOf(LONG physical, bool maximum) const override;

private:
    void ResetBounds();

    std::array<double, 129> minimum_{};
    std::array<double, 129> maximum_{};
};
