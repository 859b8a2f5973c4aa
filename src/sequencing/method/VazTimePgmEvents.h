#pragma once
// The twenty kinds of time-program event of this analyser family. Each fixes its identifier, its
// defaults, its parameters with their one-line text, and the answers the list computations ask
// for (TimePgmEventList.h). A default-constructed event carries its kind's defaults.
#include <algorithm>
#include <memory>
#include <string>

#include "sequencing/method/TimePgmEvent.h"

enum VazTimePgmEventId : LONG {
    TPE_SEPARATION = 1,
    TPE_INJECTION = 2,
    TPE_SAMPLE_TEMP = 3,
    TPE_CAP_TEMP = 4,
    TPE_CAP_TEMP_WAIT = 5,
    TPE_GALVO_ALIGN = 6,
    TPE_GALVO_TEMP = 7,
    TPE_CAP_PURGE = 8,
    TPE_MANIFOLD_PURGE = 9,
    TPE_MANIFOLD_FILL = 10,
    TPE_CAP_FILL = 11,
    TPE_DETECTOR = 12,
    TPE_DATA_STORAGE = 13,
    TPE_DATA_COLLECTION = 14,
    TPE_PAUSE = 15,
    TPE_END = 16,
    TPE_TRAY_MOVE = 17,
    TPE_VOLTAGE = 18,
    TPE_TRAY_LIFT = 19,
    TPE_DENATURE_FAN = 20,
};

// Entry 0 empty, entries 1 to 20 the class names by identifier.
extern const char* const s_apszTimePgmEventClassnames[21];

// A new event of the kind with its defaults; null for an identifier outside 1 to 20.
CVazTimePgmEvent* CreateVazTimePgmEvent(LONG id);

// The copy, clone and delete operations every kind shares.
template <class Kind>
class TVazTimePgmEvent : public CVazTimePgmEvent {
public:
    void DeleteThis() override { delete this; }
    CTimePgmEvent* CloneThis() const override { return new Kind(static_cast<const Kind&>(*this)); }
};

