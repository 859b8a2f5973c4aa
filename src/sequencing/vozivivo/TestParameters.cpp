#include "sequencing/vozivivo/TestParameters.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "sequencing/vozivivo/MobilityCalib.h"
#include "sequencing/vozivivo/RecordFields.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/InstrumentCalib.h"

using platform::Archive;

namespace {

constexpr int32_t OldestFormat = 8001;

} // namespace

CTestParameters::CTestParameters()
{
    SetDefaultValues();
}

void CTestParameters::SetDefaultValues()
{
    simulationMode = 0;
    generateTestLog = CSystemManager().GetSystemOperatingState() == SYSTEM_OPERATING_STATE_3 ? 1 : 0;
    setByDialog = 0;
    useDeecho = 0;
    useDespike = 1;
    storeIntermediateResults = 0;
    const int32_t channels[DeechoChannelSlots] = {0, 1, 2, 3, 0, 0, 0, 0};
    std::copy(std::begin(channels), std::end(channels), deechoChannels);
    deechoChannelCount = 4;
    deadTime = CDeadtimeCalib().deadTime;
    reserved = 0.0F;
    storeTestResults = 0;
    computeResolution = 0;
    dumpPeaks = 0;
    computeQualityValues = 1;
    maxAnalysisStep = 0;
    m_logDirectory.clear();
    useSuppliedRunConditions = 0;
    effectiveDelay = 600.0F;
    targetVoltage = 8.0F;
    targetTemperature = 40.0F;
}

void CTestParameters::SetLogDirectory(std::string_view directory)
{
    m_logDirectory.assign(directory.substr(0, std::min(directory.size(), MaxLogDirectory)));
}

void CTestParameters::SetTestParameters(CFactoryParameters&, CInstrumentCalib& instrument, CAnalysisParameters&,
                                        CColorCalib&, CMobilityCalib& mobilityCalib) const
{
    const int count = std::clamp(deechoChannelCount, 0, 4);
    mobilityCalib.deechoChannels.clear();
    for (int i = 0; i < count; ++i) {
        if (deechoChannels[i] >= 0 && deechoChannels[i] <= 3)
            mobilityCalib.deechoChannels.push_back(deechoChannels[i]);
    }
    instrument.deadtime.deadTime = deadTime;
}

void CTestParameters::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        archive << ArchiveFormat << simulationMode << useTestParameters << generateTestLog << setByDialog
                << useDeecho << useDespike << computeQualityValues << int32_t{0} << int32_t{0}
                << storeIntermediateResults;
        for (const int32_t channel : deechoChannels)
            archive << channel;
        archive << deechoChannelCount << deadTime << std::bit_cast<int32_t>(reserved) << storeTestResults
                << computeResolution << dumpPeaks << maxAnalysisStep;
        char field[LogDirectoryField] = {};
        std::memcpy(field, m_logDirectory.data(), m_logDirectory.size());
        archive.Write(field, sizeof field);
        archive << targetTemperature << targetVoltage << effectiveDelay << useSuppliedRunConditions;
        return;
    }

    int32_t format = 0;
    archive >> format;
    if (format < OldestFormat)
        recordfields::RaiseBadRecord();
    CTestParameters read(*this);
    int32_t word = 0;
    archive >> read.simulationMode >> read.useTestParameters >> read.generateTestLog >> read.setByDialog >>
        read.useDeecho >> read.useDespike >> word;
    read.computeQualityValues = format >= 8200 ? word : 1;
    archive >> word >> word >> read.storeIntermediateResults;
    for (int32_t& channel : read.deechoChannels)
        archive >> channel;
    int32_t reservedImage = 0;
    archive >> read.deechoChannelCount >> read.deadTime >> reservedImage >> read.storeTestResults >>
        read.computeResolution >> read.dumpPeaks;
    read.reserved = std::bit_cast<float>(reservedImage);
    if (format >= 8002 && format < 8400)
        archive >> word;
    read.maxAnalysisStep = 0;
    if (format >= 8002)
        archive >> read.maxAnalysisStep;
    char field[LogDirectoryField] = {};
    if (archive.Read(field, sizeof field) != sizeof field)
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    const char* end = std::find(field, field + sizeof field, '\0');
    if (end == field + sizeof field)
        recordfields::RaiseBadRecord();
    read.m_logDirectory.assign(static_cast<const char*>(field), end);
    if (format >= 8300)
        archive >> read.targetTemperature >> read.targetVoltage >> read.effectiveDelay >>
            read.useSuppliedRunConditions;
    *this = read;
}
