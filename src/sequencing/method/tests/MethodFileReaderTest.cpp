#include "sequencing/method/MethodFileReader.h"

#include <gtest/gtest.h>

#include "MethodTestSupport.h"

#include <string>
#include <vector>

#include "sequencing/method/MethodText.h"
#include "sequencing/method/TimePgmEventList.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

using methodtest::Ids;

const std::string Title = std::string(MethodTitleLine) + "\r\n";

template <class Kind>
const Kind& At(const CVazTimePgmEventList& list, int index)
{
    return *static_cast<const Kind*>(list.GetAt(list.FindIndex(index)));
}

TEST(MethodFileReader, TheHeadOfTheFileIsCheckedAsAWhole)
{
    struct Case {
        std::string head;
        bool accepted;
    };
    const Case cases[] = {
        {"Method\tFormat=1\r\n" + Title, true},
        {Title, true},
        {"  METHOD \t  format =  27\n" + Title, true},
        {"method\tformat=1\r\n" + std::string(MethodTitleLine) + "\t\r\n", false},
        {"Method\tFormat=1\r\nTime\tEvent\tDuration\tRamp Time\tkV\tTemperature\tWait\tPressure\tVolume\tCycles\tOn/"
         "Off\r\n",
         false},
        {"Method\tFormat=1\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        CVazTimePgmEventList list;
        list.AddTail(new CVazPauseEvent);
        EXPECT_EQ(ReadMethodFile(c.head + "Pause\tSeq\t5 sec\r\n", list), c.accepted) << c.head;
        if (c.accepted)
            EXPECT_EQ(Ids(list), (std::vector<LONG>{15, 16}));
    }
}

TEST(MethodFileReader, RowsGiveTheirKindsValuesAndTimeModes)
{
    const std::string file = Title +
                             "Capillary Fill\tSeq\t\t\t\t\t\t10.000 PSI\t50.0 ul\t3\t\r\n"
                             "Inject\t5.5 sec\t12 sec\t\t1.5\t\t\t\t\t\t\r\n"
                             "Pause\t\t8 sec\r\n"
                             "\r\n"
                             "Warp Drive\tSeq\r\n"
                             "Voltage\tSeq\t77 sec\t200 sec\t-1\t\t\t\t\t\toff\r\n"
                             "Capillary Temp Wait\tSeq\t\t\t\t\tyes\r\n"
                             "Capillary Temp Wait\tSeq\t\t\t\t\tno\r\n"
                             "capillary temp\tSeq\t\t\t\t-5\tyes\r\n"
                             "Denature\tSeq\t100.0 sec\r\n"
                             "Pause\tSeq\t30.0 sec\r\n"
                             "Method End\tSeq";
    CVazTimePgmEventList list;
    ASSERT_TRUE(ReadMethodFile(file, list));
    EXPECT_EQ(Ids(list), (std::vector<LONG>{11, 2, 15, 18, 5, 5, 4, 3, 15, 16}));

    const auto& fill = At<CVazCapFillEvent>(list, 0);
    EXPECT_FALSE(fill.IsAbsoluteTime());
    EXPECT_EQ(fill.m_dFillPressure, 10.0);
    EXPECT_EQ(fill.m_dFillVolume, 50.0);
    EXPECT_EQ(fill.m_nCycleCount, 3u);

    const auto& inject = At<CVazInjectionEvent>(list, 1);
    EXPECT_TRUE(inject.IsAbsoluteTime());
    EXPECT_EQ(inject.Time.m_Value, 5.5);
    EXPECT_EQ(inject.Duration.m_Value, 12.0);
    EXPECT_EQ(inject.m_dValue, 1.5);

    // An empty Time column keeps the mode of the row before.
    const auto& pause = At<CVazPauseEvent>(list, 2);
    EXPECT_TRUE(pause.IsAbsoluteTime());
    EXPECT_EQ(pause.Time.m_Value, 0.0);
    EXPECT_EQ(pause.Duration.m_Value, 8.0);

    // The Voltage row's duration is not read; a negative value keeps the default.
    const auto& voltage = At<CVazVoltageEvent>(list, 3);
    EXPECT_FALSE(voltage.IsAbsoluteTime());
    EXPECT_EQ(voltage.Duration.m_Value, 300.0);
    EXPECT_EQ(voltage.RampTime.m_Value, 200.0);
    EXPECT_EQ(voltage.m_dValue, 2.0);
    EXPECT_EQ(voltage.m_bVoltageOn, 0);

    EXPECT_EQ(At<CVazCapTempWaitEvent>(list, 4).m_dMaxWaitTime, 1.0);
    EXPECT_EQ(At<CVazCapTempWaitEvent>(list, 5).m_dMaxWaitTime, 0.0);
    EXPECT_EQ(At<CVazCapTempEvent>(list, 6).m_dCapTemperature, 35.0);
    EXPECT_EQ(At<CVazSampleTempEvent>(list, 7).Duration.m_Value, 100.0);
    EXPECT_EQ(At<CVazPauseEvent>(list, 8).Duration.m_Value, 30.0);
}

TEST(MethodFileReader, AnEndEventClosesEveryProgram)
{
    CVazTimePgmEventList list;
    ASSERT_TRUE(ReadMethodFile(Title + "Method End\tSeq\t\t\t\t\t\t\t\t\t\r\n", list));
    EXPECT_EQ(Ids(list), (std::vector<LONG>{16}));
    ASSERT_TRUE(ReadMethodFile(Title + "Plate Lift\t4.0 sec\t\t\t\t\t\t\t\t\toff", list));
    EXPECT_EQ(Ids(list), (std::vector<LONG>{19, 16}));
    EXPECT_EQ(At<CVazTrayLiftEvent>(list, 0).m_bRaise, 0);
    EXPECT_TRUE(list.GetTail()->IsAbsoluteTime());
}

} // namespace
