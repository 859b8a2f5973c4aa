#include "sequencing/method/TimePgmEventList.h"

#include <algorithm>
#include <cstring>

#include "sequencing/method/TimePgmError.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/sequence/ChannelDef.h"

namespace {

constexpr char FreeSlot = static_cast<char>(255);

bool IsSeparateOrInject(const CTimePgmEvent& event)
{
    return event.Event == TPE_SEPARATION || event.Event == TPE_INJECTION;
}

} // namespace

CTimePgmEventList::CTimePgmEventList()
{
    for (auto& slot : m_messages) {
        slot.fill('\0');
        slot[0] = FreeSlot;
    }
}

CTimePgmEventList& CTimePgmEventList::operator=(const CTimePgmEventList& other)
{
    if (&other != this)
        other.CloneList(this);
    return *this;
}

void CTimePgmEventList::CloneList(CTimePgmEventList* target) const
{
    if (target == nullptr || target == this)
        return;
    TSeqList<CTimePgmEvent>::CloneList(static_cast<TSeqList<CTimePgmEvent>*>(target));
    target->m_bStartTimesComputed = m_bStartTimesComputed;
    target->m_bStopTimesComputed = m_bStopTimesComputed;
    CloneMsgBuffer(target);
}

int CTimePgmEventList::SortEvents(int computeStops, int reset)
{
    if (reset != 0)
        ClearComputedFlags();
    if (computeStops != 0)
        ComputeStopTimes();
    if (IsEmpty())
        return FALSE;
    POSITION previous = GetHeadPosition();
    POSITION position = previous;
    GetNext(position);
    BOOL moved = FALSE;
    while (position != nullptr) {
        const POSITION current = position;
        CTimePgmEvent* event = GetNext(position);
        if (event->dAbsoluteStart >= GetAt(previous)->dAbsoluteStart) {
            previous = current;
            continue;
        }
        RemoveAt(current);
        OrderedInsertEvent(event, TRUE);
        position = previous;
        GetNext(position);
        moved = TRUE;
    }
    if (moved && computeStops != 0)
        ComputeStopTimes();
    return moved;
}

int CTimePgmEventList::FindEventIndex(const CTimePgmEvent* event) const
{
    int index = 0;
    for (POSITION position = GetHeadPosition(); position != nullptr; ++index) {
        if (GetNext(position) == event)
            return index;
    }
    return 0;
}

int CTimePgmEventList::OrderedInsertEvent(CTimePgmEvent* event, int afterEqual)
{
    int count = 0;
    for (POSITION position = GetHeadPosition(); position != nullptr; ++count) {
        const POSITION current = position;
        const double start = GetNext(position)->dAbsoluteStart;
        if (afterEqual != 0 ? start > event->dAbsoluteStart : start >= event->dAbsoluteStart) {
            InsertBefore(current, event);
            ClearComputedFlags();
            return count;
        }
    }
    AddTail(event);
    ClearComputedFlags();
    return count;
}

int CTimePgmEventList::InsertEvent(int& index, CTimePgmEvent* event)
{
    const int given = index;
    if (event->IsAbsoluteTime()) {
        event->dAbsoluteStart = event->Time.m_Value;
        index = OrderedInsertEvent(event, TRUE);
    } else {
        const POSITION at = index >= 0 ? FindIndex(index) : nullptr;
        if (at != nullptr)
            InsertBefore(at, event);
        else
            AddTail(event);
    }
    ClearComputedFlags();
    return index != given ? TRUE : FALSE;
}

POSITION CTimePgmEventList::FindNextEventType(LONG id, POSITION after, CTimePgmEvent*& event, int& index) const
{
    int count = 0;
    POSITION position = GetHeadPosition();
    if (after != nullptr) {
        while (position != nullptr && position != after) {
            GetNext(position);
            ++count;
        }
        if (position != nullptr)
            GetNext(position);
    }
    while (position != nullptr) {
        const POSITION current = position;
        CTimePgmEvent* candidate = GetNext(position);
        ++count;
        if (candidate != nullptr && candidate->Event == id) {
            event = candidate;
            index = count;
            return current;
        }
    }
    event = nullptr;
    index = -1;
    return nullptr;
}

