#include "platform/ipc/NamedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TestChild.h"
#include "platform/ipc/Deadline.h"

namespace {

using platform::NamedEvent;

TEST(NamedEvent, ManualResetReleasesEveryWaiterAndStaysSet)
{
    const std::string name = ipctest::TestObjectName();
    auto event = NamedEvent::Open(name, true, false);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Wait(0), WAIT_TIMEOUT);

    std::vector<DWORD> results(3, WAIT_FAILED);
    std::vector<std::thread> waiters;
    for (DWORD& result : results) {
        waiters.emplace_back([&name, &result] {
            auto own = NamedEvent::Open(name, true, false);
            result = own ? own->Wait(ipctest::ChildWaitMs) : WAIT_FAILED;
        });
    }
    EXPECT_TRUE(event->Set());
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    for (DWORD result : results) {
        EXPECT_EQ(result, WAIT_OBJECT_0);
    }
    EXPECT_EQ(event->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(event->Wait(0), WAIT_OBJECT_0);
    EXPECT_TRUE(event->Reset());
    EXPECT_EQ(event->Wait(10), WAIT_TIMEOUT);
}

TEST(NamedEvent, AutoResetLetsOneWaitThroughPerSet)
{
    auto event = NamedEvent::Open(ipctest::TestObjectName(), false, false);
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->Set());
    EXPECT_TRUE(event->Set()); // a set event stays one set
    EXPECT_EQ(event->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(event->Wait(0), WAIT_TIMEOUT);

    DWORD result = WAIT_FAILED;
    std::thread waiter([&] { result = event->Wait(ipctest::ChildWaitMs); });
    EXPECT_TRUE(event->Set());
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_EQ(event->Wait(0), WAIT_TIMEOUT);
}

TEST(NamedEvent, KindAndInitialStateComeFromTheCreator)
{
    const std::string name = ipctest::TestObjectName();
    auto creator = NamedEvent::Open(name, true, true);
    auto opener = NamedEvent::Open(name, false, false);
    ASSERT_TRUE(creator && opener);
    EXPECT_EQ(opener->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(opener->Wait(0), WAIT_OBJECT_0); // manual reset, as created
}

TEST(NamedEvent, PulseWithoutWaitersLeavesItReset)
{
    for (bool manualReset : {true, false}) {
        auto event = NamedEvent::Open(ipctest::TestObjectName(manualReset ? "manual" : "auto"), manualReset, true);
        ASSERT_TRUE(event);
        EXPECT_TRUE(event->Pulse());
        EXPECT_EQ(event->Wait(0), WAIT_TIMEOUT) << manualReset;
    }
}

// Pulses until `released` waiters got through; a pulse only reaches threads already waiting,
// and the test cannot see when a thread starts waiting, so it pulses again until they all have.
void PulseUntilReleased(NamedEvent& event, const std::atomic<int>& released, int expected)
{
    const auto deadline = platform::Deadline::After(ipctest::ChildWaitMs);
    while (released.load() < expected && !deadline.HasPassed()) {
        event.Pulse();
        std::this_thread::yield();
    }
}

TEST(NamedEvent, PulseReleasesWaitingThreadsAndLeavesItReset)
{
    for (bool manualReset : {true, false}) {
        const std::string name = ipctest::TestObjectName(manualReset ? "manual" : "auto");
        auto event = NamedEvent::Open(name, manualReset, false);
        ASSERT_TRUE(event);
        std::atomic<int> released{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 2; ++i) {
            waiters.emplace_back([&] {
                if (event->Wait(ipctest::ChildWaitMs) == WAIT_OBJECT_0) {
                    ++released;
                }
            });
        }
        PulseUntilReleased(*event, released, 2);
        for (std::thread& waiter : waiters) {
            waiter.join();
        }
        EXPECT_EQ(released.load(), 2) << manualReset;
        EXPECT_EQ(event->Wait(0), WAIT_TIMEOUT) << manualReset;
    }
}

// --- across processes -------------------------------------------------------------------------

TEST(NamedEventProcesses, SetInOneProcessReleasesAWaiterInAnother)
{
    const std::string name = ipctest::TestObjectName();
    auto go = NamedEvent::Open(name + ".go", false, false);
    auto done = NamedEvent::Open(name + ".done", false, false);
    ASSERT_TRUE(go && done);
    auto child = ipctest::SpawnTestChild("DISABLED_NamedEventChild.WaitsThenAnswers", {{"VAZ_EVENT", name}});
    ASSERT_TRUE(child);
    EXPECT_TRUE(go->Set());
    EXPECT_EQ(done->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

TEST(DISABLED_NamedEventChild, WaitsThenAnswers)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    const std::string name = ipctest::ChildSetting("VAZ_EVENT");
    auto go = NamedEvent::Open(name + ".go", false, false);
    auto done = NamedEvent::Open(name + ".done", false, false);
    ASSERT_TRUE(go && done);
    EXPECT_EQ(go->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    EXPECT_TRUE(done->Set());
    ipctest::FinishChild();
}

} // namespace
