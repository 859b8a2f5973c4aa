#pragma once
// One event of a run method's time program: the generic event (time, duration, ramp time,
// comment, computed start and stop) and the event of this analyser family, which adds the plate
// positions, the sample-table flag and an embedded pause. The twenty concrete kinds
// (VazTimePgmEvents.h) derive from CVazTimePgmEvent. Times are seconds; the unit codes travel with
// their values and scale nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// The detector a time program is meant for; every event of this family is valid for all of them.
using CEDETECTORTYPE = LONG;

struct CTimePgmTime {
    LONG m_Type = 0; // 1 absolute, anything else sequential
    double m_Value = 0.0;
    LONG m_Unit = 2;
    LONG m_bStartTime = 0;
};

struct CTimePgmSpan {
    double m_Value = 0.0;
    LONG m_Unit = 1;
};

class CTimePgmEvent {
public:
    static constexpr std::size_t CommentSize = 24;

    CTimePgmEvent() { CTimePgmEvent::SetDefaultValues(); }
    CTimePgmEvent(const CTimePgmEvent&) = default;
    CTimePgmEvent& operator=(const CTimePgmEvent&) = default;
    virtual ~CTimePgmEvent() = default;

    virtual void Destroy() = 0;
    virtual void SetDefaultValues();
    virtual BOOL IsDataCollection() const = 0;
    virtual BOOL EndsDataCollection() const = 0;
    virtual BOOL IsImmediate() const = 0;
    virtual void DeleteThis() = 0;
    virtual CTimePgmEvent* CloneThis() const = 0;
    virtual double GetDurationEstimate() const { return Duration.m_Value; }
    virtual void GetEventName(std::string& name) const = 0;
    // Reads the kind's parameters by name out of one line of text; a missing name reads as 0.
    virtual void GetValuesFromString(const std::string& text) { (void)text; }
    // Writes the kind's parameters as one line ("count name=value ..."); kinds without a text of
    // their own leave `text` as it was.
    virtual void SetStringFromValues(std::string& text) const { (void)text; }

    BOOL IsAbsoluteTime() const { return Time.m_Type == 1 ? TRUE : FALSE; }
    // The comment cut to the field (at most 23 bytes, never inside a UTF-8 character).
    void SetComment(std::string_view comment);
    std::string GetComment() const { return szComment; }

    // Appends the debug text to `buffer` while it fits in `remaining`, which shrinks by what was
    // appended.
    void Dump(std::string& buffer, LONG& remaining) const;

    CTimePgmTime Time;
    LONG Event = 0;
    CTimePgmSpan RampTime;
    CTimePgmSpan Duration;
    char szComment[CommentSize] = {};
    double dAbsoluteStart = 0.0;
    double dAbsoluteStop = 0.0;
    LONG CollectionState = 0;
    LONG bValid = 0;
};

class CVazTimePgmEvent : public CTimePgmEvent {
public:
    // Plate positions are stored as 32-bit numbers; a stored value beyond 16 bits loads as the
    // nearest bound.
    static std::int16_t ClampLocation(LONG stored);

    CVazTimePgmEvent() { CVazTimePgmEvent::SetDefaultValues(); }
    CVazTimePgmEvent(const CVazTimePgmEvent&) = default;
    CVazTimePgmEvent& operator=(const CVazTimePgmEvent&) = default;
    ~CVazTimePgmEvent() override { CVazTimePgmEvent::Destroy(); }

    void Destroy() override {}
    void SetDefaultValues() override;
    virtual void SetDefaultValues(LONG) { SetDefaultValues(); }
    virtual void CreateAssocData(class CTimePgmEventList* list) { (void)list; }
    virtual void DeleteAssocData(class CTimePgmEventList* list) { (void)list; }
    BOOL IsDataCollection() const override { return FALSE; }
    BOOL EndsDataCollection() const override { return FALSE; }
    BOOL IsImmediate() const override { return TRUE; }
    void DeleteThis() override { delete this; }
    CTimePgmEvent* CloneThis() const override { return new CVazTimePgmEvent(*this); }
    void GetEventName(std::string& name) const override { name = "Vaz Time Pgm Event"; }
    virtual BOOL WaitsForRamp() const { return FALSE; }
    virtual BOOL IsValidEvent(CEDETECTORTYPE type) const
    {
        (void)type;
        return TRUE;
    }
    virtual double GetGelEstimate() const { return 0.0; }

    void Dump(std::string& buffer, LONG& remaining) const;

    std::int16_t InjectionLocation = 0;
    std::int16_t BufferLocation = 0;
    std::int16_t PurgeLocation = 0;
    LONG bSampleTblEntry = 1;
    LONG bEmbeddedPause = 0;
    CTimePgmSpan PauseDuration{0.0, 2};
};

// Parameter texts: "%f" for doubles and "%d" for counts and flags, in the C locale; reading
// finds the first occurrence of the name, skips to the next "=" and converts what follows
// (atof, atol, atoi); a missing name gives 0.
namespace timepgmtext {
double ReadDouble(const std::string& text, std::string_view name);
LONG ReadLong(const std::string& text, std::string_view name);
LONG ReadFlag(const std::string& text, std::string_view name);
} // namespace timepgmtext
