#include "sequencing/method/MethodText.h"

#include "platform/base/Format.h"
#include "sequencing/method/TimePgmEventList.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

const char* OnOff(LONG flag)
{
    return flag != 0 ? "on" : "off";
}

const CVazTimePgmEvent* EventAt(const CVazTimePgmEventList& list, int index)
{
    const POSITION position = index >= 0 ? list.FindIndex(index) : nullptr;
    return position != nullptr ? CVazTimePgmEventList::Vaz(list.GetAt(position)) : nullptr;
}

// The columns after the Time column of the event's row; false for a kind without a row.
bool RowRest(const CVazTimePgmEventList& list, int index, const CVazTimePgmEvent& event, std::string& rest)
{
    switch (event.Event) {
    case TPE_SEPARATION: {
        const auto& separate = static_cast<const CVazSeparationEvent&>(event);
        rest = platform::Format("\t%0.0f sec\t%0.0f sec\t%0.1f\t\t\t\t\t\t", event.Duration.m_Value,
                                event.RampTime.m_Value, separate.m_dValue);
        return true;
    }
    case TPE_INJECTION:
        rest = platform::Format("\t%0.0f sec\t\t%0.1f\t\t\t\t\t\t", event.Duration.m_Value,
                                static_cast<const CVazInjectionEvent&>(event).m_dValue);
        return true;
    case TPE_SAMPLE_TEMP: rest = platform::Format("\t%0.1f sec\t\t\t\t\t\t\t\t", event.Duration.m_Value); return true;
    case TPE_CAP_TEMP: {
        const CVazTimePgmEvent* next = EventAt(list, index + 1);
        const bool wait = next != nullptr && next->Event == TPE_CAP_TEMP_WAIT &&
                          static_cast<const CVazCapTempWaitEvent*>(next)->m_dMaxWaitTime > 0;
        rest = platform::Format("\t\t\t\t%0.1f\t%s\t\t\t\t",
                                static_cast<const CVazCapTempEvent&>(event).m_dCapTemperature, wait ? "yes" : "no");
        return true;
    }
    case TPE_CAP_TEMP_WAIT:
        rest = platform::Format("\t\t\t\t\t%s\t\t\t\t",
                                static_cast<const CVazCapTempWaitEvent&>(event).m_dMaxWaitTime > 0 ? "yes" : "no");
        return true;
    case TPE_GALVO_ALIGN:
    case TPE_END: rest = "\t\t\t\t\t\t\t\t\t"; return true;
    case TPE_MANIFOLD_PURGE: {
        const auto& purge = static_cast<const CVazManifoldPurgeEvent&>(event);
        rest = platform::Format("\t\t\t\t\t\t%0.3f PSI\t%0.1f ul\t%d\t", purge.m_dPurgePressure, purge.m_dPurgeVolume,
                                static_cast<LONG>(purge.m_nCycleCount));
        return true;
    }
    case TPE_CAP_FILL: {
        const auto& fill = static_cast<const CVazCapFillEvent&>(event);
        rest = platform::Format("\t\t\t\t\t\t%0.3f PSI\t%0.1f ul\t%d\t", fill.m_dFillPressure, fill.m_dFillVolume,
                                static_cast<LONG>(fill.m_nCycleCount));
        return true;
    }
    case TPE_DATA_COLLECTION:
        rest = std::string("\t\t\t\t\t\t\t\t\t") +
               OnOff(static_cast<const CVazDataCollectionEvent&>(event).m_bDataCollectionOn);
        return true;
    case TPE_PAUSE: rest = platform::Format("\t%0.1f sec\t\t\t\t\t\t\t\t", event.Duration.m_Value); return true;
    case TPE_TRAY_MOVE:
        rest = std::string("\t\t\t\t\t\t\t\t\t") + OnOff(static_cast<const CVazTrayMoveEvent&>(event).m_bRaiseAfterMove);
        return true;
    case TPE_VOLTAGE: {
        const auto& voltage = static_cast<const CVazVoltageEvent&>(event);
        rest = platform::Format("\t%0.1f sec\t%0.0f sec\t%0.1f\t\t\t\t\t\t%s", event.Duration.m_Value,
                                event.RampTime.m_Value, voltage.m_dValue, OnOff(voltage.m_bVoltageOn));
        return true;
    }
    case TPE_TRAY_LIFT:
        rest = std::string("\t\t\t\t\t\t\t\t\t") + OnOff(static_cast<const CVazTrayLiftEvent&>(event).m_bRaise);
        return true;
    case TPE_DENATURE_FAN:
        rest = std::string("\t\t\t\t\t\t\t\t\t") +
               OnOff(static_cast<const CVazDenatureFanEvent&>(event).m_bDenatureFanOn);
        return true;
    default: return false;
    }
}

const char* RowName(LONG kind)
{
    switch (kind) {
    case TPE_SEPARATION: return "Separation";
    case TPE_INJECTION: return "Inject";
    case TPE_SAMPLE_TEMP: return "Denature";
    case TPE_CAP_TEMP: return "Capillary Temp";
    case TPE_CAP_TEMP_WAIT: return "Capillary Temp Wait";
    case TPE_GALVO_ALIGN: return "Optical Alignment";
    case TPE_MANIFOLD_PURGE: return "Manifold Purge";
    case TPE_CAP_FILL: return "Capillary Fill";
    case TPE_DATA_COLLECTION: return "Data Collection";
    case TPE_PAUSE: return "Pause";
    case TPE_END: return "Method End";
    case TPE_TRAY_MOVE: return "Plate Move";
    case TPE_VOLTAGE: return "Voltage";
    case TPE_TRAY_LIFT: return "Plate Lift";
    case TPE_DENATURE_FAN: return "Denature Fan";
    default: return "";
    }
}

