#include "sequencing/method/MethodText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencing/method/TimePgmEventList.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

std::string Row(CVazTimePgmEvent* event)
{
    CVazTimePgmEventList list;
    list.AddTail(event);
    std::string text;
    EXPECT_TRUE(MethodFileLine(list, 2, text));
    return text;
}

template <class Kind>
Kind* Absolute(Kind* event, double time)
{
    event->Time.m_Type = 1;
    event->Time.m_Value = time;
    return event;
}

TEST(MethodText, TheFileStartsWithItsFormatAndTitleLines)
{
    CVazTimePgmEventList list;
    std::string text;
    EXPECT_TRUE(MethodFileLine(list, 0, text));
    EXPECT_EQ(text, "Method\tFormat=1");
    EXPECT_TRUE(MethodFileLine(list, 1, text));
    EXPECT_EQ(text, "Event\tTime\tDuration\tRamp Time\tkV\tTemperature\tWait\tPressure\tVolume\tCycles\tOn/Off");
    EXPECT_TRUE(MethodFileLine(list, 2, text));
    EXPECT_EQ(text, "");
}

TEST(MethodText, GoldenRowsOfEveryKindWithARow)
{
    auto* purge = new CVazManifoldPurgeEvent;
    purge->m_dPurgePressure = 1.25;
    purge->m_dPurgeVolume = 100;
    purge->m_nCycleCount = 3;
    EXPECT_EQ(Row(purge), "Manifold Purge\tSeq\t\t\t\t\t\t1.250 PSI\t100.0 ul\t3\t");

    auto* separate = new CVazSeparationEvent;
    separate->Duration.m_Value = 1800;
    EXPECT_EQ(Row(separate), "Separation\tSeq\t1800 sec\t300 sec\t2.0\t\t\t\t\t\t");
    EXPECT_EQ(Row(Absolute(new CVazSeparationEvent, 30)), "Separation\t30.0 sec\t6300 sec\t300 sec\t2.0\t\t\t\t\t\t");
    EXPECT_EQ(Row(Absolute(new CVazInjectionEvent, 0)), "Inject\t0.0 sec\t30 sec\t\t2.0\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazInjectionEvent), "Inject\tSeq\t30 sec\t\t2.0\t\t\t\t\t\t");
    auto* denature = new CVazSampleTempEvent;
    denature->bEmbeddedPause = 0;
    EXPECT_EQ(Row(denature), "Denature\tSeq\t120.0 sec\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazSampleTempEvent),
              "Denature\tSeq\t120.0 sec\t\t\t\t\t\t\t\t\r\nPause\tSeq\t60.0 sec\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(Absolute(new CVazSampleTempEvent, 10)),
              "Denature\t10.0 sec\t120.0 sec\t\t\t\t\t\t\t\t\r\nPause\t130.0 sec\t60.0 sec\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazCapTempEvent), "Capillary Temp\tSeq\t\t\t\t35.0\tno\t\t\t\t");
    EXPECT_EQ(Row(new CVazCapTempWaitEvent), "Capillary Temp Wait\tSeq\t\t\t\t\tno\t\t\t\t");
    EXPECT_EQ(Row(Absolute(new CVazGalvoAlignEvent, 5)), "Optical Alignment\t5.0 sec\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazCapFillEvent), "Capillary Fill\tSeq\t\t\t\t\t\t825.000 PSI\t150.0 ul\t1\t");
    auto* off = new CVazDataCollectionEvent;
    off->m_bDataCollectionOn = 0;
    EXPECT_EQ(Row(off), "Data Collection\tSeq\t\t\t\t\t\t\t\t\toff");
    EXPECT_EQ(Row(Absolute(new CVazPauseEvent, 7)), "Pause\t7.0 sec\t0.0 sec\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazEndEvent), "Method End\tSeq\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(Row(new CVazTrayMoveEvent), "Plate Move\tSeq\t\t\t\t\t\t\t\t\ton");
    EXPECT_EQ(Row(Absolute(new CVazVoltageEvent, 600)), "Voltage\t600.0 sec\t300.0 sec\t300 sec\t2.0\t\t\t\t\t\ton");
    EXPECT_EQ(Row(new CVazTrayLiftEvent), "Plate Lift\tSeq\t\t\t\t\t\t\t\t\ton");
    EXPECT_EQ(Row(new CVazDenatureFanEvent), "Denature Fan\tSeq\t\t\t\t\t\t\t\t\ton");
}

TEST(MethodText, KindsWithoutARowLeaveNoLine)
{
    for (LONG kind : {7, 8, 10, 12, 13}) {
        CVazTimePgmEventList list;
        list.AddTail(CreateVazTimePgmEvent(kind));
        list.AddTail(new CVazEndEvent);
        std::string text = "x";
        EXPECT_FALSE(MethodFileLine(list, 2, text)) << kind;
        EXPECT_EQ(text, "");
        EXPECT_TRUE(MethodFileLine(list, 3, text));
        EXPECT_EQ(text, "Method End\tSeq\t\t\t\t\t\t\t\t\t");
    }
    CVazTimePgmEventList odd;
    odd.AddTail(new CVazPauseEvent);
    odd.GetHead()->Time.m_Type = 5;
    std::string text;
    EXPECT_TRUE(MethodFileLine(odd, 2, text));
    EXPECT_EQ(text, "");
}

TEST(MethodText, TheCapillaryTempWaitColumnLooksAtTheNextEvent)
{
    struct Case {
        double maxWait;
        const char* wait;
    };
    for (const Case& c : {Case{0.0, "no"}, Case{2.5, "yes"}}) {
        CVazTimePgmEventList list;
        list.AddTail(new CVazCapTempEvent);
        auto* wait = new CVazCapTempWaitEvent;
        wait->m_dMaxWaitTime = c.maxWait;
        list.AddTail(wait);
        std::string text;
        MethodFileLine(list, 2, text);
        EXPECT_EQ(text, std::string("Capillary Temp\tSeq\t\t\t\t35.0\t") + c.wait + "\t\t\t\t");
        MethodFileLine(list, 3, text);
        EXPECT_EQ(text, std::string("Capillary Temp Wait\tSeq\t\t\t\t\t") + c.wait + "\t\t\t\t");
    }
}

// A program with every event the summary reads.
CVazTimePgmEventList FullProgram(bool withVoltage)
{
    CVazTimePgmEventList list;
    auto* capTemp = new CVazCapTempEvent;
    capTemp->m_dCapTemperature = 50;
    list.AddTail(capTemp);
    auto* wait = new CVazCapTempWaitEvent;
    wait->m_dMaxWaitTime = 1;
    list.AddTail(wait);
    auto* denature = new CVazSampleTempEvent;
    denature->PauseDuration.m_Value = 300;
    list.AddTail(denature);
    auto* inject = new CVazInjectionEvent;
    inject->m_dValue = 1.5;
    list.AddTail(inject);
    auto* separate = new CVazSeparationEvent;
    separate->Duration.m_Value = 1800;
    separate->Time.m_Value = 30;
    list.AddTail(separate);
    if (withVoltage) {
        auto* voltage = new CVazVoltageEvent;
        voltage->m_dValue = 7.5;
        voltage->Time.m_Value = 930;
        voltage->RampTime.m_Value = 90;
        list.AddTail(voltage);
    }
    return list;
}

std::vector<std::string> Summary(const CVazTimePgmEventList& list, std::vector<BOOL>* results = nullptr)
{
    std::vector<std::string> lines;
    for (int line = 0; line < 19; ++line) {
        std::string text;
        const BOOL result = MethodSummaryLine(list, line, text);
        if (results != nullptr)
            results->push_back(result);
        lines.push_back(text);
    }
    return lines;
}

TEST(MethodText, GoldenSummaryLines)
{
    const std::vector<std::string> expected = {
        "",
        "Capillary Temperature:  \t\t50 \xC2\xB0"
        "C",
        "Wait for temp: \t\t\t\tYes",
        "",
        "Denature Temperature:   \t\t90 \xC2\xB0"
        "C",
        "Denature Duration:      \t\t120 sec.",
        "Pause After Denature:      \t\t5 min.",
        "",
        "Injection Voltage:      \t\t1.5 kV",
        "Injection Duration:     \t\t30 sec.",
        "",
        "Primary Voltage Stage 1:     \t\t2.0 kV",
        "Total Separation Duration:    \t\t30.0 min.",
        "Ramp Duration Stage 1:    \t\t5.0 min.",
        "",
        "Separation Voltage Stage 2:     \t7.5 kV",
        "Start Time Stage 2:    \t\t15.0 min.",
        "Ramp Duration Stage 2:    \t\t1.5 min.",
        "",
    };
    EXPECT_EQ(Summary(FullProgram(true)), expected);
}

TEST(MethodText, SummaryLinesWithMissingEvents)
{
    std::vector<BOOL> results;
    const std::vector<std::string> lines = Summary(FullProgram(false), &results);
    EXPECT_EQ(lines[11], "Separation Voltage:     \t\t2.0 kV");
    for (int line : {13, 15, 16, 17}) {
        EXPECT_EQ(lines[line], "") << line;
        EXPECT_TRUE(results[line]) << line;
    }

    // A Voltage event without a Separation event.
    CVazTimePgmEventList voltageOnly;
    auto* voltage = new CVazVoltageEvent;
    voltage->RampTime.m_Value = 120;
    voltageOnly.AddTail(voltage);
    results.clear();
    const std::vector<std::string> only = Summary(voltageOnly, &results);
    for (int line : {1, 2, 5, 6, 8, 9, 11, 12, 13})
        EXPECT_FALSE(results[line]) << line;
    EXPECT_TRUE(results[16]);
    EXPECT_EQ(only[16], "");
    EXPECT_EQ(only[15], "Separation Voltage Stage 2:     \t2.0 kV");
    EXPECT_EQ(only[17], "Ramp Duration Stage 2:    \t\t2.0 min.");
    EXPECT_EQ(only[4], "Denature Temperature:   \t\t90 \xC2\xB0"
                       "C");
}

} // namespace
