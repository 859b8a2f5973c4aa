#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inc/InstrumentPacket.h"
#include "run/simulator/SimTimeProgram.h"
#include "run/simulator/tests/SimFixture.h"

namespace {

std::string ActivityAnswer(SimulatedInstrument& sim)
{
    const auto answer = sim.Send("\\0050");
    std::string text(answer.begin(), answer.end());
    std::replace(text.begin(), text.end(), '\x08', '/');
    return text;
}

std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void AddRecord(std::string& packet, std::uint32_t time, std::uint32_t code, std::uint32_t value)
{
    for (std::uint32_t word : {time, code, 0u, value}) {
        for (int byte = 0; byte < 4; ++byte) {
            packet.push_back(static_cast<char>((word >> (8 * byte)) & 0xFF));
        }
    }
}

constexpr std::uint32_t kSetup = 0xFFFFFFFFu;

} // namespace

TEST(SimActivitiesTest, LoadCapillariesTimeLineTickByTick)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("00001");
    const auto& status = sim.instrument->Status();
    const struct {
        const char* activity;
        bool preDelayBit;
    } ticks[] = {{"10/1", true}, {"10/0", false}, {"6/2", false}, {"6/1", false}, {"0/0", false}};
    for (std::size_t tick = 0; tick < std::size(ticks); ++tick) {
        sim.Poll();
        SCOPED_TRACE("tick " + std::to_string(tick + 1));
        EXPECT_EQ(ActivityAnswer(sim), ticks[tick].activity);
        EXPECT_EQ(status.Test(15), ticks[tick].preDelayBit);
        if (tick == 1) {
            EXPECT_TRUE(status.Test(25));
            EXPECT_FALSE(status.Test(16));
        }
    }
}

TEST(SimActivitiesTest, PurgeSeriesCountsItsPurgesAndTakesGel)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("+0093\x08" "3");
    sim.Send("00006");
    std::vector<std::string> purgeNumbers;
    for (int tick = 0; tick < 20; ++tick) {
        sim.Poll();
        const auto answer = sim.Send("\\0105");
        const std::string number(answer.begin(), answer.end());
        if (purgeNumbers.empty() || purgeNumbers.back() != number) {
            purgeNumbers.push_back(number);
        }
    }
    EXPECT_EQ(purgeNumbers, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(sim.Send("\\0056"), BytesOfText("8800"));
    EXPECT_EQ(ActivityAnswer(sim), "0/0");
    EXPECT_EQ(sim.Send("\\0031"), BytesOfText("0")); // the plate was parked: no purge row
}

TEST(SimActivitiesTest, TemperatureWaitHoldsTheRampActivityUntilTheTargetIsReached)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("+0060\x08" "1");
    sim.Send("+0044\x08" "40");
    EXPECT_EQ(sim.Send("\\0044"), BytesOfText("35.0"));
    sim.Send("00045");
    int ticks = 0;
    while (ticks < 20 && sim.Send("\\0044") != BytesOfText("40.0")) {
        sim.Poll();
        ++ticks;
        EXPECT_EQ(ActivityAnswer(sim).substr(0, 2), "2/");
    }
    EXPECT_EQ(ticks, 5);
    for (int tick = 0; tick < 4; ++tick) {
        sim.Poll();
    }
    EXPECT_EQ(ActivityAnswer(sim), "0/0");
    EXPECT_TRUE(sim.instrument->Status().Test(33));
}

TEST(SimActivitiesTest, DenatureFollowsTheTemperatureRamp)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("+0015\x08" "4");
    sim.Send("00016");
    std::vector<std::string> seen;
    for (int tick = 0; tick < 12; ++tick) {
        sim.Poll();
        seen.push_back(ActivityAnswer(sim));
    }
    // The tick that ends the ramp reports it done and starts denaturing at once.
    EXPECT_EQ(seen, (std::vector<std::string>{"10/1", "10/0", "20/3", "20/2", "20/1", "14/4", "14/3", "14/2",
                                              "14/1", "0/0", "0/0", "0/0"}));
}

