#pragma once
// A time program: an ordered list of events that owns them, with the computations the run engine,
// the sample data and the sample table rely on: computed start and stop times, run phases,
// duration and gel-use estimates, embedded pauses, the automatic End and stop-data events, and
// six message slots. CTimePgmHolder is how a run method keeps its one list.
#include <array>
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/method/TimePgmEvent.h"
#include "system/toolbelt/sequence/SeqList.h"

class CChannelDef;
class CTimePgmErrorList;

// The run phases an event's CollectionState holds.
enum ETimePgmPhase : LONG {
    PHASE_INITIAL = 1,
    PHASE_STARTED = 2,
    PHASE_DATA = 3,
    PHASE_POST_DATA = 4,
    PHASE_POST_DATA_TAIL = 5,
};

// The stop of an open-ended data collection that nothing after it bounds.
inline constexpr double OpenEndedStop = 9999.99;

class CTimePgmEventList : public TSeqList<CTimePgmEvent> {
public:
    static constexpr int MessageSlots = 6;
    static constexpr std::size_t MessageSize = 256;

    CTimePgmEventList();
    CTimePgmEventList(const CTimePgmEventList&) = delete;
    ~CTimePgmEventList() override { Destroy(); }

    CTimePgmEventList& operator=(const CTimePgmEventList& other);
    // Deep copy (events cloned), the computed flags and the message slots.
    virtual void CloneList(CTimePgmEventList* target) const;
    CTimePgmEvent* CloneElement(const CTimePgmEvent* event) const override { return event->CloneThis(); }
    void DeleteElement(CTimePgmEvent* event) const override { event->DeleteThis(); }

    // Sorts by computed start; see the source. True when an event moved.
    virtual int SortEvents(int computeStops, int reset);
    // The 0-based position of the pointer; 0 also when it is not in the list.
    virtual int FindEventIndex(const CTimePgmEvent* event) const;
    virtual int OrderedInsertEvent(CTimePgmEvent* event, int afterEqual);
    virtual int InsertEvent(int& index, CTimePgmEvent* event);
    virtual POSITION FindNextEventType(LONG id, POSITION after, CTimePgmEvent*& event, int& index) const;

    virtual void ComputeStartTimes(int firstIndex) = 0;
    virtual void ComputeStopTimes() = 0;
    virtual int Validate(CTimePgmErrorList* errors) = 0;
    virtual int InsertStopDataEvent() = 0;
    virtual int InsertEndEvent(int afterData) = 0;
    virtual POSITION FindFirstDataEvent(CTimePgmEvent*& event) const = 0;
    virtual POSITION FindLastDataEvent(CTimePgmEvent*& event) const = 0;
    virtual POSITION FindFirstPostDataEvent(CTimePgmEvent*& event) const = 0;
    virtual double GetDurationEstimate() = 0;
    virtual void GetEventStartStopEstimate(POSITION position, double& start, double& stop) = 0;
    virtual void GetEventStartStopEstimate(int index, double& start, double& stop) = 0;

    int AllocateMessageBuffer();
    void FreeMessageBuffer(int index);
    void GetMessageBuffer(int index, std::string& text) const;
    void SetMessageBuffer(int index, const std::string& text);
    void CloneMsgBuffer(CTimePgmEventList* target) const;

    BOOL AreStartTimesComputed() const { return m_bStartTimesComputed; }
    BOOL AreStopTimesComputed() const { return m_bStopTimesComputed; }

protected:
    void ClearComputedFlags()
    {
        m_bStartTimesComputed = FALSE;
        m_bStopTimesComputed = FALSE;
    }

    std::array<std::array<char, MessageSize>, MessageSlots> m_messages{};
    BOOL m_bStartTimesComputed = FALSE;
    BOOL m_bStopTimesComputed = FALSE;
};

class CVazTimePgmEventList : public CTimePgmEventList {
public:
    explicit CVazTimePgmEventList(CEDETECTORTYPE type = 1) : m_detectorType(type) {}
    CVazTimePgmEventList(const CVazTimePgmEventList& other);
    CVazTimePgmEventList& operator=(const CVazTimePgmEventList& other);

    // The base copy and the detector type.
    void CloneList(CTimePgmEventList* target) const override;

    void ComputeStartTimes(int firstIndex) override;
    void ComputeStopTimes() override;
    int Validate(CTimePgmErrorList* errors) override;
    int InsertStopDataEvent() override;
    int InsertEndEvent(int afterData) override;
    POSITION FindFirstDataEvent(CTimePgmEvent*& event) const override;
    POSITION FindLastDataEvent(CTimePgmEvent*& event) const override;
    POSITION FindFirstPostDataEvent(CTimePgmEvent*& event) const override;
    virtual void DeleteThis();
    double GetDurationEstimate() override;
    void GetEventStartStopEstimate(POSITION position, double& start, double& stop) override;
    void GetEventStartStopEstimate(int index, double& start, double& stop) override;

    POSITION FindNextSampleTableEventType(LONG id, POSITION after, CTimePgmEvent*& event, int& index) const;
    POSITION FindFirstSampleTableEventType(LONG id, CTimePgmEvent*& event, int& index) const;
    void CloneValidEvents(CVazTimePgmEventList* target) const;
    void SetDetectorType(CEDETECTORTYPE type);
    CEDETECTORTYPE GetDetectorType() const { return m_detectorType; }
    double GetGelEstimate() const;

    void AddEmbeddedPauses();
    void RemoveEmbeddedPauses();

    // The family's event at a position (every event of this list is one).
    static CVazTimePgmEvent* Vaz(CTimePgmEvent* event) { return static_cast<CVazTimePgmEvent*>(event); }

protected:
    void GetEventStartStopEstimate(int index, POSITION position, double& start, double& stop);
    // The first phase-3 event from the head, or the last from the tail.
    POSITION FindDataEvent(bool fromHead, CTimePgmEvent*& event) const;
    // Takes out an empty entry; the position the walk goes on from.
    POSITION RemoveEmptyEntry(POSITION entry);

private:
    CEDETECTORTYPE m_detectorType = 1;
};

// The holder through which a run method keeps its time program.
class CTimePgmHolder {
public:
    CTimePgmHolder() : m_list(new CVazTimePgmEventList(1)) {}
    CTimePgmHolder(const CTimePgmHolder&) = delete;
    CTimePgmHolder& operator=(const CTimePgmHolder&) = delete;
    virtual ~CTimePgmHolder();

    virtual void Reset() { m_list->Destroy(); }
    void Clear() { m_list->Destroy(); }
    CEDETECTORTYPE GetDetectorType() const { return 1; }
    void SetDetectorType(CEDETECTORTYPE type);
    void Recreate(CEDETECTORTYPE type);

    CVazTimePgmEventList* GetList() { return m_list; }
    const CVazTimePgmEventList* GetList() const { return m_list; }

    LONG GetTimePgmEventList(CVazTimePgmEventList& out) const;
    LONG GetTimePgmInitCond(CVazTimePgmEventList& out) const;
    void SetTimePgmEventList(const CVazTimePgmEventList& in, int sort);
    void SetTimePgmInitCond(const CVazTimePgmEventList& in, int sort);
    int GetChannelDef(CChannelDef& definition) const;

private:
    CVazTimePgmEventList* m_list; // owned
};
