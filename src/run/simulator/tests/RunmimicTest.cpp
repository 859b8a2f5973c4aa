#include "run/simulator/Runmimic.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "inc/InstrumentPacket.h"
#include "platform/ipc/WaitableEvent.h"
#include "run/simulator/PlaybackWriter.h"
#include "run/simulator/SimDeviceManager.h"
#include "run/simulator/SimScanRecord.h"
#include "run/simulator/tests/SimFixture.h"

using namespace std::chrono_literals;
using platform::WaitableEvent;

namespace {

// The run program's side of the entry: one request record, the four run-thread events. Its
// waits run on the simulator's clock; at the scales used here their time-outs are generous in
// real time, so a loaded machine does not fail them.
class RunThreadSide {
public:
    RunThreadSide(std::shared_ptr<const platform::Clock> clock, std::filesystem::path folder)
        : clock_(clock), sim_(0, 0, clock, std::move(folder))
    {
    }

    std::uint32_t Call(std::uint32_t code, void* in = nullptr, std::uint32_t inSize = 0, void* out = nullptr,
                       std::uint32_t outSize = 0)
    {
        request_ = {code, in, inSize, out, outSize, &word};
        return sim_.DllDeviceIoControl(&request_);
    }

    void Start(std::uint16_t pollPeriodMs)
    {
        Initialize(pollPeriodMs);
        ASSERT_EQ(Wait(deviceList, 60s), WAIT_OBJECT_0);
        HandOverEvents();
    }

    // Initialize and Configure; the device-list event follows once the bus is scanned.
    void Initialize(std::uint16_t pollPeriodMs)
    {
        tagGPIBInitParam init{0x2B8, 5, 1, pollPeriodMs};
        ASSERT_EQ(Call(kIoInitialize, &init, sizeof init), 0u);
        WaitableEvent* event = &deviceList;
        ASSERT_EQ(Call(kIoConfigure, &event, sizeof event), 0u);
    }

    void HandOverEvents()
    {
        tagDeviceEvent events{0, &statusChange, &deviceLost, &responseReady};
        ASSERT_EQ(Call(kIoSetDeviceEvent, &events, sizeof events), 0u);
    }

    DWORD Wait(WaitableEvent& event, platform::Clock::Duration timeout) { return event.Wait(*clock_, timeout); }

    // Sends a packet and waits for its response; the record keeps status and length.
    std::vector<std::uint8_t> Exchange(std::string_view packet, std::uint16_t responseSize = 4096)
    {
        EXPECT_EQ(SendPacket(packet, responseSize), 0u);
        EXPECT_EQ(Wait(responseReady, 60s), WAIT_OBJECT_0);
        return Collect();
    }

    std::uint32_t SendPacket(std::string_view packet, std::uint16_t responseSize = 4096)
    {
        commandBytes.assign(packet.begin(), packet.end());
        response.assign(responseSize, 0);
        command = {};
        command.command = commandBytes.data();
        command.commandLength = static_cast<std::uint16_t>(commandBytes.size());
        command.response = response.data();
        command.responseSize = responseSize;
        command.timeoutMs = 500;
        return Call(kIoSendCommand, &command, sizeof command);
    }

    std::vector<std::uint8_t> Collect()
    {
        EXPECT_EQ(Call(kIoGetResponse, &command, sizeof command), 0u);
        return {response.begin(), response.begin() + command.responseLength};
    }

    std::uint32_t word = 0;
    WaitableEvent deviceList{false, false};
    WaitableEvent statusChange{false, false};
    WaitableEvent deviceLost{false, false};
    WaitableEvent responseReady{false, false};
    tagDeviceCommand command;
    std::vector<std::uint8_t> commandBytes;
    std::vector<std::uint8_t> response;

private:
    std::shared_ptr<const platform::Clock> clock_;
    tagIoCtrlStruct request_;

public:
    CRunmimic sim_;
};

// Steps a manual clock in the 10 ms of the simulator's one-shot timers, letting every timer
// that falls due run before the next step.
void AdvanceTo(platform::ManualClock& clock, RunThreadSide& side, platform::Clock::Duration time)
{
    while (clock.Now() < time) {
        clock.Advance(10ms);
        side.sim_.WaitUntilIdle();
    }
}

} // namespace

