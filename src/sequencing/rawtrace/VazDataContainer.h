#pragma once
// The container of the instrument's own 18-byte records (raw data type 9903). Dye values are
// scaled by the dye scale factor; currents are divided by the current divisor; the capillary
// current of physical channel 4 is smoothed with the widest Savitzky-Golay filter the trace is
// long enough for, never across a change of the records' status byte.
#include <array>
#include <vector>

#include "sequencing/rawtrace/InstrumentDataContainer.h"

class CVazDataContainer : public CInstrumentDataContainer {
public:
    CVazDataContainer();

    LONG GetDataType() const override { return 9903; }
    LONG GetRecordSize() const override { return 18; }
    LONG GetDefaultRecords() const override { return 10001; }

    void Reset() override;
    LONG GetCollectionType(LONG logical) const override;
    void SetScaleFactor(LONG channel, LONG factor) override;
    void SetScaleFactors(const CScaleFactorMap& factors, BOOL replace) override;
    // Bits 0-11 the dye factor (0 means 1), bits 12-15 the divisor - 1.
    void SetPackedScale(WORD packed) override;
    WORD GetPackedScale() const override;
    LONG GetDyeScaleFactor() const { return dyeScale_; }
    LONG GetCurrentDivisor() const { return divisor_; }

    double GetValue(LONG record, LONG physical) const override;
    // The dye values of physical channels 3, 2, 1, 0 in that order, at most four.
    void GetValues(LONG record, double* out, LONG count) const override;
    // Dye channels in one pass over the records; the others as GetValue.
    void GetValueRange(LONG first, LONG count, LONG physical, double* out) const override;

    void GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const override;
    void GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const override;
    BOOL IsUnsmoothedCurrentChannel() const override;
    LONG GetTrailingInvalidPoints(LONG channel) const override;
    LONG GetFilterLength(LONG channel) const override;
    LONG GetFilterMinimumRecords(LONG channel) const override;

    // One smoothing filter: integer coefficients trunc(c x 32700 + 0.5) and their sum.
    struct SmoothingFilter {
        int halfWidth = 0;
        std::vector<LONG> coefficients;
        LONG divisor = 0;
        LONG MinimumRecords() const { return 3 * halfWidth + 1; }
    };
    static const std::array<SmoothingFilter, 5>& SmoothingFilters();

protected:
    bool DecodeValue(const BYTE* record, LONG physical, double& value) const override;

private:
    void ApplyScaleFactor(LONG channel, LONG factor);
    double SmoothedCurrent(LONG record) const;
    bool IsSmoothedChannel(LONG channel) const;

    LONG dyeScale_ = 2;
    LONG divisor_ = 1;
    bool smoothing_ = true;
};
