#pragma once
// CColorCalib: the dye colour (spectral) calibration, how strongly each of the four dyes (A, C, G,
// T) shows in each of the four detection channels, with the list of active dyes; and its stored
// forms: the 296-byte record a sequence result keeps in its colour calibration blob, the
// object-serialisation form and the copy into the laboratory result record. Every matrix is
// indexed [dye][channel] and stored row by row.
#include <cstdint>

#include "platform/base/Archive.h"
#include "platform/base/WinTypes.h"

struct SEQRESULT;

extern const double DefaultColorResponseArray[4][4];

constexpr int32_t eCOLOR_CALIB_VERSION = 201;
int GetColorCalibVersion();

void CopyColorResponseArray(double destination[4][4], const double source[4][4]);

struct ActiveComponents {
    static constexpr int32_t SchemaNumber = 7001;

    int32_t nActive = 4;
    int32_t nComponents[4] = {0, 1, 2, 3};

    ActiveComponents() = default;
    virtual ~ActiveComponents() = default;
    ActiveComponents(const ActiveComponents&) = default;
    ActiveComponents& operator=(const ActiveComponents&) = default;

    void SetDefaultValues() { *this = ActiveComponents(); }
    bool IsComponentActive(int dye) const;
    // Schema number, count, four indices; the schema number is not checked on loading.
    virtual void Serialize(platform::Archive& archive);
};

class CColorCalib {
public:
    static constexpr int32_t SchemaNumber = 14001;
    static constexpr std::size_t RecordSize = 296;

    double m_initial[4][4];
    double m_final[4][4];
    double m_startTime; // s
    double m_stopTime;  // s
    ActiveComponents m_active;

    CColorCalib() { SetDefaultValues(); }
    virtual ~CColorCalib() = default;
    CColorCalib(const CColorCalib&) = default;
    CColorCalib& operator=(const CColorCalib&) = default;

    void SetDefaultValues();
    // The object-serialisation form (300 bytes).
    virtual void Serialize(platform::Archive& archive);
    // A version-200 calibration whose window is not the default one keeps only its final matrix.
    void RepairVersion200();

    static void GetDefaultColorResponse(double row[4], int dye);
    static void GetDefaultColorResponseArray(double matrix[4][4]);
};

platform::Archive& operator<<(platform::Archive& archive, const CColorCalib& calib);
platform::Archive& operator>>(platform::Archive& archive, CColorCalib& calib);
// As operator>>, telling whether the version (200 or 201) was known; an unknown one leaves the
// calibration unchanged after its version number.
bool ReadColorCalib(platform::Archive& archive, CColorCalib& calib);

// Bytes of a stored blob handed to the result-record conversions.
struct GBLOB {
    const BYTE* pData = nullptr;
    DWORD nLength = 0;
};

// The final matrix and the active dye count into the laboratory result record; returns 0.
long PutColorCalibIntoStructure(const CColorCalib& calib, SEQRESULT& result);
// Reads a colour calibration record from the blob into the result record: 0, or -30956 when the
// record cannot be read (ended early or of an unknown version).
long PutBlobColorCalibIntoStructure(const GBLOB& blob, SEQRESULT& result);
