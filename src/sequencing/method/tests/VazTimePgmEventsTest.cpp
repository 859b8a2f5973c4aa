#include "sequencing/method/VazTimePgmEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<CVazTimePgmEvent> Make(LONG id)
{
    return std::unique_ptr<CVazTimePgmEvent>(CreateVazTimePgmEvent(id));
}

struct KindCase {
    LONG id;
    const char* className;
    const char* name;
    double duration;
    double ramp;
    double timeValue;
    LONG state;
    // The parameter text the defaults write.
    const char* text;
};

const KindCase kinds[] = {
    {1, "CVazSeparationEvent", "Separate", 6300, 300, 0, 0, "2 m_dValue=2.000000 m_bCollectData=1"},
    {2, "CVazInjectionEvent", "Inject", 30, 300, 0, 0, "1 m_dValue=2.000000"},
    {3, "CVazSampleTempEvent", "Sample Temp", 120, 0, 0, 0, "0"},
    {4, "CVazCapTempEvent", "Cap Temp", 0, 0, 0, 0,
     "3 m_dCapTemperature=35.000000 m_dWaitTime=10.000000 m_bApplyTemp=1"},
    {5, "CVazCapTempWaitEvent", "Cap Temp Wait", 0, 0, 0, 0, "1 m_dMaxWaitTime=0.000000"},
    {6, "CVazGalvoAlignEvent", "Galvo Align", 0, 0, 0, 0, "0"},
    {7, "CVazGalvoTempEvent", "Galvo Temp", 0, 0, 0, 0,
     "3 m_dGalvoTemperature=25.000000 m_dWaitTime=0.000000 m_bApplyTemp=1"},
    {8, "CVazCapPurgeEvent", "Cap Purge", 10, 0, -1, 1, "2 m_dPurgeVolume=400.000000 m_dPurgePressure=825.000000"},
    {9, "CVazManifoldPurgeEvent", "Manifold Purge", 10, 0, -1, 1,
     "3 m_dPurgeVolume=400.000000 m_dPurgePressure=400.000000 m_nCycleCount=1"},
    {10, "CVazManifoldFillEvent", "Manifold Fill", 10, 0, -1, 1,
     "2 m_dFillVolume=150.000000 m_dFillPressure=825.000000"},
    {11, "CVazCapFillEvent", "Cap Fill", 10, 0, -1, 1,
     "3 m_dFillVolume=150.000000 m_dFillPressure=825.000000 m_nCycleCount=1"},
    {12, "CVazDetectorEvent", "Detector", 0, 0, 0, 0, "1 m_bDetectorOn=1"},
    {13, "CVazDataStorageEvent", "Data Storage", 0, 0, 0, 0, "1 m_bDataStorageOn=1"},
    {14, "CVazDataCollectionEvent", "Data Collection", 0, 0, 0, 0, "1 m_bDataCollectionOn=1"},
    {15, "CVazPauseEvent", "Pause", 0, 0, 0, 0, "caller's"},
    {16, "CVazEndEvent", "End", 0, 0, 0, 0, "caller's"},
    {17, "CVazTrayMoveEvent", "Plate Move", 0, 0, 0, 0, "1 m_bRaiseAfterMove=1"},
    {18, "CVazVoltageEvent", "Voltage", 300, 300, 0, 0, "2 m_dValue=2.000000 m_bVoltageOn=1"},
    {19, "CVazTrayLiftEvent", "Plate Lift", 0, 0, 0, 0, "1 m_bRaise=1"},
    {20, "CVazDenatureFanEvent", "Denature Fan", 0, 0, 0, 0, "1 m_bDenatureFanOn=1"},
};

