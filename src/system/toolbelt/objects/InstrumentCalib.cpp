#include "system/toolbelt/objects/InstrumentCalib.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/base/FixedText.h"
#include "platform/base/NumberText.h"
#include "platform/base/ProfileFile.h"

// The shared memory holds these as bytes: no pointers, no constructors, fixed places.
static_assert(std::is_trivially_copyable_v<InstrumentCalibMap> && std::is_standard_layout_v<InstrumentCalibMap>);
static_assert(offsetof(CapillaryCalibMap, totalLengthCm) == 200);
static_assert(offsetof(CapillaryCalibMap, installTime) == 224);
static_assert(offsetof(CapillaryCalibMap, gelType) == 236);
static_assert(offsetof(CapillaryCalibMap, gelInstallTime) == 388);
static_assert(sizeof(CapillaryCalibMap) == 400);
static_assert(sizeof(BufferCalibMap) == 150);
static_assert(sizeof(DeadtimeCalibMap) == 88);
static_assert(offsetof(InstrumentIDMap, id.name) == 260);
static_assert(offsetof(InstrumentIDMap, serialNumber) == 664);
static_assert(offsetof(InstrumentIDMap, installTime) == 816);
static_assert(sizeof(InstrumentIDMap) == 820);
static_assert(offsetof(InstrumentCalibMap, capillary) == 824);
static_assert(offsetof(InstrumentCalibMap, buffer) == 1224);
static_assert(offsetof(InstrumentCalibMap, deadtime) == 1376);
static_assert(offsetof(InstrumentCalibMap, collectionFraction) == 1464);
static_assert(sizeof(InstrumentCalibMap) == 1520);

