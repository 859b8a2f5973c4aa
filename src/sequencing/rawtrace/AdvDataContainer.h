#pragma once
// The container of 48-byte records of the zazazizd data format (raw data type 9902): five
// absorbances in fixed point with 28 fraction bits, then voltage, current, two temperatures and
// pressure; physical channel 7 is the power, voltage x current.
#include "sequencing/rawtrace/InstrumentDataContainer.h"

class CChannelDef;

// Device 8003, 11 channels on physical channels 0, 1, 2, 0, 6, 5, 8, 6, 6, 5, 6.
CChannelDef& CreateDefaultAdvChannelDef(CChannelDef& definition);

class CAdvDataContainer : public CInstrumentDataContainer {
public:
    LONG GetDataType() const override { return 9902; }
    LONG GetRecordSize() const override { return 48; }
    LONG GetDefaultRecords() const override { return 6000; }

    double GetValue(LONG record, LONG physical) const override;
    // The stored longs of physical channels 0, 1, 2 and 4, unscaled.
    void GetValues(LONG record, double* out, LONG count) const override;
    void GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const override;

protected:
    bool DecodeValue(const BYTE* record, LONG physical, double& value) const override;
};
