#include "sequencing/method/TimePgmEventList.h"

#include <gtest/gtest.h>

#include "MethodTestSupport.h"

#include <string>
#include <vector>

#include "sequencing/method/TimePgmError.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

using methodtest::Ids;
using methodtest::Phases;

template <class Kind>
Kind* Add(CVazTimePgmEventList& list, double duration = -1, int absolute = 0, double time = 0)
{
    auto* event = new Kind;
    if (duration >= 0)
        event->Duration.m_Value = duration;
    event->Time.m_Type = absolute;
    event->Time.m_Value = time;
    list.AddTail(event);
    return event;
}

TEST(TimePgmEventList, AnEmptyListEstimatesNothing)
{
    CVazTimePgmEventList list;
    double start = 1;
    double stop = 1;
    list.GetEventStartStopEstimate(0, start, stop);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(stop, 0.0);
    EXPECT_EQ(list.GetDurationEstimate(), 0.0);
    EXPECT_EQ(list.GetGelEstimate(), 0.0);
    CTimePgmEvent* event = nullptr;
    EXPECT_EQ(list.FindFirstDataEvent(event), nullptr);
    EXPECT_EQ(event, nullptr);
    EXPECT_TRUE(list.InsertStopDataEvent());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.InsertEndEvent(FALSE));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->Event, TPE_END);
    EXPECT_EQ(list.GetHead()->CollectionState, PHASE_STARTED);
    EXPECT_FALSE(list.InsertEndEvent(FALSE)); // it already ends with one
}

TEST(TimePgmEventList, StartTimesPhasesAndThePendingRamp)
{
    CVazTimePgmEventList list;
    auto* capTemp = Add<CVazCapTempEvent>(list);
    auto* denature = Add<CVazSampleTempEvent>(list);
    auto* inject = Add<CVazInjectionEvent>(list, 0.0);
    inject->Time.m_Value = 55; // a sequential Inject at this point starts the timeline at 0
    auto* separate = Add<CVazSeparationEvent>(list, 1800, 1, 0.0);
    auto* end = Add<CVazEndEvent>(list);
    list.ComputeStopTimes();

    EXPECT_EQ(capTemp->dAbsoluteStart, 0.0);
    EXPECT_EQ(denature->dAbsoluteStart, 0.0);
    EXPECT_EQ(inject->Time.m_Value, 0.0);
    EXPECT_EQ(inject->dAbsoluteStart, 0.0);
    EXPECT_EQ(inject->Time.m_bStartTime, 1);
    // The Inject has no duration: the Separate waits for its 300 s ramp.
    EXPECT_EQ(separate->dAbsoluteStart, 300.0);
    EXPECT_EQ(separate->dAbsoluteStop, 2100.0);
    EXPECT_EQ(end->dAbsoluteStart, 1800.0);
    EXPECT_EQ(Phases(list), (std::vector<LONG>{1, 1, 3, 3, 3}));
    EXPECT_TRUE(list.AreStartTimesComputed());
    EXPECT_TRUE(list.AreStopTimesComputed());
}

TEST(TimePgmEventList, OpenEndedCollectionStopsAt9999Point99OrAtWhatFollows)
{
    CVazTimePgmEventList alone;
    auto* separate = Add<CVazSeparationEvent>(alone, 0.0, 1, 0.0);
    alone.ComputeStopTimes();
    EXPECT_EQ(separate->dAbsoluteStop, OpenEndedStop);

    CVazTimePgmEventList bounded;
    auto* open = Add<CVazSeparationEvent>(bounded, 0.0, 1, 10.0);
    Add<CVazCapTempWaitEvent>(bounded, 40.0); // not immediate: its duration counts
    Add<CVazPauseEvent>(bounded, 25.0);       // immediate: it does not
    bounded.ComputeStopTimes();
    EXPECT_EQ(open->dAbsoluteStop, 50.0);
}

TEST(TimePgmEventList, EventsAfterTheCollectionTakePhasesFourAndFive)
{
    CVazTimePgmEventList list;
    Add<CVazInjectionEvent>(list, 30.0, 1, 0.0);
    Add<CVazSeparationEvent>(list, 100.0, 1, 30.0);
    Add<CVazDataCollectionEvent>(list, 0.0, 1, 130.0);
    Add<CVazManifoldPurgeEvent>(list, 10.0, 0);
    Add<CVazPauseEvent>(list, 5.0, 1, 200.0);
    Add<CVazEndEvent>(list, 0.0, 1, 300.0);
    list.ComputeStopTimes();
    EXPECT_EQ(Phases(list), (std::vector<LONG>{3, 3, 3, 4, 5, 5}));
}

