#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inc/InstrumentPacket.h"
#include "run/simulator/tests/SimFixture.h"

namespace {

bool Bit(const std::vector<std::uint8_t>& statusAnswer, unsigned bit)
{
    return statusAnswer.size() == 16 && ((statusAnswer[bit / 8] >> (bit % 8)) & 1) != 0;
}

} // namespace

TEST(SimInstrumentTest, IdentityFirstStatusAndFirstReportHaveTheirBytes)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    EXPECT_EQ(sim.Send("X"), (std::vector<std::uint8_t>{0, 0, 'S', 'i', 'm', 'u', 'l', 'a', 't', 'o', 'r', '-', '3', 0,
                                                        2, 0}));
    // Bits 0, 1, 11-14, 16, 20, 27, 29-31 and 33 from construction; 6 because items wait.
    EXPECT_EQ(sim.Poll(), (std::vector<std::uint8_t>{0x43, 0x78, 0x11, 0xE8, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::vector<std::uint8_t> report = BytesOfText("0056\x08" "11800\t0100\x08" "100\t0101\x08" "100");
    report.push_back(0);
    EXPECT_EQ(sim.Send("["), report);
    EXPECT_EQ(sim.Send("["), (std::vector<std::uint8_t>{kAcknowledge}));
    EXPECT_EQ(sim.Send("Q"), (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(sim.Send("Z"), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(SimInstrumentTest, LargeModelShowsInTheIdentityAndGelVolume)
{
    SimulatedInstrument sim(FreshSimulatorFolder(), true);
    EXPECT_EQ(sim.Send("X")[0], 1);
    EXPECT_EQ(sim.Send("\\0108"), BytesOfText("20000"));
}

TEST(SimInstrumentTest, ItemPacketsSetQueryAndMark)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    sim.Send("[");
    const struct {
        const char* packet;
        const char* query;
        const char* answer;
    } cases[] = {
        {"+0032\x08" "4", "\\0032", "4"},  {"", "\\0052", "4"},      {"", "\\0078", "-1"},
        {"", "\\0051", "-1"},              {"+0158\x08" "3", "\\0158", "Both"},
        {"+0017\x08" "5000", "\\0017", "5.0"}, {"+0108\x08" "0", "\\0108", "11800"},
        {"+0009\x08" "2", "\\0054", "2"},  {"+0999\x08" "1", "\\0999", "\xA0"},
    };
    for (const auto& c : cases) {
        if (*c.packet != '\0') {
            EXPECT_EQ(sim.Send(c.packet), (std::vector<std::uint8_t>{kAcknowledge}));
        }
        EXPECT_EQ(sim.Send(c.query), BytesOfText(c.answer)) << c.query;
    }
    EXPECT_FALSE(sim.instrument->Status().Test(16));
    // A '+' with no value text (6 bytes in all) is ignored.
    sim.Send("+0032\x08");
    EXPECT_EQ(sim.Send("\\0032"), BytesOfText("4"));

    sim.Send("[");
    sim.Send("\\0005\t0007");
    std::vector<std::uint8_t> report = BytesOfText("0005\x08" "400.0\t0007\x08" "250.0");
    report.push_back(0);
    EXPECT_EQ(sim.Send("["), report);
}

TEST(SimInstrumentTest, FaultsFollowTheirCountdownsPollByPoll)
{
    struct Case {
        const char* name;
        const char* settings;
        int polls;
        // (poll, expectation) checks
        std::vector<std::pair<int, std::string>> checks;
    };
    const Case cases[] = {
        {"off-line 10/3", "DEBUG_OFFLINE_BEGIN=10\r\nDEBUG_OFFLINE_DURATION=3\r\n", 18,
         {{9, "status"}, {10, "nak0"}, {16, "nak0"}, {17, "status"}, {17, "q1"}}},
        {"off-line 400/10", "DEBUG_OFFLINE_BEGIN=10\r\nDEBUG_OFFLINE_DURATION=400\r\n", 453,
         {{9, "bit0"}, {10, "nak0"}, {413, "nak0"}, {414, "nobit0"}, {452, "nobit0"}, {453, "bit0"}}},
        {"sample door 5", "DEBUG_SAMPLE_DOOR_OPEN=5\r\n", 35,
         {{4, "bit13"}, {5, "nobit13"}, {5, "bit5"}, {5, "z40"}, {34, "nobit13"}, {35, "bit13"}}},
        {"capillary door 3", "DEBUG_CAPILLARY_DOOR_OPEN=3\r\n", 33, {{3, "nobit14"}, {3, "z19"}, {33, "bit14"}}},
        {"service error 5 at 20", "DEBUG_SERVICE_ERROR=5\r\nDEBUG_SERVICE_TIME=20\r\n", 21,
         {{20, "nobit5"}, {21, "bit5"}, {21, "z5"}}},
        {"overflow at 4", "DEBUG_DATA_OVERFLOW=4\r\n", 5, {{4, "nobit10"}, {5, "bit10"}}},
        {"lost date at 3", "DEBUG_LOST_CAPILLARY_DATE=3\r\n", 3, {{2, "date"}, {3, "nodate"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = FreshSimulatorFolder();
        WriteDebugSettings(folder, c.settings);
        SimulatedInstrument sim(folder);
        std::size_t nak0 = 0;
        for (int poll = 1; poll <= c.polls; ++poll) {
            const auto answer = sim.Poll();
            nak0 += answer == std::vector<std::uint8_t>{kNak0} ? 1 : 0;
            for (const auto& [at, what] : c.checks) {
                if (at != poll) {
                    continue;
                }
                SCOPED_TRACE("poll " + std::to_string(poll) + " " + what);
                if (what == "status") {
                    EXPECT_EQ(answer.size(), 16u);
                } else if (what == "nak0") {
                    EXPECT_EQ(answer, std::vector<std::uint8_t>{kNak0});
                } else if (what == "q1") {
                    EXPECT_EQ(sim.Send("Q"), std::vector<std::uint8_t>{1});
                } else if (what.rfind("nobit", 0) == 0) {
                    EXPECT_FALSE(Bit(answer, std::stoul(what.substr(5))));
                    EXPECT_EQ(answer.size(), 16u);
                } else if (what.rfind("bit", 0) == 0) {
                    EXPECT_TRUE(Bit(answer, std::stoul(what.substr(3))));
                } else if (what[0] == 'z') {
                    const unsigned code = std::stoul(what.substr(1));
                    EXPECT_EQ(sim.Send("Z"), (std::vector<std::uint8_t>{0, 0, std::uint8_t(code), 0}));
                } else if (what == "date") {
                    EXPECT_EQ(sim.Send("\\0083"), BytesOfText("2001 04 17 12:00:00"));
                } else if (what == "nodate") {
                    EXPECT_TRUE(sim.Send("\\0083").empty());
                    sim.Send("+0083\x08" "2026 01 01 00:00:00");
                    EXPECT_EQ(sim.Send("\\0083"), BytesOfText("2026 01 01 00:00:00"));
                }
            }
        }
        if (std::string(c.name) == "off-line 400/10") {
            EXPECT_EQ(nak0, 404u);
        }
    }
}

TEST(SimInstrumentTest, ServiceErrorReportClearsItsBits)
{
    const auto folder = FreshSimulatorFolder();
    WriteDebugSettings(folder, "DEBUG_SERVICE_ERROR=30\r\nDEBUG_SERVICE_TIME=1\r\n");
    SimulatedInstrument sim(folder);
    sim.Poll();
    EXPECT_TRUE(sim.instrument->Status().Test(5));
    EXPECT_EQ(sim.Send("Z"), (std::vector<std::uint8_t>{0, 0, 30, 0}));
    EXPECT_FALSE(sim.instrument->Status().Test(5));
    EXPECT_FALSE(sim.instrument->Status().Test(31));
}
