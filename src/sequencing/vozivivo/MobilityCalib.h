#pragma once
// The mobility calibration: per-dye mobility curves with the further model parameters that make
// up the 13 mobility model parameters of an analysed result, the peak-width (FWHM) coefficients
// per dye, and the active dyes; with its memory-archive record (the content of a sequence
// result's mobility calibration blob) and the copy into the laboratory result record. Times are
// in seconds; every 4 x 4 matrix is indexed [dye][coefficient] and stored row by row.
#include <cstdint>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/WinTypes.h"
#include "sequencing/vozivivo/ColorCalib.h"

struct SEQRESULT;

constexpr int32_t eMOBILITY_CALIB_VERSION = 400;
int GetMobilityCalibVersion();

// ln(FWHM) as a cubic in minutes: the defaults from which every calibration starts.
extern const double DefaultFWHMCoefficients[4];

struct MobilityExpCurve {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

class CMobilityCurveSet {
public:
    int32_t m_dyeIndex;
    double m_time; // s
    MobilityExpCurve m_curves[4];

    CMobilityCurveSet() { SetDefaultValues(); }
    virtual ~CMobilityCurveSet() = default;
    CMobilityCurveSet(const CMobilityCurveSet&) = default;
    CMobilityCurveSet& operator=(const CMobilityCurveSet&) = default;
    void SetDefaultValues();
};

class CFWHMCalib {
public:
    double m_coeff[4][4];

    CFWHMCalib() { SetDefaultValues(); }
    explicit CFWHMCalib(const double coefficients[4][4]) { *this = coefficients; }
    virtual ~CFWHMCalib() = default;
    CFWHMCalib(const CFWHMCalib&) = default;
    CFWHMCalib& operator=(const CFWHMCalib&) = default;
    CFWHMCalib& operator=(const double coefficients[4][4]);

    void SetDefaultValues() { SetDefaultValues(DefaultFWHMCoefficients, 4, TRUE); }
    // Row 0 from the first n (at most 4) coefficients, the rest 0; per-minute coefficients are
    // converted to seconds (c_i / 60^i, and ln 60 added to c_0). Rows 1 to 3 copy row 0.
    void SetDefaultValues(const double* coefficients, int n, BOOL perMinute);

    // exp of the dye's polynomial at t; 0.0 for a dye outside 0..3.
    double GetFWHM(double t, int dye) const;
    static double FWHMToSigma(double fwhm);
    // Smallest (largest) FWHM of the dye over [t0, t1] and its time; 1.0 at t0 when t1 <= t0,
    // 0.0 for a dye outside 0..3.
    double GetMinFWHM(double t0, double t1, double& tAt, int dye) const;
    double GetMaxFWHM(double t0, double t1, double& tAt, int dye) const;
};

class CMobilityCalib {
public:
    int32_t m_setting1;
    double m_param11;
    double m_param12;
    double m_param13;
    double m_setting2;
    double m_setting3;
    double m_curveOffsets[4];
    CMobilityCurveSet m_initialCurves; // in memory only
    CMobilityCurveSet m_curves;
    double m_fwhm[4][4];
    std::vector<int32_t> m_activeDyes;
    double m_extraA;
    double m_extraB;
    int32_t m_extraC;
    // Channels the engine's echo removal works through, in order; set for a run from the test
    // parameters and never stored.
    std::vector<int32_t> deechoChannels;

    CMobilityCalib() { SetDefaultValues(); }
    virtual ~CMobilityCalib() = default;
    CMobilityCalib(const CMobilityCalib&) = default;
    CMobilityCalib& operator=(const CMobilityCalib&) = default;
    void SetDefaultValues();

    // Model parameter 1 to 13 as the accuracy printout and the laboratory record number them;
    // another number raises std::out_of_range.
    double GetModelParameter(int number) const;
    void SetModelParameter(int number, double value);

private:
    double* ModelParameter(int number);
};

platform::Archive& operator<<(platform::Archive& archive, const CMobilityCalib& calib);
platform::Archive& operator>>(platform::Archive& archive, CMobilityCalib& calib);
// As operator>>, telling whether the version was one the reader knows (3 or more); an older one
// leaves the calibration unchanged after its version number. More active dyes than the record
// can hold raise ArchiveException(endOfFile).
bool ReadMobilityCalib(platform::Archive& archive, CMobilityCalib& calib);

// The 13 model parameters and the active dyes (at most four digits) into the result record.
long PutMobilityCalibIntoStructure(const CMobilityCalib& calib, SEQRESULT& result);
// 0, or -30954 when the blob cannot be read.
long PutBlobMobilityCalibIntoStructure(const GBLOB& blob, SEQRESULT& result);