TEST(TimePgmEventList, EstimatesUseTheKindsEstimates)
{
    CVazTimePgmEventList list;
    Add<CVazCapFillEvent>(list)->m_nCycleCount = 3;         // 660 s
    Add<CVazSampleTempEvent>(list);                         // 600 s
    Add<CVazInjectionEvent>(list, 30.0, 1, 0.0);            // block from 1260
    Add<CVazSeparationEvent>(list, 1800.0, 1, 30.0);        // 1290 .. 3090
    Add<CVazVoltageEvent>(list, 300.0, 1, 10.0)->RampTime.m_Value = 400; // before the latest: follows
    double start = 0;
    double stop = 0;
    list.GetEventStartStopEstimate(1, start, stop);
    EXPECT_EQ(start, 660.0);
    EXPECT_EQ(stop, 1260.0);
    list.GetEventStartStopEstimate(3, start, stop);
    EXPECT_EQ(start, 1290.0);
    EXPECT_EQ(stop, 3090.0);
    list.GetEventStartStopEstimate(list.GetTailPosition(), start, stop);
    EXPECT_EQ(start, 3090.0);
    EXPECT_EQ(stop, 3490.0);
    EXPECT_EQ(list.GetDurationEstimate(), 3490.0);
    EXPECT_EQ(list.GetGelEstimate(), 450.0);
}

TEST(TimePgmEventList, EmbeddedPausesAreAddedOnceAndRemovedAgain)
{
    CVazTimePgmEventList list;
    auto* denature = Add<CVazSampleTempEvent>(list);
    denature->PauseDuration = {75.0, 3};
    Add<CVazInjectionEvent>(list);
    list.AddEmbeddedPauses();
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 15, 2}));
    const CTimePgmEvent* pause = list.GetAt(list.FindIndex(1));
    EXPECT_EQ(pause->Duration.m_Value, 75.0);
    EXPECT_EQ(pause->Duration.m_Unit, 3);

    // A pause already there takes the duration; none is added.
    denature->PauseDuration.m_Value = 90.0;
    list.AddEmbeddedPauses();
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 15, 2}));
    EXPECT_EQ(list.GetAt(list.FindIndex(1))->Duration.m_Value, 90.0);

    // Stored as rows, the pause comes back embedded.
    denature->PauseDuration.m_Value = 0.0;
    list.RemoveEmbeddedPauses();
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 2}));
    EXPECT_EQ(denature->PauseDuration.m_Value, 90.0);

    // A pause behind an event without the flag stays.
    CVazTimePgmEventList plain;
    Add<CVazInjectionEvent>(plain);
    Add<CVazPauseEvent>(plain, 5.0);
    plain.RemoveEmbeddedPauses();
    EXPECT_EQ(Ids(plain), (std::vector<LONG>{2, 15}));
}

TEST(TimePgmEventList, OrderedInsertAndSorting)
{
    CVazTimePgmEventList list;
    Add<CVazInjectionEvent>(list)->dAbsoluteStart = 10;
    Add<CVazSeparationEvent>(list)->dAbsoluteStart = 20;
    auto* after = new CVazPauseEvent;
    after->dAbsoluteStart = 10;
    EXPECT_EQ(list.OrderedInsertEvent(after, TRUE), 1);
    auto* before = new CVazEndEvent;
    before->dAbsoluteStart = 10;
    EXPECT_EQ(list.OrderedInsertEvent(before, FALSE), 0);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{16, 2, 15, 1}));
    EXPECT_FALSE(list.AreStartTimesComputed());

    int index = 1;
    auto* absolute = new CVazVoltageEvent;
    absolute->Time.m_Type = 1;
    absolute->Time.m_Value = 15;
    EXPECT_TRUE(list.InsertEvent(index, absolute));
    EXPECT_EQ(index, 3);
    index = 0;
    EXPECT_FALSE(list.InsertEvent(index, new CVazDetectorEvent));
    EXPECT_EQ(Ids(list).front(), 12);

    CVazTimePgmEventList unsorted;
    Add<CVazInjectionEvent>(unsorted)->dAbsoluteStart = 30;
    Add<CVazPauseEvent>(unsorted)->dAbsoluteStart = 10;
    Add<CVazEndEvent>(unsorted)->dAbsoluteStart = 40;
    EXPECT_TRUE(unsorted.SortEvents(FALSE, FALSE));
    EXPECT_EQ(Ids(unsorted), (std::vector<LONG>{15, 2, 16}));
    EXPECT_FALSE(unsorted.SortEvents(FALSE, FALSE));
}