int CTimePgmEventList::AllocateMessageBuffer()
{
    for (int i = 0; i < MessageSlots; ++i) {
        if (m_messages[i][0] == FreeSlot) {
            m_messages[i][0] = '\0';
            return i;
        }
    }
    return -1;
}

void CTimePgmEventList::FreeMessageBuffer(int index)
{
    if (index >= 0 && index < MessageSlots)
        m_messages[index][0] = FreeSlot;
}

void CTimePgmEventList::GetMessageBuffer(int index, std::string& text) const
{
    text.clear();
    if (index < 0 || index >= MessageSlots || m_messages[index][0] == FreeSlot)
        return;
    text = m_messages[index].data();
}

void CTimePgmEventList::SetMessageBuffer(int index, const std::string& text)
{
    if (index < 0 || index >= MessageSlots)
        return;
    auto& slot = m_messages[index];
    const std::size_t length = std::min(text.size(), MessageSize - 1);
    std::memcpy(slot.data(), text.data(), length);
    slot[length] = '\0';
}

void CTimePgmEventList::CloneMsgBuffer(CTimePgmEventList* target) const
{
    if (target != nullptr)
        target->m_messages = m_messages;
}

CVazTimePgmEventList::CVazTimePgmEventList(const CVazTimePgmEventList& other) : m_detectorType(other.m_detectorType)
{
    other.CloneList(this);
}

CVazTimePgmEventList& CVazTimePgmEventList::operator=(const CVazTimePgmEventList& other)
{
    if (&other != this)
        other.CloneList(this);
    return *this;
}

void CVazTimePgmEventList::CloneList(CTimePgmEventList* target) const
{
    CTimePgmEventList::CloneList(target);
    if (auto* family = dynamic_cast<CVazTimePgmEventList*>(target))
        family->m_detectorType = m_detectorType;
}

void CVazTimePgmEventList::ComputeStartTimes(int firstIndex)
{
    double current = 0.0;
    double maxEnd = 0.0;
    LONG phase = PHASE_INITIAL;
    bool started = false;
    bool lastAbsolute = false;
    bool dataSeen = false;
    bool zeroBefore = false;
    double pendingRamp = 0.0;

    POSITION position = GetHeadPosition();
    if (firstIndex >= 1) {
        position = FindIndex(firstIndex - 1);
        if (position == nullptr)
            return;
        const CTimePgmEvent* seed = GetNext(position);
        current = seed->dAbsoluteStop;
        phase = seed->CollectionState;
        started = phase > PHASE_INITIAL;
        lastAbsolute = seed->IsAbsoluteTime() != 0;
        if (started)
            maxEnd = seed->dAbsoluteStop;
        dataSeen = phase >= PHASE_DATA;
    }
    while (position != nullptr) {
        CVazTimePgmEvent* event = Vaz(GetNext(position));
        if (event == nullptr)
            continue;
        if (!event->IsAbsoluteTime() && (started || !IsSeparateOrInject(*event))) {
            if (lastAbsolute) {
                current = maxEnd;
                lastAbsolute = false;
            }
            event->dAbsoluteStart = current;
        } else {
            lastAbsolute = true;
            started = true;
            if (!event->IsAbsoluteTime())
                event->Time.m_Value = 0.0;
            event->dAbsoluteStart = event->Time.m_Value;
            current = event->dAbsoluteStart + event->Duration.m_Value;
            maxEnd = std::max(maxEnd, current);
            if (zeroBefore && event->WaitsForRamp())
                event->dAbsoluteStart += pendingRamp;
            if (phase == PHASE_INITIAL)
                phase = PHASE_STARTED;
        }
        zeroBefore = false;
        event->Time.m_bStartTime = 0;
        if (event->IsDataCollection() && !dataSeen) {
            dataSeen = true;
            event->Time.m_bStartTime = 1;
            phase = PHASE_DATA;
        }
        if (event->Duration.m_Value == 0.0) {
            pendingRamp = event->RampTime.m_Value;
            zeroBefore = true;
        }
        event->CollectionState = phase;
    }
    m_bStartTimesComputed = TRUE;
}