class CVazSeparationEvent : public TVazTimePgmEvent<CVazSeparationEvent> {
public:
    CVazSeparationEvent() { CVazSeparationEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    BOOL IsDataCollection() const override { return m_bCollectData != 0 ? TRUE : FALSE; }
    BOOL WaitsForRamp() const override { return TRUE; }
    void GetEventName(std::string& name) const override { name = "Separate"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dValue = 2.0;
    LONG m_bCollectData = 1;
};

class CVazInjectionEvent : public TVazTimePgmEvent<CVazInjectionEvent> {
public:
    CVazInjectionEvent() { CVazInjectionEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    BOOL IsDataCollection() const override { return TRUE; }
    BOOL IsImmediate() const override { return FALSE; }
    BOOL WaitsForRamp() const override { return TRUE; }
    void GetEventName(std::string& name) const override { name = "Inject"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dValue = 2.0;
};

class CVazSampleTempEvent : public TVazTimePgmEvent<CVazSampleTempEvent> {
public:
    CVazSampleTempEvent() { CVazSampleTempEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 480.0 + Duration.m_Value; }
    void GetEventName(std::string& name) const override { name = "Sample Temp"; }
    void SetStringFromValues(std::string& text) const override { text = "0"; }
    LONG m_nUnused = 0; // neither stored nor read
};

class CVazCapTempEvent : public TVazTimePgmEvent<CVazCapTempEvent> {
public:
    CVazCapTempEvent() { CVazCapTempEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 0.0; }
    void GetEventName(std::string& name) const override { name = "Cap Temp"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dCapTemperature = 35.0;
    double m_dWaitTime = 10.0;
    LONG m_bApplyTemp = 1;
};

class CVazCapTempWaitEvent : public TVazTimePgmEvent<CVazCapTempWaitEvent> {
public:
    CVazCapTempWaitEvent() { CVazCapTempWaitEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    BOOL IsImmediate() const override { return FALSE; }
    double GetDurationEstimate() const override { return 120.0; }
    void GetEventName(std::string& name) const override { name = "Cap Temp Wait"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dMaxWaitTime = 0.0;
};

class CVazGalvoAlignEvent : public TVazTimePgmEvent<CVazGalvoAlignEvent> {
public:
    CVazGalvoAlignEvent() { CVazGalvoAlignEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 120.0; }
    void GetEventName(std::string& name) const override { name = "Galvo Align"; }
    void SetStringFromValues(std::string& text) const override { text = "0"; }
};

class CVazGalvoTempEvent : public TVazTimePgmEvent<CVazGalvoTempEvent> {
public:
    CVazGalvoTempEvent() { CVazGalvoTempEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 120.0; }
    void GetEventName(std::string& name) const override { name = "Galvo Temp"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dGalvoTemperature = 25.0;
    double m_dWaitTime = 0.0;
    LONG m_bApplyTemp = 1;
};

// The four fluidics kinds start with time value -1 and phase 1.
class CVazCapPurgeEvent : public TVazTimePgmEvent<CVazCapPurgeEvent> {
public:
    CVazCapPurgeEvent() { CVazCapPurgeEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 150.0; }
    double GetGelEstimate() const override { return m_dPurgeVolume; }
    void GetEventName(std::string& name) const override { name = "Cap Purge"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dPurgeVolume = 400.0;
    double m_dPurgePressure = 825.0;
};

class CVazManifoldPurgeEvent : public TVazTimePgmEvent<CVazManifoldPurgeEvent> {
public:
    CVazManifoldPurgeEvent() { CVazManifoldPurgeEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override;
    double GetGelEstimate() const override;
    void GetEventName(std::string& name) const override { name = "Manifold Purge"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dPurgeVolume = 400.0;
    double m_dPurgePressure = 400.0;
    ULONG m_nCycleCount = 1;
};

class CVazManifoldFillEvent : public TVazTimePgmEvent<CVazManifoldFillEvent> {
public:
    CVazManifoldFillEvent() { CVazManifoldFillEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override { return 220.0; }
    double GetGelEstimate() const override { return m_dFillVolume; }
    void GetEventName(std::string& name) const override { name = "Manifold Fill"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dFillVolume = 150.0;
    double m_dFillPressure = 825.0;
};

class CVazCapFillEvent : public TVazTimePgmEvent<CVazCapFillEvent> {
public:
    CVazCapFillEvent() { CVazCapFillEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    double GetDurationEstimate() const override;
    double GetGelEstimate() const override;
    void GetEventName(std::string& name) const override { name = "Cap Fill"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dFillVolume = 150.0;
    double m_dFillPressure = 825.0;
    ULONG m_nCycleCount = 1;
};

// The kinds whose only parameter is one switch.
template <class Kind>
class TVazSwitchEvent : public TVazTimePgmEvent<Kind> {
public:
    void GetValuesFromString(const std::string& text) override { m_bOn = timepgmtext::ReadFlag(text, Kind::SwitchName); }
    void SetStringFromValues(std::string& text) const override;
    void GetEventName(std::string& name) const override { name = Kind::Name; }

protected:
    LONG m_bOn = 1;
};

#define VAZ_SWITCH_EVENT(Class, Id, EventName, Member)                                  \
    class Class : public TVazSwitchEvent<Class> {                                          \
    public:                                                                                \
        static constexpr const char* Name = EventName;                                     \
        static constexpr const char* SwitchName = #Member;                                 \
        Class() { Class::SetDefaultValues(); }                                             \
        void SetDefaultValues() override                                                   \
        {                                                                                  \
            CVazTimePgmEvent::SetDefaultValues();                                          \
            Event = Id;                                                                    \
            m_bOn = 1;                                                                     \
        }                                                                                  \
        using CVazTimePgmEvent::SetDefaultValues;                                          \
        LONG& Member = m_bOn;                                                              \
        Class(const Class& other) : TVazSwitchEvent<Class>(other) {}                       \
        Class& operator=(const Class& other)                                               \
        {                                                                                  \
            TVazSwitchEvent<Class>::operator=(other);                                      \
            return *this;                                                                  \
        }                                                                                  \
    };

VAZ_SWITCH_EVENT(CVazDetectorEvent, TPE_DETECTOR, "Detector", m_bDetectorOn)
VAZ_SWITCH_EVENT(CVazDataStorageEvent, TPE_DATA_STORAGE, "Data Storage", m_bDataStorageOn)
VAZ_SWITCH_EVENT(CVazDataCollectionEvent, TPE_DATA_COLLECTION, "Data Collection", m_bDataCollectionOn)
VAZ_SWITCH_EVENT(CVazTrayMoveEvent, TPE_TRAY_MOVE, "Plate Move", m_bRaiseAfterMove)
VAZ_SWITCH_EVENT(CVazTrayLiftEvent, TPE_TRAY_LIFT, "Plate Lift", m_bRaise)
VAZ_SWITCH_EVENT(CVazDenatureFanEvent, TPE_DENATURE_FAN, "Denature Fan", m_bDenatureFanOn)
#undef VAZ_SWITCH_EVENT

class CVazPauseEvent : public TVazTimePgmEvent<CVazPauseEvent> {
public:
    CVazPauseEvent() { CVazPauseEvent::SetDefaultValues(); }
    void SetDefaultValues() override
    {
        CVazTimePgmEvent::SetDefaultValues();
        Event = TPE_PAUSE;
    }
    using CVazTimePgmEvent::SetDefaultValues;
    void GetEventName(std::string& name) const override { name = "Pause"; }
};

class CVazEndEvent : public TVazTimePgmEvent<CVazEndEvent> {
public:
    CVazEndEvent() { CVazEndEvent::SetDefaultValues(); }
    void SetDefaultValues() override
    {
        CVazTimePgmEvent::SetDefaultValues();
        Event = TPE_END;
    }
    using CVazTimePgmEvent::SetDefaultValues;
    void GetEventName(std::string& name) const override { name = "End"; }
};

class CVazVoltageEvent : public TVazTimePgmEvent<CVazVoltageEvent> {
public:
    CVazVoltageEvent() { CVazVoltageEvent::SetDefaultValues(); }
    void SetDefaultValues() override;
    using CVazTimePgmEvent::SetDefaultValues;
    BOOL WaitsForRamp() const override { return TRUE; }
    double GetDurationEstimate() const override { return std::max(RampTime.m_Value, Duration.m_Value); }
    void GetEventName(std::string& name) const override { name = "Voltage"; }
    void GetValuesFromString(const std::string& text) override;
    void SetStringFromValues(std::string& text) const override;
    double m_dValue = 2.0;
    LONG m_bVoltageOn = 1;
};

template <class Kind>
void TVazSwitchEvent<Kind>::SetStringFromValues(std::string& text) const
{
    text = std::string("1 ") + Kind::SwitchName + "=" + std::to_string(m_bOn);
}
