#include "platform/ipc/WaitableEvent.h"

#include "platform/ipc/MessageQueue.h"
#include "platform/ipc/ThreadMessage.h"

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::ManualClock;
using platform::WaitableEvent;

TEST(WaitableEventTest, WaitAnyReportsTheFirstSetEventInTheCallersOrder)
{
    ManualClock clock;
    WaitableEvent first(false, false);
    WaitableEvent second(false, true);
    WaitableEvent third(true, true);
    EXPECT_EQ(platform::WaitAny({&first, &second, &third}, clock, 0ms), WAIT_OBJECT_0 + 1);
    // The auto-reset event was reset by that wait; the manual one stays set.
    EXPECT_EQ(platform::WaitAny({&first, &second, &third}, clock, 0ms), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(platform::WaitAny({&first, &second, &third}, clock, 0ms), WAIT_OBJECT_0 + 2);
    third.Reset();
    EXPECT_EQ(platform::WaitAny({&first, &second, &third}, clock, 0ms), WAIT_TIMEOUT);
}

TEST(WaitableEventTest, ManualClockWakesAWaitExactlyAtItsTimeOut)
{
    auto clock = std::make_shared<ManualClock>();
    WaitableEvent never(true, false);
    auto waiting = std::async(std::launch::async, [&] { return never.Wait(*clock, 350ms); });
    while (clock->ListenerCount() == 0) {
        std::this_thread::yield();
    }
    clock->Advance(349ms);
    EXPECT_EQ(waiting.wait_for(20ms), std::future_status::timeout);
    clock->Advance(1ms);
    EXPECT_EQ(waiting.get(), WAIT_TIMEOUT);
}

TEST(WaitableEventTest, SetWakesAWaiterOnAnotherThread)
{
    auto clock = std::make_shared<ManualClock>();
    WaitableEvent event(false, false);
    auto waiting = std::async(std::launch::async, [&] { return event.Wait(*clock, platform::Clock::Duration::max()); });
    event.Set();
    EXPECT_EQ(waiting.get(), WAIT_OBJECT_0);
    EXPECT_FALSE(event.IsSet());
}

TEST(WaitableEventTest, SetEventWinsOverAPassedTimeOut)
{
    ManualClock clock;
    WaitableEvent event(true, true);
    clock.Advance(1s);
    EXPECT_EQ(event.Wait(clock, 0ms), WAIT_OBJECT_0);
}

TEST(WaitableEventTest, ThreadMessageAnswersAfterTheEvents)
{
    auto clock = std::make_shared<ManualClock>();
    auto queue = platform::MessageQueue::Create();
    ASSERT_TRUE(queue);
    WaitableEvent event(false, false);
    EXPECT_EQ(platform::WaitAny({&event}, *clock, 0ms, &*queue), WAIT_TIMEOUT);
    ASSERT_TRUE(platform::PostThreadMessage(queue->ThreadId(), 0x8001, 1, 2));
    EXPECT_EQ(platform::WaitAny({&event}, *clock, platform::Clock::Duration::max(), &*queue), WAIT_OBJECT_0 + 1);
    event.Set();
    // A set event goes first; the message is still there afterwards.
    EXPECT_EQ(platform::WaitAny({&event}, *clock, 0ms, &*queue), WAIT_OBJECT_0);
    EXPECT_EQ(platform::WaitAny({&event}, *clock, 0ms, &*queue), WAIT_OBJECT_0 + 1);
    platform::ThreadMessage message;
    EXPECT_TRUE(queue->PeekMessage(message, true));
    EXPECT_EQ(message.message, 0x8001u);
}