std::string TimeColumn(LONG type, double value)
{
    return type == 1 ? platform::Format("%0.1f sec", value) : std::string("Seq");
}

} // namespace

const CVazTimePgmEvent* FindNthEvent(const CVazTimePgmEventList& list, LONG kind, int n)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = list.GetNext(position);
        if (event != nullptr && event->Event == kind && --n == 0)
            return CVazTimePgmEventList::Vaz(const_cast<CTimePgmEvent*>(event));
    }
    return nullptr;
}

BOOL MethodFileLine(const CVazTimePgmEventList& list, int line, std::string& text)
{
    text.clear();
    if (line == 0) {
        text = MethodFormatLine;
        return TRUE;
    }
    if (line == 1) {
        text = MethodTitleLine;
        return TRUE;
    }
    const CVazTimePgmEvent* event = EventAt(list, line - 2);
    if (event == nullptr || event->Event == 0)
        return TRUE;
    if (event->Time.m_Type != 0 && event->Time.m_Type != 1)
        return TRUE;
    std::string rest;
    if (!RowRest(list, line - 2, *event, rest))
        return FALSE;
    text = std::string(RowName(event->Event)) + "\t" + TimeColumn(event->Time.m_Type, event->Time.m_Value) + rest;
    if (event->Event == TPE_SAMPLE_TEMP && event->bEmbeddedPause != 0) {
        // The pause of an absolutely timed denature starts when the denature ends.
        const double pauseStart = event->Time.m_Value + event->Duration.m_Value;
        text += "\r\nPause\t" + TimeColumn(event->Time.m_Type, pauseStart) +
                platform::Format("\t%0.1f sec\t\t\t\t\t\t\t\t", event->PauseDuration.m_Value);
    }
    return TRUE;
}

BOOL MethodSummaryLine(const CVazTimePgmEventList& list, int line, std::string& text)
{
    text.clear();
    const CVazTimePgmEvent* separate = FindNthEvent(list, TPE_SEPARATION, 1);
    const CVazTimePgmEvent* voltage = FindNthEvent(list, TPE_VOLTAGE, 1);
    const auto need = [&](LONG kind) { return FindNthEvent(list, kind, 1); };
    switch (line) {
    case 1: {
        const auto* capTemp = static_cast<const CVazCapTempEvent*>(need(TPE_CAP_TEMP));
        if (capTemp == nullptr)
            return FALSE;
        text = platform::Format("Capillary Temperature:  \t\t%.0f \xC2\xB0"
                                "C",
                                capTemp->m_dCapTemperature);
        return TRUE;
    }
    case 2: {
        const auto* wait = static_cast<const CVazCapTempWaitEvent*>(need(TPE_CAP_TEMP_WAIT));
        if (wait == nullptr)
            return FALSE;
        text = platform::Format("Wait for temp: \t\t\t\t%s", wait->m_dMaxWaitTime > 0 ? "Yes" : "No");
        return TRUE;
    }
    case 4:
        text = platform::Format("Denature Temperature:   \t\t%.0f \xC2\xB0"
                                "C",
                                90.0);
        return TRUE;
    case 5:
    case 6: {
        const CVazTimePgmEvent* denature = need(TPE_SAMPLE_TEMP);
        if (denature == nullptr)
            return FALSE;
        text = line == 5 ? platform::Format("Denature Duration:      \t\t%0.0f sec.", denature->Duration.m_Value)
                         : platform::Format("Pause After Denature:      \t\t%0.0f min.",
                                            denature->PauseDuration.m_Value / 60.0);
        return TRUE;
    }
    case 8:
    case 9: {
        const CVazTimePgmEvent* inject = need(TPE_INJECTION);
        if (inject == nullptr)
            return FALSE;
        text = line == 8 ? platform::Format("Injection Voltage:      \t\t%0.1f kV",
                                            static_cast<const CVazInjectionEvent*>(inject)->m_dValue)
                         : platform::Format("Injection Duration:     \t\t%0.0f sec.", inject->Duration.m_Value);
        return TRUE;
    }
    case 11:
        if (separate == nullptr)
            return FALSE;
        text = platform::Format(voltage == nullptr ? "Separation Voltage:     \t\t%0.1f kV"
                                                   : "Primary Voltage Stage 1:     \t\t%0.1f kV",
                                static_cast<const CVazSeparationEvent*>(separate)->m_dValue);
        return TRUE;
    case 12:
        if (separate == nullptr)
            return FALSE;
        text = platform::Format("Total Separation Duration:    \t\t%0.1f min.", separate->Duration.m_Value / 60.0);
        return TRUE;
    case 13:
        if (voltage == nullptr)
            return TRUE;
        if (separate == nullptr)
            return FALSE;
        text = platform::Format("Ramp Duration Stage 1:    \t\t%0.1f min.", separate->RampTime.m_Value / 60.0);
        return TRUE;
    case 15:
        if (voltage != nullptr)
            text = platform::Format("Separation Voltage Stage 2:     \t%0.1f kV",
                                    static_cast<const CVazVoltageEvent*>(voltage)->m_dValue);
        return TRUE;
    case 16:
        if (voltage != nullptr && separate != nullptr)
            text = platform::Format("Start Time Stage 2:    \t\t%0.1f min.",
                                    (voltage->Time.m_Value - separate->Time.m_Value) / 60.0);
        return TRUE;
    case 17:
        if (voltage != nullptr)
            text = platform::Format("Ramp Duration Stage 2:    \t\t%0.1f min.", voltage->RampTime.m_Value / 60.0);
        return TRUE;
    default: return TRUE;
    }
}
