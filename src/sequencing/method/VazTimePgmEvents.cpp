#include "sequencing/method/VazTimePgmEvents.h"

#include "platform/base/Format.h"

using timepgmtext::ReadDouble;
using timepgmtext::ReadFlag;
using timepgmtext::ReadLong;

const char* const s_apszTimePgmEventClassnames[21] = {
    "",
    "CVazSeparationEvent",
    "CVazInjectionEvent",
    "CVazSampleTempEvent",
    "CVazCapTempEvent",
    "CVazCapTempWaitEvent",
    "CVazGalvoAlignEvent",
    "CVazGalvoTempEvent",
    "CVazCapPurgeEvent",
    "CVazManifoldPurgeEvent",
    "CVazManifoldFillEvent",
    "CVazCapFillEvent",
    "CVazDetectorEvent",
    "CVazDataStorageEvent",
    "CVazDataCollectionEvent",
    "CVazPauseEvent",
    "CVazEndEvent",
    "CVazTrayMoveEvent",
    "CVazVoltageEvent",
    "CVazTrayLiftEvent",
    "CVazDenatureFanEvent",
};

CVazTimePgmEvent* CreateVazTimePgmEvent(LONG id)
{
    switch (id) {
    case TPE_SEPARATION: return new CVazSeparationEvent;
    case TPE_INJECTION: return new CVazInjectionEvent;
    case TPE_SAMPLE_TEMP: return new CVazSampleTempEvent;
    case TPE_CAP_TEMP: return new CVazCapTempEvent;
    case TPE_CAP_TEMP_WAIT: return new CVazCapTempWaitEvent;
    case TPE_GALVO_ALIGN: return new CVazGalvoAlignEvent;
    case TPE_GALVO_TEMP: return new CVazGalvoTempEvent;
    case TPE_CAP_PURGE: return new CVazCapPurgeEvent;
    case TPE_MANIFOLD_PURGE: return new CVazManifoldPurgeEvent;
    case TPE_MANIFOLD_FILL: return new CVazManifoldFillEvent;
    case TPE_CAP_FILL: return new CVazCapFillEvent;
    case TPE_DETECTOR: return new CVazDetectorEvent;
    case TPE_DATA_STORAGE: return new CVazDataStorageEvent;
    case TPE_DATA_COLLECTION: return new CVazDataCollectionEvent;
    case TPE_PAUSE: return new CVazPauseEvent;
    case TPE_END: return new CVazEndEvent;
    case TPE_TRAY_MOVE: return new CVazTrayMoveEvent;
    case TPE_VOLTAGE: return new CVazVoltageEvent;
    case TPE_TRAY_LIFT: return new CVazTrayLiftEvent;
    case TPE_DENATURE_FAN: return new CVazDenatureFanEvent;
    default: return nullptr;
    }
}

namespace {

// n cycles of a fluidics event, with 0 counted as 1.
double Cycles(ULONG count)
{
    return count == 0 ? 1.0 : static_cast<double>(count);
}

// The fluidics kinds share these defaults.
void SetFluidicsDefaults(CVazTimePgmEvent& event, LONG id)
{
    event.Event = id;
    event.Duration.m_Value = 10.0;
    event.Time.m_Value = -1.0;
    event.CollectionState = 1;
}

} // namespace

void CVazSeparationEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_SEPARATION;
    Duration.m_Value = 6300.0;
    RampTime.m_Value = 300.0;
    m_dValue = 2.0;
    m_bCollectData = 1;
}

void CVazSeparationEvent::GetValuesFromString(const std::string& text)
{
    m_dValue = ReadDouble(text, "m_dValue");
    m_bCollectData = ReadFlag(text, "m_bCollectData");
}

void CVazSeparationEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("2 m_dValue=%f m_bCollectData=%d", m_dValue, m_bCollectData);
}

void CVazInjectionEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_INJECTION;
    Duration.m_Value = 30.0;
    RampTime.m_Value = 300.0;
    m_dValue = 2.0;
}

void CVazInjectionEvent::GetValuesFromString(const std::string& text)
{
    m_dValue = ReadDouble(text, "m_dValue");
}

void CVazInjectionEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("1 m_dValue=%f", m_dValue);
}

void CVazSampleTempEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_SAMPLE_TEMP;
    Duration.m_Value = 120.0;
    bEmbeddedPause = 1;
    PauseDuration.m_Value = 60.0;
    m_nUnused = 0;
}

void CVazCapTempEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_CAP_TEMP;
    m_dCapTemperature = 35.0;
    m_dWaitTime = 10.0;
    m_bApplyTemp = 1;
}

void CVazCapTempEvent::GetValuesFromString(const std::string& text)
{
    m_dCapTemperature = ReadDouble(text, "m_dCapTemperature");
    m_dWaitTime = ReadDouble(text, "m_dWaitTime");
    m_bApplyTemp = ReadFlag(text, "m_bApplyTemp");
}

void CVazCapTempEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("3 m_dCapTemperature=%f m_dWaitTime=%f m_bApplyTemp=%d", m_dCapTemperature, m_dWaitTime,
                            m_bApplyTemp);
}

void CVazCapTempWaitEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_CAP_TEMP_WAIT;
    m_dMaxWaitTime = 0.0;
}