TEST(SimActivitiesTest, BarcodeCommandsNeedTheLargeModel)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("00162");
    sim.Send("00159");
    EXPECT_EQ(sim.Send("\\0032"), BytesOfText("5"));
    EXPECT_FALSE(sim.instrument->Status().Test(26));

    SimulatedInstrument large(FreshSimulatorFolder(), true);
    large.Send("+0158\x08" "3");
    large.Send("00159");
    EXPECT_EQ(large.Send("\\0032"), BytesOfText("4"));
    for (int tick = 0; tick < 12; ++tick) {
        large.Poll();
    }
    EXPECT_EQ(large.Send("\\0160"), BytesOfText("LeftPlateBarcode"));
    EXPECT_EQ(large.Send("\\0161"), BytesOfText("RightPlateBarcode"));
    EXPECT_EQ(large.Send("\\0032"), BytesOfText("5"));
}

TEST(SimTimeProgramTest, DownloadValuesConvertAsTheInstrumentReadsThem)
{
    EXPECT_EQ(CSimTimeProgram::FloatValue(FloatBits(5.0f), 1000), 5000);
    EXPECT_EQ(CSimTimeProgram::FloatValue(FloatBits(-1.0f), 1000), 0);
    EXPECT_EQ(CSimTimeProgram::FloatValue(FloatBits(0.0f), 1), 0);
    EXPECT_EQ(CSimTimeProgram::FloatValue(FloatBits(12.75f), 1), 12);
}

TEST(SimTimeProgramTest, TimedOnlyProgramRunsListBAndReportsElapsedTicks)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("x");
    std::string records = "y";
    AddRecord(records, 0, 22, 5);
    AddRecord(records, 0, 21, FloatBits(10.0f));
    AddRecord(records, 0, 25, 0);
    EXPECT_EQ(sim.Send(records), std::vector<std::uint8_t>{kAcknowledgeData});
    EXPECT_EQ(sim.Send(records.substr(0, 10)), std::vector<std::uint8_t>{kAcknowledgeData}); // ignored
    sim.Send(std::string(1, '\x7F'));
    auto& program = sim.instrument->TimeProgram();
    ASSERT_TRUE(program.Loaded());
    EXPECT_TRUE(program.ListA().empty());
    ASSERT_EQ(program.ListB().size(), 1u);
    EXPECT_EQ(program.ListB()[0].word[2], 10000);

    EXPECT_EQ(sim.Send("\\0135"), BytesOfText("0"));
    sim.Send("00068");
    EXPECT_TRUE(sim.instrument->Status().Test(4));
    sim.Poll();
    sim.Poll();
    EXPECT_EQ(sim.Send("\\0022"), BytesOfText("5"));
    // The tick that takes the first step ends there, uncounted.
    EXPECT_EQ(sim.Send("\\0135"), BytesOfText("1"));
    sim.Poll();
    sim.Poll();
    EXPECT_EQ(ActivityAnswer(sim), "16/5");
    EXPECT_EQ(sim.instrument->Voltage().target, 10000);

    sim.Send("00061");
    sim.Poll();
    sim.Poll();
    EXPECT_FALSE(sim.instrument->Status().Test(4));
    EXPECT_FALSE(program.Loaded());
    EXPECT_EQ(sim.Send("\\0135"), BytesOfText("0"));
}

TEST(SimTimeProgramTest, PurgeEventRepeatsWithoutPreDelay)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("x");
    std::string records = "y";
    AddRecord(records, kSetup, 93, 3);
    AddRecord(records, kSetup, 5, FloatBits(400.0f));
    AddRecord(records, kSetup, 32, 5);
    AddRecord(records, kSetup, 6, 0);
    sim.Send(records);
    sim.Send(std::string(1, '\x7F'));
    sim.Send("00068");
    std::vector<std::string> seen;
    for (int tick = 0; tick < 20; ++tick) {
        sim.Poll();
        const std::string activity = ActivityAnswer(sim);
        if (seen.empty() || seen.back() != activity) {
            seen.push_back(activity);
        }
    }
    // One pre-delay (10) before the first purge only.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "10/1"), 1);
    EXPECT_EQ(sim.Send("\\0105"), BytesOfText("3"));
    EXPECT_EQ(sim.Send("\\0056"), BytesOfText("10600"));
    EXPECT_EQ(sim.Send("\\0005"), BytesOfText("400.0"));
}
