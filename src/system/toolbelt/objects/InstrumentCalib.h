#pragma once
// The calibration of one instrument: its id, the capillary array and gel in use, the buffer, the
// detector dead-time calibration and the data-collection constants. Run control fills one before
// each run; the sample-data storage writes its values into the sample tables; base calling reads
// the dead-time values. The system manager keeps one per instrument in shared memory in the
// plain "Map" forms below, which hold no pointers and are copied as bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/ClassRegistry.h"
#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/ObjectIDRecord.h"

// Text fields of the calibration records hold at most this many bytes.
inline constexpr std::size_t CalibTextLength = 48;
inline constexpr std::size_t CalibFieldSize = 50;

// --- Plain forms for the shared system memory ---

struct CapillaryCalib;
struct BufferCalib;
class CDeadtimeCalib;

struct CapillaryCalibMap {
    char capillaryId[CalibFieldSize];
    char partNumber[CalibFieldSize];
    char lotNumber[CalibFieldSize];
    char capillaryType[CalibFieldSize];
    double totalLengthCm;
    double lengthToDetectorCm;
    double diameterMm;
    std::int32_t installTime; // seconds since 1970, -1 when it does not fit 32 bits
    std::int32_t runs;
    std::int32_t hoursUsed;
    char gelType[CalibFieldSize];
    char gelPartNumber[CalibFieldSize];
    char gelLotNumber[CalibFieldSize];
    std::int32_t gelInstallTime;
    std::int32_t gelHoursUsed;

    CapillaryCalibMap& operator=(const CapillaryCalib& calib);
};

struct BufferCalibMap {
    char type[CalibFieldSize];
    char partNumber[CalibFieldSize];
    char lotNumber[CalibFieldSize];

    BufferCalibMap& operator=(const BufferCalib& calib);
};

struct DeadtimeCalibMap {
    double deadTime;
    double maxDeadTimeGain;
    double deadTimeGainThreshold;
    double beta;
    double gamma;
    double maxRatio;
    double deadTimeThreshold;
    double maxColorCounts[2];
    double midColorCounts[2];

    DeadtimeCalibMap& operator=(const CDeadtimeCalib& calib);
};

// The instrument id in plain form: the image of a CInstrumentID, its CObSeqID part first, as the
// shared system memory holds it in its first 820 bytes.
struct InstrumentIDMap {
    ObjectIDRecord id;
    char serialNumber[CInstrumentID::MaxTextLength + 1];
    char firmwareVersion[CInstrumentID::MaxTextLength + 1];
    char driverVersion[CInstrumentID::MaxTextLength + 1];
    char padding[2];
    std::int32_t installTime; // seconds since 1970, -1 when it does not fit 32 bits

    InstrumentIDMap& operator=(const CInstrumentID& id);
    // The id described by the plain form.
    CInstrumentID ToInstrumentID() const;
};

struct InstrumentCalibMap {
    InstrumentIDMap instrument;
    CapillaryCalibMap capillary;
    BufferCalibMap buffer;
    DeadtimeCalibMap deadtime;
    double collectionFraction;
    double scale;
    double timeOffsetFactors[4];
    double maxRawCount;
};

// --- The calibration records ---

struct CapillaryCalib {
    std::string capillaryId;   // szCapillaryID
    std::string partNumber;    // szCapillaryPartNumber
    std::string lotNumber;     // szCapillaryLotNumber
    std::string capillaryType; // szCapillaryType
    double totalLengthCm = 0.0;
    double lengthToDetectorCm = 0.0;
    double diameterMm = 0.0;
    platform::Time32 installTime;
    LONG runs = 0;
    LONG hoursUsed = 0;
    std::string gelType;
    std::string gelPartNumber;
    std::string gelLotNumber;
    platform::Time32 gelInstallDate;
    LONG gelHoursUsed = 0;

    CapillaryCalib() { SetDefaultValues(); }
    CapillaryCalib& operator=(const CapillaryCalibMap& map);