namespace {

constexpr double DefaultDeadTime = 15.75;
constexpr double DefaultMaxColorCounts[2] = {128000.0, 80000.0};
constexpr double DefaultMidColorCounts[2] = {64000.0, 40000.0};
constexpr const char* ProfileSection = "INSTRUMENT";

std::string CalibText(std::string_view text)
{
    return std::string(text.substr(0, CalibTextLength));
}

template <std::size_t N>
void ToField(char (&field)[N], std::string_view text)
{
    platform::CopyToField(field, text.substr(0, CalibTextLength));
}

// A profile value, when it has at least two characters.
std::optional<std::string> ProfileValue(const platform::ProfileFile& profile, const char* key)
{
    auto value = profile.ReadString(ProfileSection, key);
    if (!value || value->size() < 2) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseNumber(std::string_view text, std::size_t* used = nullptr)
{
    std::size_t end = 0;
    const double value = platform::StrToD(text, &end);
    if (end == 0) {
        return std::nullopt;
    }
    if (used != nullptr) {
        *used = end;
    }
    return value;
}

// The dead-time record and its plain form name their values alike.
template <class From, class To>
void CopyDeadtimeValues(const From& from, To& to)
{
    to.deadTime = from.deadTime;
    to.maxDeadTimeGain = from.maxDeadTimeGain;
    to.deadTimeGainThreshold = from.deadTimeGainThreshold;
    to.beta = from.beta;
    to.gamma = from.gamma;
    to.maxRatio = from.maxRatio;
    to.deadTimeThreshold = from.deadTimeThreshold;
    for (int i = 0; i < 2; ++i) {
        to.maxColorCounts[i] = from.maxColorCounts[i];
        to.midColorCounts[i] = from.midColorCounts[i];
    }
}

} // namespace

// --- plain forms ---

CapillaryCalibMap& CapillaryCalibMap::operator=(const CapillaryCalib& calib)
{
    ToField(capillaryId, calib.capillaryId);
    ToField(partNumber, calib.partNumber);
    ToField(lotNumber, calib.lotNumber);
    ToField(capillaryType, calib.capillaryType);
    totalLengthCm = calib.totalLengthCm;
    lengthToDetectorCm = calib.lengthToDetectorCm;
    diameterMm = calib.diameterMm;
    installTime = StoredRecordTime(calib.installTime);
    runs = calib.runs;
    hoursUsed = calib.hoursUsed;
    ToField(gelType, calib.gelType);
    ToField(gelPartNumber, calib.gelPartNumber);
    ToField(gelLotNumber, calib.gelLotNumber);
    gelInstallTime = StoredRecordTime(calib.gelInstallDate);
    gelHoursUsed = calib.gelHoursUsed;
    return *this;
}

BufferCalibMap& BufferCalibMap::operator=(const BufferCalib& calib)
{
    ToField(type, calib.type);
    ToField(partNumber, calib.partNumber);
    ToField(lotNumber, calib.lotNumber);
    return *this;
}

DeadtimeCalibMap& DeadtimeCalibMap::operator=(const CDeadtimeCalib& calib)
{
    CopyDeadtimeValues(calib, *this);
    return *this;
}

InstrumentIDMap& InstrumentIDMap::operator=(const CInstrumentID& instrument)
{
    id.Store(instrument);
    platform::CopyToField(serialNumber, instrument.GetSerialNumber());
    platform::CopyToField(firmwareVersion, instrument.GetFirmwareVersion());
    platform::CopyToField(driverVersion, instrument.GetDriverVersion());
    padding[0] = padding[1] = 0;
    installTime = StoredRecordTime(instrument.GetInstallTime());
    return *this;
}

CInstrumentID InstrumentIDMap::ToInstrumentID() const
{
    CInstrumentID instrument;
    id.Load(instrument);
    instrument.SetSerialNumber(platform::FieldText(serialNumber));
    instrument.SetFirmwareVersion(platform::FieldText(firmwareVersion));
    instrument.SetDriverVersion(platform::FieldText(driverVersion));
    instrument.SetInstallTime(platform::Time32::FromStored32(installTime));
    return instrument;
}

// --- capillary and buffer ---

CapillaryCalib& CapillaryCalib::operator=(const CapillaryCalibMap& map)
{
    capillaryId = CalibText(platform::FieldText(map.capillaryId));
    partNumber = CalibText(platform::FieldText(map.partNumber));
    lotNumber = CalibText(platform::FieldText(map.lotNumber));
    capillaryType = CalibText(platform::FieldText(map.capillaryType));
    totalLengthCm = map.totalLengthCm;
    lengthToDetectorCm = map.lengthToDetectorCm;
    diameterMm = map.diameterMm;
    installTime = platform::Time32::FromStored32(map.installTime);
    runs = map.runs;
    hoursUsed = map.hoursUsed;
    gelType = CalibText(platform::FieldText(map.gelType));
    gelPartNumber = CalibText(platform::FieldText(map.gelPartNumber));
    gelLotNumber = CalibText(platform::FieldText(map.gelLotNumber));
    gelInstallDate = platform::Time32::FromStored32(map.gelInstallTime);
    gelHoursUsed = map.gelHoursUsed;
    return *this;
}

void CapillaryCalib::SetDefaultValues()
{
    const platform::Time32 now = platform::Time32::GetCurrentTime();
    capillaryId.clear();
    partNumber.clear();
    lotNumber.clear();
    capillaryType.clear();
    totalLengthCm = 0.0;
    lengthToDetectorCm = 0.0;
    diameterMm = 0.0;
    installTime = now;
    runs = 0;
    hoursUsed = 0;
    gelType.clear();
    gelPartNumber.clear();
    gelLotNumber.clear();
    gelInstallDate = now;
    gelHoursUsed = 0;
}

void CapillaryCalib::SetCapillaryID(const char* id)
{
    if (id != nullptr) {
        capillaryId = CalibText(id);
    }
}

void CapillaryCalib::SetCapillaryStrings(const char* id, const char* part, const char* lot, const char* type)
{
    SetCapillaryID(id);
    if (part != nullptr) {
        partNumber = CalibText(part);
    }
    if (lot != nullptr) {
        lotNumber = CalibText(lot);
    }
    if (type != nullptr) {
        capillaryType = CalibText(type);
    }
}

BufferCalib& BufferCalib::operator=(const BufferCalibMap& map)
{
    type = CalibText(platform::FieldText(map.type));
    partNumber = CalibText(platform::FieldText(map.partNumber));
    lotNumber = CalibText(platform::FieldText(map.lotNumber));
    return *this;
}

void BufferCalib::SetDefaultValues()
{
    type.clear();
    partNumber.clear();
    lotNumber.clear();
}

// --- dead time ---

CDeadtimeCalib& CDeadtimeCalib::operator=(const DeadtimeCalibMap& map)
{
    CopyDeadtimeValues(map, *this);
    return *this;
}

void CDeadtimeCalib::SetDefaultValues()
{
    deadTime = DefaultDeadTime;
    UpdateToCurrentValues();
}

void CDeadtimeCalib::UpdateToCurrentValues()
{
    maxDeadTimeGain = 10.0;
    deadTimeGainThreshold = 15.0;
    beta = 0.25;
    gamma = 0.0;
    maxRatio = 0.6;
    deadTimeThreshold = 20.0;
    for (int i = 0; i < 2; ++i) {
        maxColorCounts[i] = DefaultMaxColorCounts[i];
        midColorCounts[i] = DefaultMidColorCounts[i];
    }
}

void CDeadtimeCalib::LoadINIFileValues(const char* profilePath)
{
    if (profilePath == nullptr) {
        return;
    }
    const platform::ProfileFile profile(profilePath);
    const auto deadTimeText = ProfileValue(profile, "Deadtime");
    const std::optional<double> newDeadTime = deadTimeText ? ParseNumber(*deadTimeText) : std::nullopt;
    if (!newDeadTime || !(*newDeadTime >= 0.0 && *newDeadTime < 40.0)) {
        return;
    }
    deadTime = *newDeadTime;

    if (const auto thresholdText = ProfileValue(profile, "DeadtimeThreshold")) {
        const std::optional<double> threshold = ParseNumber(*thresholdText);
        if (threshold && *threshold >= 0.0) {
            deadTimeThreshold = *threshold;
        }
    }

    if (const auto saturationText = ProfileValue(profile, "Saturation")) {
        std::size_t used = 0;
        const std::optional<double> mid = ParseNumber(*saturationText, &used);
        const std::optional<double> max =
            mid ? ParseNumber(std::string_view(*saturationText).substr(used)) : std::nullopt;
        if (mid && max) {
            const int entry = CountsEntry();
            midColorCounts[entry] = *mid;
            maxColorCounts[entry] = *max;
        }
    }
}

void CDeadtimeCalib::SaveINIFileValues(const char* profilePath) const
{
    (void)profilePath;
}

// --- the calibration ---

CInstrumentCalib::CInstrumentCalib()
{
    SetDefaultValues();
}

CInstrumentCalib::CInstrumentCalib(const CInstrumentID& id) : instrument(id)
{
    SetDefaultCalib();
}

CInstrumentCalib& CInstrumentCalib::operator=(const InstrumentCalibMap& map)
{
    instrument = map.instrument.ToInstrumentID();
    capillary = map.capillary;
    buffer = map.buffer;
    deadtime = map.deadtime;
    collectionFraction = map.collectionFraction;
    scale = map.scale;
    for (int i = 0; i < TimeOffsetFactorCount; ++i) {
        timeOffsetFactors[i] = map.timeOffsetFactors[i];
    }
    maxRawCount = map.maxRawCount;
    return *this;
}

void CInstrumentCalib::SetDefaultValues()
{
    instrument.SetDefaultValues();
    capillary.SetDefaultValues();
    buffer.SetDefaultValues();
    SetDefaultCalib();
}

void CInstrumentCalib::SetDefaultCalib()
{
    deadtime.SetDefaultValues();
    SetConstants();
}

void CInstrumentCalib::UpdateToCurrentValues()
{
    deadtime.UpdateToCurrentValues();
    SetConstants();
}

void CInstrumentCalib::SetConstants()
{
    collectionFraction = 0.0216;
    scale = 1.0;
    for (int i = 0; i < TimeOffsetFactorCount - 1; ++i) {
        timeOffsetFactors[i] = (3 - i) * 0.03125;
    }
    timeOffsetFactors[TimeOffsetFactorCount - 1] = 0.0;
    maxRawCount = 131070.0;
}

InstrumentCalibMap& Map(const CInstrumentCalib& calib, InstrumentCalibMap& map)
{
    map.instrument = calib.instrument;
    map.capillary = calib.capillary;
    map.buffer = calib.buffer;
    map.deadtime = calib.deadtime;
    map.collectionFraction = calib.collectionFraction;
    map.scale = calib.scale;
    for (int i = 0; i < CInstrumentCalib::TimeOffsetFactorCount; ++i) {
        map.timeOffsetFactors[i] = calib.timeOffsetFactors[i];
    }
    map.maxRawCount = calib.maxRawCount;
    return map;
}