TEST(RunmimicTest, EntryAnswersVersionReservedAndUnknownCodes)
{
    RunThreadSide side(std::make_shared<platform::ManualClock>(), FreshSimulatorFolder());
    char version[32];
    std::memset(version, 'x', sizeof version);
    EXPECT_EQ(side.Call(kIoGetVersion, nullptr, 0, version, sizeof version), 0u);
    EXPECT_EQ(side.word, 22u);
    EXPECT_STREQ(version, "FSM simulator [1.0.8]");

    side.word = 1234;
    EXPECT_EQ(side.Call(kIoReserved), 0u);
    EXPECT_EQ(side.word, 1234u);
    EXPECT_EQ(side.Call(0x800C), 1u);
    EXPECT_EQ(side.word, 0u);
    EXPECT_EQ(side.Call(kIoUnInitialize), 1u); // never started
}

TEST(RunmimicTest, ConfiguresPollsAndCarriesCommandsOnAScaledClock)
{
    RunThreadSide side(platform::Clock::Scaled(50), FreshSimulatorFolder());
    side.Start(1000);

    tagDeviceList list{};
    EXPECT_EQ(side.Call(kIoReadDevList, nullptr, 0, &list, sizeof list), 0u);
    EXPECT_EQ(side.word, 10u);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.addresses[0], 1);
    tagDeviceConfig config{};
    EXPECT_EQ(side.Call(kIoGetDevConfig, nullptr, 0, &config, sizeof config), 0u);
    EXPECT_EQ(side.word, 24u);
    EXPECT_EQ(+config.serviceFlag, 4u);

    // A poll every second brings a status block.
    ASSERT_EQ(side.Wait(side.statusChange, 60s), WAIT_OBJECT_0);
    tagDeviceStatus status{};
    EXPECT_EQ(side.Call(kIoGetDevStatus, nullptr, 0, &status, sizeof status), 0u);
    EXPECT_EQ(side.word, 22u);
    EXPECT_EQ(+status.device, 1);
    EXPECT_EQ(status.statusWords[0] & 1u, 1u);

    const auto identity = side.Exchange("X");
    EXPECT_EQ(identity.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(identity.data()) + 2), "Simulator-3");

    // The acknowledge is an empty response; GetResponse reports 1.
    EXPECT_EQ(side.SendPacket("+0009\x08" "1"), 0u);
    ASSERT_EQ(side.Wait(side.responseReady, 60s), WAIT_OBJECT_0);
    EXPECT_EQ(side.Call(kIoGetResponse, &side.command, sizeof side.command), 0u);
    EXPECT_EQ(side.word, 1u);
    EXPECT_EQ(side.command.responseLength, 0u);

    // A second command before the first's response is refused; so is one of 4093 bytes.
    EXPECT_EQ(side.SendPacket("Q"), 0u);
    EXPECT_EQ(side.SendPacket("Q"), 1u);
    EXPECT_EQ(side.word, 0u);
    ASSERT_EQ(side.Wait(side.responseReady, 60s), WAIT_OBJECT_0);
    EXPECT_EQ(side.Collect(), std::vector<std::uint8_t>{0});
    EXPECT_EQ(side.SendPacket(std::string(4093, 'S')), 1u);
    EXPECT_EQ(side.SendPacket(std::string(4092, 'S')), 0u);
    ASSERT_EQ(side.Wait(side.responseReady, 60s), WAIT_OBJECT_0);
    side.Collect();

    // An answer longer than the caller's buffer is cut to it with status 10.
    const auto cut = side.Exchange("X", 4);
    EXPECT_EQ(cut.size(), 4u);
    EXPECT_EQ(side.command.status, kCommandTruncated);

    EXPECT_EQ(side.Call(kIoUnInitialize), 0u);
    EXPECT_EQ(side.Call(kIoUnInitialize), 1u);
}