void CVazTimePgmEventList::ComputeStopTimes()
{
    if (!m_bStartTimesComputed)
        ComputeStartTimes(-1);
    bool inData = false;
    double dataEnd = 0.0;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        CTimePgmEvent* event = GetNext(position);
        if (event == nullptr)
            continue;
        const bool collects = event->IsDataCollection() != 0;
        if (collects)
            inData = true;
        if (!inData)
            continue;
        if (!collects || event->Duration.m_Value != 0.0) {
            event->dAbsoluteStop = event->dAbsoluteStart + event->Duration.m_Value;
        } else {
            double span = 0.0;
            for (POSITION later = position; later != nullptr;) {
                const CTimePgmEvent* next = GetNext(later);
                if (next == nullptr)
                    continue;
                if (next->IsAbsoluteTime())
                    span = next->dAbsoluteStart - event->dAbsoluteStart;
                if (next->EndsDataCollection())
                    break;
                if (!next->IsImmediate())
                    span += next->Duration.m_Value;
            }
            event->dAbsoluteStop = span <= 0.0 ? OpenEndedStop : event->dAbsoluteStart + span;
        }
        if (collects)
            dataEnd = std::max(dataEnd, event->dAbsoluteStop);
    }
    if (inData) {
        LONG phase = PHASE_POST_DATA_TAIL;
        for (POSITION position = GetTailPosition(); position != nullptr;) {
            CTimePgmEvent* event = GetPrev(position);
            if (event == nullptr)
                continue;
            if (event->dAbsoluteStart < dataEnd)
                break;
            if (event->Event == TPE_DATA_COLLECTION)
                continue;
            if (!event->IsAbsoluteTime())
                phase = PHASE_POST_DATA;
            event->CollectionState = phase;
        }
    }
    m_bStopTimesComputed = TRUE;
}

int CVazTimePgmEventList::Validate(CTimePgmErrorList* errors)
{
    if (errors != nullptr)
        errors->Destroy();
    ComputeStopTimes();
    return TRUE;
}

int CVazTimePgmEventList::InsertStopDataEvent()
{
    for (POSITION position = GetTailPosition(); position != nullptr;) {
        const POSITION current = position;
        const CTimePgmEvent* event = GetPrev(position);
        if (event == nullptr)
            continue;
        if (event->Event == TPE_DATA_COLLECTION)
            return FALSE;
        if (event->IsDataCollection()) {
            auto* stop = new CVazDataCollectionEvent;
            stop->m_bDataCollectionOn = 0;
            stop->Time.m_Type = 0;
            stop->CollectionState = PHASE_DATA;
            stop->dAbsoluteStart = event->dAbsoluteStop;
            stop->dAbsoluteStop = event->dAbsoluteStop;
            InsertAfter(current, stop);
            return TRUE;
        }
    }
    return TRUE;
}

int CVazTimePgmEventList::InsertEndEvent(int afterData)
{
    CTimePgmEvent* anchor = nullptr;
    POSITION anchorPosition = nullptr;
    if (afterData != 0) {
        anchorPosition = FindLastDataEvent(anchor);
        if (anchorPosition == nullptr)
            return FALSE;
    } else if (!IsEmpty()) {
        anchorPosition = GetTailPosition();
        anchor = GetAt(anchorPosition);
    }
    if (anchor != nullptr && anchor->Event == TPE_END)
        return FALSE;
    auto* end = new CVazEndEvent;
    end->CollectionState = afterData != 0 ? PHASE_DATA : (!IsEmpty() ? PHASE_POST_DATA : PHASE_STARTED);
    if (anchorPosition != nullptr && anchor != nullptr) {
        end->Time.m_Type = anchor->Time.m_Type;
        end->dAbsoluteStart = anchor->dAbsoluteStop;
        end->dAbsoluteStop = anchor->dAbsoluteStop;
        InsertAfter(anchorPosition, end);
    } else {
        AddTail(end);
    }
    return TRUE;
}

POSITION CVazTimePgmEventList::FindDataEvent(bool fromHead, CTimePgmEvent*& event) const
{
    for (POSITION position = fromHead ? GetHeadPosition() : GetTailPosition(); position != nullptr;) {
        const POSITION current = position;
        CTimePgmEvent* candidate = fromHead ? GetNext(position) : GetPrev(position);
        if (candidate != nullptr && candidate->CollectionState == PHASE_DATA) {
            event = candidate;
            return current;
        }
    }
    event = nullptr;
    return nullptr;
}

