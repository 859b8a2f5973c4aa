#pragma once
// The block "MMF_VazSystemMemory" that every program of the suite shares: the system profile
// loaded from vaz.ini, the registry of running programs, the hand-over slots for texts, the
// identity of the system and its instrument, the run states and the values programs publish for
// one another. Programs built separately agree on it byte for byte, so it is a plain record of
// fixed-width fields with every offset pinned below; the ids and calibration it holds are plain
// records too (never the bytes of C++ objects).
#include <cstddef>
#include <cstdint>

#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/ObjectIDRecord.h"

class CSystemID;
class CVazVersionID;

inline constexpr char SystemMemoryName[] = "MMF_VazSystemMemory";
inline constexpr char SystemMutexName[] = "SysmasterMutex";
inline constexpr std::size_t SystemMemorySize = 11760;

inline constexpr int AppIdCount = 16;        // application ids 0 to 15 have a registry slot
inline constexpr int MaxAppInstances = 10;   // instances of one program
inline constexpr int GlobalDataSlotCount = 100;
inline constexpr int InstrumentCount = 4;    // instruments 1 to 4
inline constexpr std::size_t PathFieldSize = 260;
inline constexpr std::size_t NameFieldSize = 128;
inline constexpr std::size_t ShortFieldSize = 50;

// One registered instance of a program.
struct VazAppInfo {
    std::int32_t appId;      // -1 in an empty record
    std::uint32_t processId;
    std::uint32_t threadId;  // the program's main thread, target of its thread messages
};
static_assert(sizeof(VazAppInfo) == 12);

// The registry slot of one application id.
struct VazAppInstances {
    std::int32_t count;              // 0 to 10, the first `count` instances are in use
    std::int32_t multipleInstances;
    VazAppInfo instances[MaxAppInstances];
};
static_assert(sizeof(VazAppInstances) == 128);
static_assert(offsetof(VazAppInstances, instances) == 8);

// The id part of the system and version records is the core library's ObjectIDRecord.
static_assert(sizeof(ObjectIDRecord) == 664);

// A software version (CVazVersionID) in plain form.
struct VersionIDRecord {
    ObjectIDRecord id;
    char productName[ShortFieldSize];
    char specialBuild[ShortFieldSize];
    std::int32_t fileTime;     // seconds since 1970, -1 for none
    std::uint32_t versionHigh; // major << 16 | minor
    std::uint32_t versionLow;  // build

    // Fills the record from `version`, texts cut to their fields.
    void Store(const CVazVersionID& version);
    // The version the record describes.
    CVazVersionID Load() const;
};
static_assert(sizeof(VersionIDRecord) == 776);
static_assert(offsetof(VersionIDRecord, specialBuild) == 714);
static_assert(offsetof(VersionIDRecord, fileTime) == 764);
static_assert(offsetof(VersionIDRecord, versionLow) == 772);

// The system id (CSystemID) in plain form.
struct SystemIDRecord {
    ObjectIDRecord id;
    VersionIDRecord version;
    char userName[ShortFieldSize];     // the owner's name
    char companyName[ShortFieldSize];  // the owner's company
    char serialNumber[ShortFieldSize];
    char padding[2];

    void Store(const CSystemID& system);
    CSystemID Load() const;
};
static_assert(sizeof(SystemIDRecord) == 1592);
static_assert(offsetof(SystemIDRecord, version) == 664);
static_assert(offsetof(SystemIDRecord, userName) == 1440);
static_assert(offsetof(SystemIDRecord, companyName) == 1490);

// The calibration's plain form is the core library's own (InstrumentCalib.h); the block keeps its
// 1520 bytes.
static_assert(sizeof(InstrumentCalibMap) == 1520);

// {handler value, process id} of one application id; the value is opaque to everyone but the
// process that set it.
struct StatusHandlerPair {
    std::uint32_t handler;
    std::uint32_t processId;
};