TEST(RunmimicTest, CommandQueuedDuringAPollIsCarriedAfterIt)
{
    auto clock = std::make_shared<platform::ManualClock>();
    RunThreadSide side(clock, FreshSimulatorFolder());
    side.Initialize(1000);
    const auto advanceTo = [&](platform::Clock::Duration time) { AdvanceTo(*clock, side, time); };
    while (!side.deviceList.IsSet() && clock->Now() < 1000ms) {
        clock->Advance(10ms);
        side.sim_.WaitUntilIdle();
    }
    // Four presence questions, the end of the scan and the steps between them.
    EXPECT_EQ(clock->Now(), 90ms);
    ASSERT_TRUE(side.deviceList.IsSet());
    side.HandOverEvents();
    // The clock's second tick (1000 ms) schedules the poll; its transfer runs from 1010 to 1030 ms.
    advanceTo(1020ms);
    EXPECT_FALSE(side.statusChange.IsSet());
    ASSERT_EQ(side.SendPacket("Q"), 0u);
    advanceTo(1030ms);
    EXPECT_TRUE(side.statusChange.IsSet());
    EXPECT_FALSE(side.responseReady.IsSet());
    advanceTo(1060ms);
    EXPECT_FALSE(side.responseReady.IsSet());
    advanceTo(1070ms);
    EXPECT_TRUE(side.responseReady.IsSet());
    EXPECT_EQ(side.Collect(), std::vector<std::uint8_t>{0});
}

TEST(RunmimicTest, WatchdogResetsAnUnconfiguredManagerAndCommandsWorkAfterIt)
{
    auto clock = std::make_shared<platform::ManualClock>();
    RunThreadSide side(clock, FreshSimulatorFolder());
    side.Initialize(1000);
    AdvanceTo(*clock, side, 90ms);
    ASSERT_TRUE(side.deviceList.IsSet());
    side.HandOverEvents();

    // A Configure while the 1000 ms poll holds the lock is dropped and leaves the manager
    // unconfigured: its event stays clear and no poll follows.
    AdvanceTo(*clock, side, 1020ms);
    WaitableEvent reconfigured{false, false};
    WaitableEvent* event = &reconfigured;
    side.Call(kIoConfigure, &event, sizeof event);
    AdvanceTo(*clock, side, 1100ms);
    side.statusChange.Reset();
    AdvanceTo(*clock, side, 11990ms);
    EXPECT_FALSE(reconfigured.IsSet());
    EXPECT_FALSE(side.statusChange.IsSet());

    // The eleventh poll period without a configured manager (12000 ms) resets it and scans the
    // bus again for the remembered event.
    AdvanceTo(*clock, side, 12080ms);
    EXPECT_FALSE(reconfigured.IsSet());
    AdvanceTo(*clock, side, 12090ms);
    EXPECT_TRUE(reconfigured.IsSet());
    tagDeviceList list{};
    EXPECT_EQ(side.Call(kIoReadDevList, nullptr, 0, &list, sizeof list), 0u);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.addresses[0], 1);

    // The slots were made anew: handing the events over succeeds again (a slot still holding
    // them refuses it), and they have the shared buffers back, so a command is carried and
    // answered.
    side.HandOverEvents();
    AdvanceTo(*clock, side, 12500ms);
    ASSERT_EQ(side.SendPacket("Q"), 0u);
    AdvanceTo(*clock, side, 12600ms);
    ASSERT_TRUE(side.responseReady.IsSet());
    EXPECT_EQ(side.Collect(), std::vector<std::uint8_t>{0});
    // The reset restarted the clock count: the next poll is two ticks after it.
    AdvanceTo(*clock, side, 12990ms);
    EXPECT_FALSE(side.statusChange.IsSet());
    AdvanceTo(*clock, side, 13030ms);
    EXPECT_TRUE(side.statusChange.IsSet());
}

TEST(RunmimicTest, SetDeviceEventWithAZeroHandleClearsAndFails)
{
    RunThreadSide side(platform::Clock::Scaled(50), FreshSimulatorFolder());
    side.Start(1000);
    tagDeviceEvent again{0, &side.statusChange, &side.deviceLost, &side.responseReady};
    EXPECT_EQ(side.Call(kIoSetDeviceEvent, &again, sizeof again), 1u); // handles already held
    tagDeviceEvent clearing{0, &side.statusChange, nullptr, &side.responseReady};
    EXPECT_EQ(side.Call(kIoSetDeviceEvent, &clearing, sizeof clearing), 1u);
    EXPECT_EQ(side.Call(kIoSetDeviceEvent, &again, sizeof again), 0u);
}