    // Empty texts, zero numbers, capillary and gel installed now (one reading of the clock).
    void SetDefaultValues();
    // A null text leaves the field as it is; others are cut to 48 bytes.
    void SetCapillaryID(const char* id);
    void SetCapillaryStrings(const char* id, const char* partNumber, const char* lotNumber, const char* type);
};

struct BufferCalib {
    std::string type;       // sBufferType
    std::string partNumber; // sBufferPartNumber
    std::string lotNumber;  // sBufferLotNumber

    BufferCalib() = default;
    BufferCalib& operator=(const BufferCalibMap& map);
    void SetDefaultValues();
};

class CDeadtimeCalib : public platform::Object {
public:
    CDeadtimeCalib() { SetDefaultValues(); }
    CDeadtimeCalib& operator=(const DeadtimeCalibMap& map);

    void SetDefaultValues();
    // Every value back to its default except the dead time.
    void UpdateToCurrentValues();
    // Section "INSTRUMENT" of the profile at `profilePath` (null: nothing happens): "Deadtime"
    // (0 <= value < 40; when it is missing or out of range nothing else is read),
    // "DeadtimeThreshold" (>= 0) and "Saturation" ("<mid> <max>" colour counts of the entry
    // the new dead time selects). A value counts only when it has at least two characters.
    void LoadINIFileValues(const char* profilePath);
    // The values are not written back; profiles are edited by hand.
    void SaveINIFileValues(const char* profilePath) const;

    // The entry of the colour counts that applies: 1 when the dead time is at or above the
    // dead-time threshold, else 0.
    int CountsEntry() const { return deadTime >= deadTimeThreshold ? 1 : 0; }

    double deadTime = 0.0;              // dDeadTime
    double maxDeadTimeGain = 0.0;       // dMaxDeadTimeGain
    double deadTimeGainThreshold = 0.0; // dDeadTimeGainThreshhold
    double beta = 0.0;                  // dDeadTimeBeta
    double gamma = 0.0;                 // dDeadTimeGamma
    double maxRatio = 0.0;              // dDeadTimeMaxRatio
    double deadTimeThreshold = 0.0;     // dDeadtimeThreshold
    double maxColorCounts[2] = {};      // dMaxColorCounts0, 1
    double midColorCounts[2] = {};      // dMidColorCounts0, 1
};

class CInstrumentCalib : public platform::Object {
public:
    static constexpr int TimeOffsetFactorCount = 4;

    CInstrumentCalib();
    // The id copied, everything else at its defaults.
    explicit CInstrumentCalib(const CInstrumentID& instrument);
    CInstrumentCalib& operator=(const InstrumentCalibMap& map);

    // The id's CObSeqID reset (type and instrument texts stay), capillary and buffer defaults,
    // then SetDefaultCalib.
    void SetDefaultValues();
    // Dead-time defaults, collection fraction 0.0216, scale 1.0, time offset factors 0.09375,
    // 0.0625, 0.03125, 0.0, maximum raw count 131070.0.
    void SetDefaultCalib();
    // SetDefaultCalib, keeping the dead time.
    void UpdateToCurrentValues();
    void LoadINIFileValues(const char* profilePath) { deadtime.LoadINIFileValues(profilePath); }
    void SaveINIFileValues(const char* profilePath) const { deadtime.SaveINIFileValues(profilePath); }

    CInstrumentID instrument;
    CapillaryCalib capillary;
    BufferCalib buffer;
    CDeadtimeCalib deadtime;
    double collectionFraction = 0.0; // dCollectionFraction
    double scale = 0.0;              // dScale
    double timeOffsetFactors[TimeOffsetFactorCount] = {}; // dTimeOffsetFactor0..3
    // Not stored: run control replaces it by what the instrument reports.
    double maxRawCount = 0.0;

private:
    void SetConstants();
};

// Fills the plain form from the calibration and returns it.
InstrumentCalibMap& Map(const CInstrumentCalib& calib, InstrumentCalibMap& map);