TEST(VazTimePgmEvents, EveryKindHasItsNameClassAndDefaults)
{
    EXPECT_STREQ(s_apszTimePgmEventClassnames[0], "");
    EXPECT_EQ(CreateVazTimePgmEvent(0), nullptr);
    EXPECT_EQ(CreateVazTimePgmEvent(21), nullptr);
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto event = Make(kind.id);
        ASSERT_NE(event, nullptr);
        EXPECT_STREQ(s_apszTimePgmEventClassnames[kind.id], kind.className);
        std::string name;
        event->GetEventName(name);
        EXPECT_EQ(name, kind.name);
        EXPECT_EQ(event->Event, kind.id);
        EXPECT_FALSE(event->IsAbsoluteTime());
        EXPECT_EQ(event->Duration.m_Value, kind.duration);
        EXPECT_EQ(event->RampTime.m_Value, kind.ramp);
        EXPECT_EQ(event->Time.m_Value, kind.timeValue);
        EXPECT_EQ(event->Time.m_Unit, 2);
        EXPECT_EQ(event->CollectionState, kind.state);
        EXPECT_EQ(event->bSampleTblEntry, 1);
        EXPECT_EQ(event->bEmbeddedPause, kind.id == 3 ? 1 : 0);
        EXPECT_EQ(event->PauseDuration.m_Value, kind.id == 3 ? 60.0 : 0.0);
        std::string text = "caller's";
        event->SetStringFromValues(text);
        EXPECT_EQ(text, kind.text);
        EXPECT_FALSE(event->EndsDataCollection());
        EXPECT_TRUE(event->IsValidEvent(7));
    }
}

TEST(VazTimePgmEvents, ParameterTextsReadBackByName)
{
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto written = Make(kind.id);
        auto read = Make(kind.id);
        std::string text;
        written->SetStringFromValues(text);
        // Reading starts from cleared parameters, so a value that is not read stays visible.
        read->GetValuesFromString(std::string());
        read->GetValuesFromString(text);
        std::string again;
        read->SetStringFromValues(again);
        EXPECT_EQ(again, text);
    }
    CVazCapFillEvent fill;
    fill.m_nCycleCount = 2;
    std::string text;
    fill.SetStringFromValues(text);
    CVazCapFillEvent back;
    back.GetValuesFromString("0");
    EXPECT_EQ(back.m_dFillVolume, 0.0);
    back.GetValuesFromString(text);
    EXPECT_EQ(back.m_dFillVolume, 150.0);
    EXPECT_EQ(back.m_dFillPressure, 825.0);
    EXPECT_EQ(back.m_nCycleCount, 2u);

    CVazSeparationEvent separate;
    separate.GetValuesFromString("9 m_bCollectData=0 junk m_dValue = 12.5");
    EXPECT_EQ(separate.m_dValue, 12.5);
    EXPECT_FALSE(separate.IsDataCollection());
    separate.GetValuesFromString("");
    EXPECT_EQ(separate.m_dValue, 0.0);
    EXPECT_EQ(separate.m_bCollectData, 0);
}

TEST(VazTimePgmEvents, EstimatesAndQuestionsFollowTheKind)
{
    CVazCapFillEvent fill;
    fill.m_nCycleCount = 0;
    EXPECT_EQ(fill.GetDurationEstimate(), 220.0);
    EXPECT_EQ(fill.GetGelEstimate(), 150.0);
    fill.m_nCycleCount = 3;
    EXPECT_EQ(fill.GetDurationEstimate(), 660.0);
    EXPECT_EQ(fill.GetGelEstimate(), 450.0);

    CVazManifoldPurgeEvent purge;
    purge.m_nCycleCount = 2;
    EXPECT_EQ(purge.GetDurationEstimate(), 300.0);
    EXPECT_EQ(purge.GetGelEstimate(), 800.0);

    CVazVoltageEvent voltage;
    voltage.RampTime.m_Value = 400;
    EXPECT_EQ(voltage.GetDurationEstimate(), 400.0);
    voltage.RampTime.m_Value = 300;
    EXPECT_EQ(voltage.GetDurationEstimate(), 300.0);

    EXPECT_EQ(CVazSampleTempEvent().GetDurationEstimate(), 600.0);
    EXPECT_EQ(CVazCapTempEvent().GetDurationEstimate(), 0.0);
    EXPECT_EQ(CVazCapTempWaitEvent().GetDurationEstimate(), 120.0);
    EXPECT_EQ(CVazGalvoAlignEvent().GetDurationEstimate(), 120.0);
    EXPECT_EQ(CVazGalvoTempEvent().GetDurationEstimate(), 120.0);
    EXPECT_EQ(CVazCapPurgeEvent().GetDurationEstimate(), 150.0);
    EXPECT_EQ(CVazCapPurgeEvent().GetGelEstimate(), 400.0);
    EXPECT_EQ(CVazManifoldFillEvent().GetDurationEstimate(), 220.0);
    EXPECT_EQ(CVazPauseEvent().GetDurationEstimate(), 0.0);

    CVazInjectionEvent inject;
    EXPECT_TRUE(inject.IsDataCollection());
    EXPECT_FALSE(inject.IsImmediate());
    EXPECT_TRUE(inject.WaitsForRamp());
    EXPECT_FALSE(CVazCapTempWaitEvent().IsImmediate());
    EXPECT_FALSE(CVazDataCollectionEvent().IsDataCollection());
    EXPECT_TRUE(CVazSeparationEvent().WaitsForRamp());
    EXPECT_FALSE(CVazPauseEvent().WaitsForRamp());
}