POSITION CVazTimePgmEventList::FindFirstDataEvent(CTimePgmEvent*& event) const
{
    return FindDataEvent(true, event);
}

POSITION CVazTimePgmEventList::FindLastDataEvent(CTimePgmEvent*& event) const
{
    return FindDataEvent(false, event);
}

POSITION CVazTimePgmEventList::FindFirstPostDataEvent(CTimePgmEvent*& event) const
{
    CTimePgmEvent* last = nullptr;
    POSITION position = FindLastDataEvent(last);
    if (position != nullptr) {
        GetNext(position);
        if (position != nullptr) {
            event = GetAt(position);
            return position;
        }
    }
    event = nullptr;
    return nullptr;
}

void CVazTimePgmEventList::DeleteThis()
{
    Destroy();
    delete this;
}

double CVazTimePgmEventList::GetDurationEstimate()
{
    double start = 0.0;
    double stop = 0.0;
    GetEventStartStopEstimate(GetCount() + 1, nullptr, start, stop);
    return stop;
}

void CVazTimePgmEventList::GetEventStartStopEstimate(POSITION position, double& start, double& stop)
{
    GetEventStartStopEstimate(-1, position, start, stop);
}

void CVazTimePgmEventList::GetEventStartStopEstimate(int index, double& start, double& stop)
{
    GetEventStartStopEstimate(index, nullptr, start, stop);
}

void CVazTimePgmEventList::GetEventStartStopEstimate(int index, POSITION target, double& start, double& stop)
{
    ComputeStopTimes();
    double current = 0.0;
    double blockStart = 0.0;
    double blockEnd = 0.0;
    double latestTime = 0.0;
    bool inBlock = false;
    int counter = 0;
    start = 0.0;
    stop = 0.0;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION current_position = position;
        const CTimePgmEvent* event = GetNext(position);
        if (event == nullptr)
            continue;
        double eventStart = current;
        if (!event->IsAbsoluteTime()) {
            if (blockEnd <= eventStart)
                inBlock = false;
        } else {
            if (!inBlock) {
                blockStart = current;
                blockEnd = current;
                latestTime = 0.0;
                inBlock = true;
            }
            if (event->Time.m_Value > latestTime) {
                latestTime = event->Time.m_Value;
                eventStart = blockStart + event->Time.m_Value;
            }
        }
        const double eventStop = eventStart + event->GetDurationEstimate();
        if (event->IsAbsoluteTime())
            blockEnd = std::max(blockEnd, eventStop);
        current = eventStop;
        ++counter;
        start = eventStart;
        stop = eventStop;
        if (index >= 0 ? counter > index : current_position == target)
            break;
    }
}

POSITION CVazTimePgmEventList::FindNextSampleTableEventType(LONG id, POSITION after, CTimePgmEvent*& event,
                                                           int& index) const
{
    POSITION position = after;
    while ((position = FindNextEventType(id, position, event, index)) != nullptr) {
        if (Vaz(event)->bSampleTblEntry != 0)
            return position;
    }
    event = nullptr;
    index = -1;
    return nullptr;
}

POSITION CVazTimePgmEventList::FindFirstSampleTableEventType(LONG id, CTimePgmEvent*& event, int& index) const
{
    const POSITION position = FindNextSampleTableEventType(id, nullptr, event, index);
    if (position != nullptr)
        return position;
    return FindNextEventType(id, nullptr, event, index);
}

void CVazTimePgmEventList::CloneValidEvents(CVazTimePgmEventList* target) const
{
    if (target == nullptr || target == this)
        return;
    target->Destroy();
    if (IsEmpty())
        return;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = GetNext(position);
        if (event != nullptr && Vaz(const_cast<CTimePgmEvent*>(event))->IsValidEvent(target->m_detectorType))
            target->AddTail(event->CloneThis());
    }
    CloneMsgBuffer(target);
}

void CVazTimePgmEventList::SetDetectorType(CEDETECTORTYPE type)
{
    m_detectorType = type;
    for (POSITION position = GetTailPosition(); position != nullptr;) {
        const POSITION current = position;
        CTimePgmEvent* event = GetPrev(position);
        if (event != nullptr && !Vaz(event)->IsValidEvent(type)) {
            RemoveAt(current);
            DeleteElement(event);
        }
    }
}

