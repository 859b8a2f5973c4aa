#pragma once
// CTestParameters: the switches with which a developer or service engineer changes what the
// base-calling engine does and writes (debug logs, kept intermediate results, optional steps, the
// last step, de-echo channel and dead-time overrides, supplied run conditions). Every analysis
// parameter set owns one and stores it in its archive form.
#include <cstdint>
#include <string>

#include "platform/base/Archive.h"

class CFactoryParameters;
class CInstrumentCalib;
class CAnalysisParameters;
class CColorCalib;
class CMobilityCalib;

class CTestParameters {
public:
    // The archive format written; older formats 8001 to 8399 are read as well.
    static constexpr int32_t ArchiveFormat = 8400;
    static constexpr int DeechoChannelSlots = 8;
    static constexpr std::size_t MaxLogDirectory = 259;
    static constexpr std::size_t LogDirectoryField = 260;

    int32_t simulationMode = 0;
    int32_t useTestParameters = 0;
    int32_t generateTestLog = 0;
    int32_t setByDialog = 0;
    int32_t useDeecho = 0;
    int32_t useDespike = 1;
    int32_t storeIntermediateResults = 0;
    int32_t deechoChannels[DeechoChannelSlots] = {0, 1, 2, 3, 0, 0, 0, 0};
    int32_t deechoChannelCount = 4;
    double deadTime = 15.75; // ns
    float reserved = 0.0F;
    int32_t storeTestResults = 0;
    int32_t computeResolution = 0;
    int32_t dumpPeaks = 0;
    int32_t computeQualityValues = 1;
    int32_t maxAnalysisStep = 0;
    int32_t useSuppliedRunConditions = 0;
    float effectiveDelay = 600.0F; // s
    float targetVoltage = 8.0F;    // kV
    float targetTemperature = 40.0F;

    CTestParameters();
    CTestParameters(const CTestParameters& other) = default;
    CTestParameters& operator=(const CTestParameters& other) = default;
    virtual ~CTestParameters() = default;

    // The defaults; the test log is on when the system runs in operating state 3, and the dead
    // time is that of a default dead-time calibration. useTestParameters is left as it is.
    void SetDefaultValues();
    int CheckLogPath() const { return 1; }

    const std::string& GetLogDirectory() const { return m_logDirectory; }
    // At most MaxLogDirectory characters are kept.
    void SetLogDirectory(std::string_view directory);

    // Applies the overrides for one run: the mobility calibration's de-echo channel list becomes
    // the first deechoChannelCount (0 to 4) entries that name a channel 0 to 3, and the
    // instrument's dead time becomes deadTime. The other calibrations are not changed.
    void SetTestParameters(CFactoryParameters& factory, CInstrumentCalib& instrument,
                           CAnalysisParameters& analysis, CColorCalib& colorCalib,
                           CMobilityCalib& mobilityCalib) const;

    // Format 8400 when storing; loading reads formats up to 8400 (higher ones like 8400). A log
    // directory field without its terminator within 259 characters raises
    // ArchiveException(badSchema); the object is unchanged when loading raises.
    void Serialize(platform::Archive& archive);

private:
    std::string m_logDirectory;
};