TEST(TimePgmEventList, SearchesByKindAndPhase)
{
    CVazTimePgmEventList list;
    auto* first = Add<CVazPauseEvent>(list);
    first->bSampleTblEntry = 0;
    Add<CVazInjectionEvent>(list, 30, 1, 0);
    auto* second = Add<CVazPauseEvent>(list);
    CTimePgmEvent* found = nullptr;
    int index = 0;
    POSITION position = list.FindNextEventType(TPE_PAUSE, nullptr, found, index);
    EXPECT_EQ(found, first);
    EXPECT_EQ(index, 1);
    position = list.FindNextEventType(TPE_PAUSE, position, found, index);
    EXPECT_EQ(found, second);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.FindNextEventType(TPE_PAUSE, position, found, index), nullptr);
    EXPECT_EQ(index, -1);
    list.FindFirstSampleTableEventType(TPE_PAUSE, found, index);
    EXPECT_EQ(found, second);
    second->bSampleTblEntry = 0;
    list.FindFirstSampleTableEventType(TPE_PAUSE, found, index);
    EXPECT_EQ(found, first);
    EXPECT_EQ(list.FindEventIndex(second), 2);

    // The second pause starts when the collection ends: phase 4.
    list.ComputeStopTimes();
    EXPECT_EQ(Phases(list), (std::vector<LONG>{1, 3, 4}));
    EXPECT_NE(list.FindLastDataEvent(found), nullptr);
    EXPECT_EQ(found->Event, TPE_INJECTION);
    EXPECT_NE(list.FindFirstPostDataEvent(found), nullptr);
    EXPECT_EQ(found, second);
    EXPECT_TRUE(list.InsertStopDataEvent());
    EXPECT_EQ(Ids(list), (std::vector<LONG>{15, 2, 14, 15}));
    EXPECT_FALSE(list.InsertStopDataEvent());
    EXPECT_TRUE(list.InsertEndEvent(TRUE)); // behind the stop-data event, the last of phase 3
    EXPECT_EQ(Ids(list), (std::vector<LONG>{15, 2, 14, 16, 15}));
}

TEST(TimePgmEventList, MessageSlots)
{
    CVazTimePgmEventList list;
    for (int expected = 0; expected < 6; ++expected)
        EXPECT_EQ(list.AllocateMessageBuffer(), expected);
    EXPECT_EQ(list.AllocateMessageBuffer(), -1);
    list.SetMessageBuffer(3, std::string(300, 'x'));
    std::string text;
    list.GetMessageBuffer(3, text);
    EXPECT_EQ(text, std::string(255, 'x'));
    list.FreeMessageBuffer(2);
    list.FreeMessageBuffer(-1);
    list.GetMessageBuffer(2, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(list.AllocateMessageBuffer(), 2);

    CVazTimePgmEventList copy(list);
    copy.GetMessageBuffer(3, text);
    EXPECT_EQ(text.size(), 255u);
}

TEST(TimePgmEventList, InitialConditionsAreReplacedByTheSequentialEventsGiven)
{
    CTimePgmHolder holder;
    CVazTimePgmEventList program;
    Add<CVazCapTempEvent>(program);
    Add<CVazInjectionEvent>(program, 30, 1, 0);
    Add<CVazSeparationEvent>(program, 100, 1, 30);
    holder.SetTimePgmEventList(program, TRUE);

    CVazTimePgmEventList conditions;
    // Start times computed in another program do not count here.
    Add<CVazManifoldPurgeEvent>(conditions)->dAbsoluteStart = 500;
    Add<CVazPauseEvent>(conditions, 5, 1, 99);
    Add<CVazCapFillEvent>(conditions);
    holder.SetTimePgmInitCond(conditions, FALSE);
    CVazTimePgmEventList result;
    holder.GetTimePgmEventList(result);
    EXPECT_EQ(Ids(result), (std::vector<LONG>{9, 11, 2, 1}));
    CVazTimePgmEventList initial;
    holder.GetTimePgmInitCond(initial);
    EXPECT_EQ(Ids(initial), (std::vector<LONG>{9, 11}));
}

TEST(TimePgmEventList, CopiesAreDeep)
{
    CVazTimePgmEventList list(3);
    Add<CVazInjectionEvent>(list);
    CVazTimePgmEventList copy(list);
    EXPECT_EQ(copy.GetDetectorType(), 3);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetHead(), list.GetHead());
    CVazTimePgmEventList assigned;
    assigned = list;
    EXPECT_EQ(assigned.GetDetectorType(), 3);
    EXPECT_EQ(Ids(assigned), Ids(list));
    CVazTimePgmEventList valid(1);
    list.CloneValidEvents(&valid);
    EXPECT_EQ(valid.GetCount(), 1);
}

TEST(TimePgmEventList, ValidateEmptiesTheErrorsAndComputesStops)
{
    CVazTimePgmEventList list;
    auto* separate = Add<CVazSeparationEvent>(list, 100, 1, 0);
    CVazTimePgmErrorList errors;
    errors.AddError(3, 1, 16, 2, 1);
    EXPECT_TRUE(list.Validate(&errors));
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(separate->dAbsoluteStop, 100.0);
}

} // namespace
