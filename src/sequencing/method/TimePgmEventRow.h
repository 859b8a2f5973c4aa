#pragma once
// The columns of a time program event row, shared by the method's rows (tblTimePgmEvent) and a
// sample's rows (tblTimePgmEvent1), whose tables have the same event columns.
#include <cstdint>
#include <string>

#include "sequencing/method/VazTimePgmEvents.h"

// The row's columns into the event (the kind's defaults stand for what the row lacks).
template <class Row>
void ReadEventRow(Row& row, CVazTimePgmEvent& event)
{
    event.Event = row.GetEvent();
    event.Time.m_Value = row.GetTime_m_Value();
    event.Time.m_Unit = row.GetTime_m_Unit();
    event.Time.m_Type = row.GetTime_m_Type();
    event.Time.m_bStartTime = row.GetTime_m_bStartTime();
    event.RampTime.m_Value = row.GetRampTime_m_Value();
    event.RampTime.m_Unit = row.GetRampTime_m_Unit();
    event.Duration.m_Value = row.GetDuration_m_Value();
    event.Duration.m_Unit = row.GetDuration_m_Unit();
    event.SetComment(row.GetszComment());
    event.dAbsoluteStart = row.GetdAbsoluteStart();
    event.dAbsoluteStop = row.GetdAbsoluteStop();
    event.CollectionState = row.GetCollectionState();
    event.bValid = row.GetbValid();
    event.InjectionLocation = CVazTimePgmEvent::ClampLocation(row.GetInjectionLocation());
    event.BufferLocation = CVazTimePgmEvent::ClampLocation(row.GetBufferLocation());
    event.PurgeLocation = CVazTimePgmEvent::ClampLocation(row.GetPurgeLocation());
    event.bSampleTblEntry = row.GetbSampleTblEntry();
    event.GetValuesFromString(row.GetstrSubclassData());
}

template <class Row>
void WriteEventRow(const CVazTimePgmEvent& event, Row& row)
{
    row.SetEvent(event.Event);
    row.SetTime_m_Value(event.Time.m_Value);
    row.SetTime_m_Unit(static_cast<std::int16_t>(event.Time.m_Unit));
    row.SetTime_m_Type(static_cast<std::int16_t>(event.Time.m_Type));
    row.SetTime_m_bStartTime(static_cast<std::int16_t>(event.Time.m_bStartTime));
    row.SetRampTime_m_Value(event.RampTime.m_Value);
    row.SetRampTime_m_Unit(static_cast<std::int16_t>(event.RampTime.m_Unit));
    row.SetDuration_m_Value(event.Duration.m_Value);
    row.SetDuration_m_Unit(static_cast<std::int16_t>(event.Duration.m_Unit));
    row.SetszComment(event.szComment);
    row.SetdAbsoluteStart(event.dAbsoluteStart);
    row.SetdAbsoluteStop(event.dAbsoluteStop);
    row.SetCollectionState(event.CollectionState);
    row.SetbValid(static_cast<std::int16_t>(event.bValid));
    row.SetInjectionLocation(event.InjectionLocation);
    row.SetBufferLocation(event.BufferLocation);
    row.SetPurgeLocation(event.PurgeLocation);
    row.SetbSampleTblEntry(static_cast<std::int16_t>(event.bSampleTblEntry));
    std::string parameters;
    event.SetStringFromValues(parameters);
    row.SetstrSubclassData(parameters.c_str());
}