double CVazTimePgmEventList::GetGelEstimate() const
{
    double total = 0.0;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = GetNext(position);
        if (event != nullptr)
            total += Vaz(const_cast<CTimePgmEvent*>(event))->GetGelEstimate();
    }
    return total;
}

POSITION CVazTimePgmEventList::RemoveEmptyEntry(POSITION entry)
{
    POSITION previous = entry;
    GetPrev(previous);
    RemoveAt(entry);
    if (previous == nullptr)
        return GetHeadPosition();
    GetNext(previous);
    return previous;
}

void CVazTimePgmEventList::AddEmbeddedPauses()
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        CVazTimePgmEvent* event = Vaz(GetNext(position));
        if (event == nullptr) {
            position = RemoveEmptyEntry(current);
            continue;
        }
        if (event->bEmbeddedPause == 0)
            continue;
        if (position != nullptr && GetAt(position) != nullptr && GetAt(position)->Event == TPE_PAUSE) {
            GetAt(position)->Duration = event->PauseDuration;
            continue;
        }
        auto* pause = new CVazPauseEvent;
        pause->Duration = event->PauseDuration;
        position = InsertAfter(current, pause);
        GetNext(position);
    }
}

void CVazTimePgmEventList::RemoveEmbeddedPauses()
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        CVazTimePgmEvent* event = Vaz(GetNext(position));
        if (event == nullptr) {
            position = RemoveEmptyEntry(current);
            continue;
        }
        if (event->bEmbeddedPause == 0 || position == nullptr)
            continue;
        CTimePgmEvent* next = GetAt(position);
        if (next == nullptr || next->Event != TPE_PAUSE)
            continue;
        event->PauseDuration = next->Duration;
        const POSITION pausePosition = position;
        GetNext(position);
        RemoveAt(pausePosition);
        DeleteElement(next);
    }
}

CTimePgmHolder::~CTimePgmHolder()
{
    delete m_list;
}

void CTimePgmHolder::SetDetectorType(CEDETECTORTYPE type)
{
    if (type != 1)
        m_list->SetDetectorType(type);
}

void CTimePgmHolder::Recreate(CEDETECTORTYPE type)
{
    delete m_list;
    m_list = new CVazTimePgmEventList(type);
}

LONG CTimePgmHolder::GetTimePgmEventList(CVazTimePgmEventList& out) const
{
    out.Destroy();
    m_list->CloneList(&out);
    return 0;
}

LONG CTimePgmHolder::GetTimePgmInitCond(CVazTimePgmEventList& out) const
{
    out.Destroy();
    for (POSITION position = m_list->GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = m_list->GetNext(position);
        if (event == nullptr)
            continue;
        if (event->CollectionState != PHASE_INITIAL)
            break;
        out.AddTail(event->CloneThis());
    }
    return 0;
}

void CTimePgmHolder::SetTimePgmEventList(const CVazTimePgmEventList& in, int sort)
{
    in.CloneList(m_list);
    if (sort != 0)
        m_list->SortEvents(TRUE, FALSE);
}

void CTimePgmHolder::SetTimePgmInitCond(const CVazTimePgmEventList& in, int sort)
{
    (void)sort;
    while (!m_list->IsEmpty() && m_list->GetHead() != nullptr && m_list->GetHead()->CollectionState == PHASE_INITIAL)
        m_list->DeleteElement(m_list->RemoveHead());
    for (POSITION position = in.GetTailPosition(); position != nullptr;) {
        const CTimePgmEvent* event = in.GetPrev(position);
        if (event != nullptr && !event->IsAbsoluteTime())
            m_list->AddHead(event->CloneThis());
    }
    // The clones carry the start times of the list they came from: the sort recomputes them, so
    // that stale starts never move the new initial conditions away from the head.
    m_list->SortEvents(TRUE, TRUE);
}

int CTimePgmHolder::GetChannelDef(CChannelDef& definition) const
{
    CreateDefaultVAZChannelDef(definition);
    return definition.GetChannels().GetNumberOfMembers();
}
