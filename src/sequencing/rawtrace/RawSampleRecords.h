#pragma once
// The raw records an instrument hands over, stored unchanged (back to back, little-endian) in the
// trace blob of tblOgramData.
#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

#pragma pack(push, 1)
// One time point of the instrument's own format (raw data type 9903).
struct VAZ_SAMPLEDATA {
    DWORD TimeTick;   // bits 0-23 the running tick, bits 24-31 the return current
    BYTE CapID;       // capillary 0-7
    BYTE CapCurr;     // 1/divisor microampere
    BYTE CapTemp;     // degrees C
    BYTE CapVolt;     // 0.1 kV
    BYTE SumCurr;
    BYTE Status;      // VazStatusExtended, VazStatusNotSample
    WORD Filter1;
    WORD Filter2;
    WORD Filter3;
    WORD Filter4;
};

// One time point of the zazazizd data format (raw data type 9902).
struct ADV_SAMPLEDATA {
    LONG PointNumber;
    LONG Reserved;
    LONG Absorbance[5];  // fixed point, 28 fraction bits
    float Voltage;       // kV
    float Current;       // microampere
    float CapTemperature;
    float SecondTemperature;
    float Pressure;      // PSI
};
#pragma pack(pop)

static_assert(sizeof(VAZ_SAMPLEDATA) == 18);
static_assert(offsetof(VAZ_SAMPLEDATA, CapCurr) == 5);
static_assert(offsetof(VAZ_SAMPLEDATA, Status) == 9);
static_assert(offsetof(VAZ_SAMPLEDATA, Filter1) == 10);
static_assert(offsetof(VAZ_SAMPLEDATA, Filter4) == 16);
static_assert(sizeof(ADV_SAMPLEDATA) == 48);
static_assert(offsetof(ADV_SAMPLEDATA, Absorbance) == 8);
static_assert(offsetof(ADV_SAMPLEDATA, Voltage) == 28);
static_assert(offsetof(ADV_SAMPLEDATA, CapTemperature) == 36);
static_assert(offsetof(ADV_SAMPLEDATA, Pressure) == 44);

// Status bits of a VAZ record: extended records carry channels 8-10 (collection type 1); records
// that are not sample data are handled by run control itself.
constexpr BYTE VazStatusExtended = 2;
constexpr BYTE VazStatusNotSample = 4;

// Raw data types (the container's type, the low half of tblOgramData.nRawDataType).
constexpr LONG RAWDATATYPE_FLOAT = 0;
constexpr LONG RAWDATATYPE_ADV = 9902;
constexpr LONG RAWDATATYPE_VAZ = 9903;
constexpr LONG RAWDATATYPE_ANALYSED = 9910;
constexpr LONG RAWDATATYPE_GALVOSCAN = 9920;

// Data collection types of a data set.
enum EWYN_DATACOLLECTION_TYPE : LONG { WYN_DATACOLLECTION_NORMAL = 0, WYN_DATACOLLECTION_EXTENDED = 1 };

// Result codes of this library.
constexpr LONG RAWTRACE_OUT_OF_MEMORY = -30993;
constexpr LONG RAWTRACE_MISSING_PART = -30996;
constexpr LONG RAWTRACE_NO_HEADER = -28997;