TEST(RunmimicTest, EntryCallsHammeredWhileTimersRunStayClean)
{
    RunThreadSide side(platform::Clock::Scaled(200), FreshSimulatorFolder());
    side.Start(500);
    for (int round = 0; round < 200; ++round) {
        tagDeviceStatus status{};
        side.Call(kIoGetDevStatus, nullptr, 0, &status, sizeof status);
        if (side.SendPacket(round % 2 ? "R" : "[") == 0) {
            side.Wait(side.responseReady, 60s);
            side.Collect();
        }
    }
    EXPECT_EQ(side.Call(kIoUnInitialize), 0u);
}

TEST(RunmimicTest, PollPeriodCountsClockTicksAndNeverDividesByZero)
{
    SimContext context;
    context.clock = std::make_shared<platform::ManualClock>();
    context.timers = std::make_unique<platform::TimerQueue>(context.clock);
    const struct {
        std::uint16_t pollPeriodMs;
        std::uint32_t ticksPerPoll;
    } cases[] = {{1000, 2}, {2500, 5}, {500, 1}, {200, 1}, {0, 1}};
    for (const auto& c : cases) {
        CSimDeviceManager manager(context, c.pollPeriodMs);
        EXPECT_EQ(manager.TicksPerPoll(), c.ticksPerPoll) << c.pollPeriodMs;
    }
}

TEST(RunmimicTest, TimeProgramRunsAndPlaysRecordedDataThroughTheEntry)
{
    const auto folder = FreshSimulatorFolder();
    std::vector<PlaybackTrace> traces(8);
    for (std::size_t k = 0; k < traces.size(); ++k) {
        for (std::uint32_t scan = 0; scan < 40; ++scan) {
            traces[k].scans.push_back({scan, 100 + static_cast<std::uint32_t>(k), 200, 300});
        }
    }
    ASSERT_EQ(WritePlaybackFiles(folder, traces, {}), "");
    RunThreadSide side(platform::Clock::Scaled(200), folder);
    side.Start(500);

    std::string records = "y";
    const auto addRecord = [&records](std::uint32_t time, std::uint32_t code, std::uint32_t value) {
        for (std::uint32_t word : {time, code, 0u, value}) {
            for (int byte = 0; byte < 4; ++byte) {
                records.push_back(static_cast<char>((word >> (8 * byte)) & 0xFF));
            }
        }
    };
    float voltage = 10.0f;
    std::uint32_t voltageBits = 0;
    std::memcpy(&voltageBits, &voltage, sizeof voltageBits);
    addRecord(0, 22, 100);
    addRecord(0, 21, voltageBits);
    addRecord(0, 25, 0);
    EXPECT_TRUE(side.Exchange("x").empty());
    EXPECT_EQ(side.Exchange(records), std::vector<std::uint8_t>{kAcknowledgeData});
    EXPECT_TRUE(side.Exchange(std::string(1, '\x7F')).empty());
    side.Exchange("00075");
    side.Exchange("00068");

    std::vector<SimScanRecord> played;
    for (int wait = 0; wait < 200 && played.size() < 240; ++wait) {
        ASSERT_EQ(side.Wait(side.statusChange, 120s), WAIT_OBJECT_0);
        tagDeviceStatus status{};
        side.Call(kIoGetDevStatus, nullptr, 0, &status, sizeof status);
        const std::uint32_t words0 = status.statusWords[0];
        if (((words0 >> 9) & 1u) == 0) {
            continue;
        }
        const auto answer = side.Exchange("U", 8192);
        if (ClassifyDataAnswer(answer) != DataAnswer::Packet) {
            continue;
        }
        std::vector<SimScanRecord> packet(answer.size() / sizeof(SimScanRecord));
        std::memcpy(packet.data(), answer.data(), packet.size() * sizeof(SimScanRecord));
        // Scans before the separation starts are synthetic; the recorded ones carry data kind 1.
        if (packet[0].dataKind == 1) {
            played.insert(played.end(), packet.begin(), packet.end());
        }
    }
    ASSERT_GE(played.size(), 240u);
    for (std::size_t i = 0; i < 240; ++i) {
        EXPECT_EQ(+played[i].sequence, i);
        EXPECT_EQ(+played[i].capillary, i % 8);
        EXPECT_EQ(+played[i].dye[0], i / 8);
        EXPECT_EQ(+played[i].dye[1], 100 + i % 8);
    }
    EXPECT_EQ(side.Call(kIoUnInitialize), 0u);
}
