#pragma once
// The container of analysed data (raw data type 9910): one EGRAMDATA per data point, the four dye
// values the base caller computed. Stored packed: each dye as an offset, a step and one 16-bit code
// per point (value = code x step + offset), behind the text "Data packing present" and 1001.
#include <array>
#include <vector>

#include "sequencing/rawtrace/RawDataContainer.h"

#pragma pack(push, 1)
struct EGRAMDATA {
    LONG index;
    float dye[4];
};
#pragma pack(pop)
static_assert(sizeof(EGRAMDATA) == 20);

class CAnalysedDataContainer : public CRawDataContainer {
public:
    static constexpr LONG PackedVersion = 1001;
    static constexpr std::size_t PackedHeaderBytes = 72;

    CAnalysedDataContainer();

    LONG GetDataType() const override { return 9910; }
    LONG GetRecordSize() const override { return 20; }
    LONG GetDefaultRecords() const override { return 21001; }

    // Dye 0-3 of a data point (-1: the current channel); 0 outside.
    double GetValue(LONG record, LONG dye) const override;
    void GetValues(LONG record, double* out, LONG count) const override;
    void GetXAxisLabels(LONG channel, std::string& label, std::string& unit) const override;
    void GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const override;
    void GetTitleStrings(LONG channel, std::string& title, std::string& subtitle) const override;
    BOOL IsXAxisTime() const override { return FALSE; }
    void SetFragmentData(bool fragment) { fragmentData_ = fragment; }

    // The packed image of the records.
    void GetStoredImage(std::vector<BYTE>& image) override;
    // A packed image is unpacked; any other bytes are appended as whole records. False when a
    // packed image is shorter than it says.
    bool AppendStoredImage(const BYTE* bytes, std::size_t size) override;
    bool IsStoredImageReadable(const BYTE* bytes, std::size_t size) const override;

protected:
    void ComputeBounds() override;
    double BoundOf(LONG dye, bool maximum) const override;

private:
    static bool IsPacked(const BYTE* bytes, std::size_t size);

    std::array<double, 4> minimum_{};
    std::array<double, 4> maximum_{};
    bool fragmentData_ = false;
};