struct SystemMemory {
    std::uint32_t mainProcessId;
    std::uint32_t mainThreadId;
    char installDirectory[PathFieldSize];
    char multiMediaDirectory[PathFieldSize];
    char iniPathname[PathFieldSize];
    char dbaseDirectory[PathFieldSize];
    char dbasePathname[PathFieldSize];
    char dbaseFilename[2][PathFieldSize]; // databases 0 and 1
    char logDirectory[PathFieldSize];
    char dbaseLogDirectory[PathFieldSize];
    char currentProject[NameFieldSize];
    char dataProject[NameFieldSize];
    char instrumentName[NameFieldSize];
    char userName[NameFieldSize];
    VazAppInstances registry[AppIdCount];
    SystemIDRecord systemId;
    std::uint8_t unused6500[4];
    InstrumentCalibMap instrumentCalib;
    std::uint32_t lastServiceDate; // seconds since 1970
    char operatorName[ShortFieldSize];
    char alarmState[ShortFieldSize];
    std::int32_t instrumentRunning[InstrumentCount];
    std::int32_t sampleRunEnabled[InstrumentCount];
    std::int32_t runState[InstrumentCount];
    VersionIDRecord sequenceAlgorithmVersion;
    std::uint16_t globalData[GlobalDataSlotCount]; // the atom of each stored text, 0 = free
    std::int32_t dbUpdateState;
    std::int32_t operatingState; // ESYSTEM_OPERATING_STATE
    std::int32_t exitDisableCount;
    char dyeNames[4][ShortFieldSize];
    std::int32_t reserved9364;
    std::uint8_t unused9368[24];
    std::int32_t reserved9392[2];
    VersionIDRecord fragmentAlgorithmVersion;
    float dyeSpectra[4][4]; // [channel][dye]
    std::int32_t peakWidthModelPresent;
    std::uint8_t padding10244[4];
    double peakWidthModel[4];
    std::int32_t peakWidthCorrectionPresent;
    std::uint8_t padding10284[4];
    double peakWidthCorrection[4];
    std::int32_t scaleModelPresent;
    std::uint8_t padding10324[4];
    double scaleModel[5];
    std::int32_t offsetModelPresent;
    std::uint8_t padding10372[4];
    double offsetModel[5];
    StatusHandlerPair statusHandlers[AppIdCount];
    std::int32_t totalInstruments;
    std::uint32_t registerProcessId;
    std::int32_t splitDatabase;
    std::int32_t reserved10556;
    char systemLogName[PathFieldSize];
    std::uint8_t reserved10820[8];
    std::uint32_t launchpadHwnd; // an opaque window id
    char sqlServerName[PathFieldSize];
    std::int32_t copyrightEndYear;
    std::int32_t reserved11096;
    char productName[NameFieldSize];
    char modelName[NameFieldSize];
    char imageName[NameFieldSize];
    char logoName[4];
    char activePlateName[NameFieldSize];
    std::int32_t reserved11616;
    std::int32_t separationLimit;
    std::int32_t reserved11624;
    std::int32_t instrumentController;
    std::uint8_t unused11632[128];
};