void CVazCapTempWaitEvent::GetValuesFromString(const std::string& text)
{
    m_dMaxWaitTime = ReadDouble(text, "m_dMaxWaitTime");
}

void CVazCapTempWaitEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("1 m_dMaxWaitTime=%f", m_dMaxWaitTime);
}

void CVazGalvoAlignEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_GALVO_ALIGN;
}

void CVazGalvoTempEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_GALVO_TEMP;
    m_dGalvoTemperature = 25.0;
    m_dWaitTime = 0.0;
    m_bApplyTemp = 1;
}

void CVazGalvoTempEvent::GetValuesFromString(const std::string& text)
{
    m_dGalvoTemperature = ReadDouble(text, "m_dGalvoTemperature");
    m_dWaitTime = ReadDouble(text, "m_dWaitTime");
    m_bApplyTemp = ReadFlag(text, "m_bApplyTemp");
}

void CVazGalvoTempEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("3 m_dGalvoTemperature=%f m_dWaitTime=%f m_bApplyTemp=%d", m_dGalvoTemperature,
                            m_dWaitTime, m_bApplyTemp);
}

void CVazCapPurgeEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    SetFluidicsDefaults(*this, TPE_CAP_PURGE);
    m_dPurgeVolume = 400.0;
    m_dPurgePressure = 825.0;
}

void CVazCapPurgeEvent::GetValuesFromString(const std::string& text)
{
    m_dPurgeVolume = ReadDouble(text, "m_dPurgeVolume");
    m_dPurgePressure = ReadDouble(text, "m_dPurgePressure");
}

void CVazCapPurgeEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("2 m_dPurgeVolume=%f m_dPurgePressure=%f", m_dPurgeVolume, m_dPurgePressure);
}

void CVazManifoldPurgeEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    SetFluidicsDefaults(*this, TPE_MANIFOLD_PURGE);
    m_dPurgeVolume = 400.0;
    m_dPurgePressure = 400.0;
    m_nCycleCount = 1;
}

double CVazManifoldPurgeEvent::GetDurationEstimate() const
{
    return Cycles(m_nCycleCount) * 150.0;
}

double CVazManifoldPurgeEvent::GetGelEstimate() const
{
    return Cycles(m_nCycleCount) * m_dPurgeVolume;
}

void CVazManifoldPurgeEvent::GetValuesFromString(const std::string& text)
{
    m_dPurgeVolume = ReadDouble(text, "m_dPurgeVolume");
    m_dPurgePressure = ReadDouble(text, "m_dPurgePressure");
    m_nCycleCount = static_cast<ULONG>(ReadLong(text, "m_nCycleCount"));
}

void CVazManifoldPurgeEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("3 m_dPurgeVolume=%f m_dPurgePressure=%f m_nCycleCount=%d", m_dPurgeVolume,
                            m_dPurgePressure, static_cast<LONG>(m_nCycleCount));
}

void CVazManifoldFillEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    SetFluidicsDefaults(*this, TPE_MANIFOLD_FILL);
    m_dFillVolume = 150.0;
    m_dFillPressure = 825.0;
}

void CVazManifoldFillEvent::GetValuesFromString(const std::string& text)
{
    m_dFillVolume = ReadDouble(text, "m_dFillVolume");
    m_dFillPressure = ReadDouble(text, "m_dFillPressure");
}

void CVazManifoldFillEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("2 m_dFillVolume=%f m_dFillPressure=%f", m_dFillVolume, m_dFillPressure);
}

void CVazCapFillEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    SetFluidicsDefaults(*this, TPE_CAP_FILL);
    m_dFillVolume = 150.0;
    m_dFillPressure = 825.0;
    m_nCycleCount = 1;
}

double CVazCapFillEvent::GetDurationEstimate() const
{
    return Cycles(m_nCycleCount) * 220.0;
}

double CVazCapFillEvent::GetGelEstimate() const
{
    return Cycles(m_nCycleCount) * m_dFillVolume;
}

void CVazCapFillEvent::GetValuesFromString(const std::string& text)
{
    m_dFillVolume = ReadDouble(text, "m_dFillVolume");
    m_dFillPressure = ReadDouble(text, "m_dFillPressure");
    m_nCycleCount = static_cast<ULONG>(ReadLong(text, "m_nCycleCount"));
}

void CVazCapFillEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("3 m_dFillVolume=%f m_dFillPressure=%f m_nCycleCount=%d", m_dFillVolume, m_dFillPressure,
                            static_cast<LONG>(m_nCycleCount));
}

void CVazVoltageEvent::SetDefaultValues()
{
    CVazTimePgmEvent::SetDefaultValues();
    Event = TPE_VOLTAGE;
    Duration.m_Value = 300.0;
    RampTime.m_Value = 300.0;
    m_dValue = 2.0;
    m_bVoltageOn = 1;
}

void CVazVoltageEvent::GetValuesFromString(const std::string& text)
{
    m_dValue = ReadDouble(text, "m_dValue");
    m_bVoltageOn = ReadFlag(text, "m_bVoltageOn");
}

void CVazVoltageEvent::SetStringFromValues(std::string& text) const
{
    text = platform::Format("2 m_dValue=%f m_bVoltageOn=%d", m_dValue, m_bVoltageOn);
}
