#pragma once
// The optical scan container (raw data type 9920): the instrument's 18-byte records of one
// galvanometer sweep, of which the two laser intensities (bytes 14-15 and 16-17) are read. It holds
// at most 1024 records; what arrives beyond is dropped.
#include <array>

#include "sequencing/rawtrace/RawDataContainer.h"

class CGalvoScanContainer : public CRawDataContainer {
public:
    static constexpr LONG MaxScanRecords = 1024;

    CGalvoScanContainer();

    LONG GetDataType() const override { return 9920; }
    LONG GetRecordSize() const override { return 18; }
    LONG GetDefaultRecords() const override { return 512; }

    // Intensity of laser channel 0 or 1 (-1: the current channel); 0 otherwise.
    double GetValue(LONG record, LONG channel) const override;
    // Outputs take channels 0, 1, 0, 1.
    void GetValues(LONG record, double* out, LONG count) const override;
    void GetXAxisLabels(LONG channel, std::string& label, std::string& unit) const override;
    void GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const override;
    void GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const override;
    BOOL IsXAxisTime() const override { return FALSE; }

protected:
    void ComputeBounds() override;
    double BoundOf(LONG channel, bool maximum) const override;

private:
    std::array<double, 2> minimum_{65535.0, 65535.0};
    std::array<double, 2> maximum_{0.0, 0.0};
};