TEST(VazTimePgmEvents, CopiesAndClonesKeepEveryField)
{
    CVazManifoldPurgeEvent purge;
    purge.m_nCycleCount = 5;
    purge.InjectionLocation = 12;
    purge.SetComment("rinse");
    std::unique_ptr<CTimePgmEvent> clone(purge.CloneThis());
    auto* copy = dynamic_cast<CVazManifoldPurgeEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_nCycleCount, 5u);
    EXPECT_EQ(copy->InjectionLocation, 12);
    EXPECT_EQ(copy->GetComment(), "rinse");

    CVazDataCollectionEvent off;
    off.m_bDataCollectionOn = 0;
    CVazDataCollectionEvent assigned;
    assigned = off;
    EXPECT_EQ(assigned.m_bDataCollectionOn, 0);
    std::unique_ptr<CTimePgmEvent> cloned(off.CloneThis());
    EXPECT_EQ(static_cast<CVazDataCollectionEvent*>(cloned.get())->m_bDataCollectionOn, 0);

    // SetDefaultValues(long) is SetDefaultValues().
    CVazSeparationEvent changed;
    changed.m_dValue = 9;
    changed.Duration.m_Value = 1;
    changed.SetDefaultValues(7);
    EXPECT_EQ(changed.m_dValue, 2.0);
    EXPECT_EQ(changed.Duration.m_Value, 6300.0);
}

TEST(VazTimePgmEvents, CommentsAndPlatePositionsStayInTheirFields)
{
    CVazPauseEvent pause;
    pause.SetComment("12345678901234567890123");
    EXPECT_EQ(pause.GetComment(), "12345678901234567890123");
    pause.SetComment("123456789012345678901234567");
    EXPECT_EQ(pause.GetComment(), "12345678901234567890123");
    // A two-byte character across the cut is left out whole.
    pause.SetComment("1234567890123456789012\xC2\xB0");
    EXPECT_EQ(pause.GetComment(), "1234567890123456789012");

    EXPECT_EQ(CVazTimePgmEvent::ClampLocation(40000), 32767);
    EXPECT_EQ(CVazTimePgmEvent::ClampLocation(-40000), -32768);
    EXPECT_EQ(CVazTimePgmEvent::ClampLocation(96), 96);
}

TEST(VazTimePgmEvents, DumpAppendsWhatFits)
{
    CVazInjectionEvent inject;
    std::string buffer;
    LONG remaining = 6;
    inject.Dump(buffer, remaining);
    EXPECT_EQ(buffer, "");
    EXPECT_EQ(remaining, 6);

    remaining = 200;
    inject.Dump(buffer, remaining);
    EXPECT_EQ(buffer, "Inject Sequential Duration      30.00 Start, Stop:       0.00       0.00");
    EXPECT_EQ(remaining, 200 - static_cast<LONG>(buffer.size()));

    inject.Time.m_Type = 1;
    inject.Time.m_Value = 12.5;
    buffer.clear();
    remaining = 40; // room for the name and the time, not for the duration
    inject.Dump(buffer, remaining);
    EXPECT_EQ(buffer, "Inject Absolute Time:      12.50");
}

} // namespace