static_assert(sizeof(SystemMemory) == SystemMemorySize);
static_assert(offsetof(SystemMemory, mainThreadId) == 4);
static_assert(offsetof(SystemMemory, installDirectory) == 8);
static_assert(offsetof(SystemMemory, multiMediaDirectory) == 268);
static_assert(offsetof(SystemMemory, iniPathname) == 528);
static_assert(offsetof(SystemMemory, dbaseDirectory) == 788);
static_assert(offsetof(SystemMemory, dbasePathname) == 1048);
static_assert(offsetof(SystemMemory, dbaseFilename) == 1308);
static_assert(offsetof(SystemMemory, logDirectory) == 1828);
static_assert(offsetof(SystemMemory, dbaseLogDirectory) == 2088);
static_assert(offsetof(SystemMemory, currentProject) == 2348);
static_assert(offsetof(SystemMemory, dataProject) == 2476);
static_assert(offsetof(SystemMemory, instrumentName) == 2604);
static_assert(offsetof(SystemMemory, userName) == 2732);
static_assert(offsetof(SystemMemory, registry) == 2860);
static_assert(offsetof(SystemMemory, systemId) == 4908);
static_assert(offsetof(SystemMemory, systemId.id.name) == 5168);
static_assert(offsetof(SystemMemory, systemId.version) == 5572);
static_assert(offsetof(SystemMemory, systemId.userName) == 6348);
static_assert(offsetof(SystemMemory, systemId.companyName) == 6398);
static_assert(offsetof(SystemMemory, instrumentCalib) == 6504);
static_assert(offsetof(SystemMemory, instrumentCalib.instrument.id.name) == 6764);
static_assert(offsetof(SystemMemory, lastServiceDate) == 8024);
static_assert(offsetof(SystemMemory, operatorName) == 8028);
static_assert(offsetof(SystemMemory, alarmState) == 8078);
static_assert(offsetof(SystemMemory, instrumentRunning) == 8128);
static_assert(offsetof(SystemMemory, sampleRunEnabled) == 8144);
static_assert(offsetof(SystemMemory, runState) == 8160);
static_assert(offsetof(SystemMemory, sequenceAlgorithmVersion) == 8176);
static_assert(offsetof(SystemMemory, globalData) == 8952);
static_assert(offsetof(SystemMemory, dbUpdateState) == 9152);
static_assert(offsetof(SystemMemory, operatingState) == 9156);
static_assert(offsetof(SystemMemory, exitDisableCount) == 9160);
static_assert(offsetof(SystemMemory, dyeNames) == 9164);
static_assert(offsetof(SystemMemory, reserved9364) == 9364);
static_assert(offsetof(SystemMemory, reserved9392) == 9392);
static_assert(offsetof(SystemMemory, fragmentAlgorithmVersion) == 9400);
static_assert(offsetof(SystemMemory, dyeSpectra) == 10176);
static_assert(offsetof(SystemMemory, peakWidthModelPresent) == 10240);
static_assert(offsetof(SystemMemory, peakWidthModel) == 10248);
static_assert(offsetof(SystemMemory, peakWidthCorrectionPresent) == 10280);
static_assert(offsetof(SystemMemory, peakWidthCorrection) == 10288);
static_assert(offsetof(SystemMemory, scaleModelPresent) == 10320);
static_assert(offsetof(SystemMemory, scaleModel) == 10328);
static_assert(offsetof(SystemMemory, offsetModelPresent) == 10368);
static_assert(offsetof(SystemMemory, offsetModel) == 10376);
static_assert(offsetof(SystemMemory, statusHandlers) == 10416);
static_assert(offsetof(SystemMemory, totalInstruments) == 10544);
static_assert(offsetof(SystemMemory, registerProcessId) == 10548);
static_assert(offsetof(SystemMemory, splitDatabase) == 10552);
static_assert(offsetof(SystemMemory, reserved10556) == 10556);
static_assert(offsetof(SystemMemory, systemLogName) == 10560);
static_assert(offsetof(SystemMemory, launchpadHwnd) == 10828);
static_assert(offsetof(SystemMemory, sqlServerName) == 10832);
static_assert(offsetof(SystemMemory, copyrightEndYear) == 11092);
static_assert(offsetof(SystemMemory, productName) == 11100);
static_assert(offsetof(SystemMemory, modelName) == 11228);
static_assert(offsetof(SystemMemory, imageName) == 11356);
static_assert(offsetof(SystemMemory, logoName) == 11484);
static_assert(offsetof(SystemMemory, activePlateName) == 11488);
static_assert(offsetof(SystemMemory, separationLimit) == 11620);
static_assert(offsetof(SystemMemory, instrumentController) == 11628);
static_assert(offsetof(SystemMemory, unused11632) == 11632);
