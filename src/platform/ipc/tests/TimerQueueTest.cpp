#include "platform/ipc/TimerQueue.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::ManualClock;
using platform::TimerQueue;

namespace {

struct Recorder {
    std::mutex mutex;
    std::vector<std::string> fired;
    void Add(std::string what)
    {
        std::lock_guard guard(mutex);
        fired.push_back(std::move(what));
    }
    std::vector<std::string> Take()
    {
        std::lock_guard guard(mutex);
        return std::exchange(fired, {});
    }
};

} // namespace

TEST(TimerQueueTest, ManualClockFiresExactlyTheDueTimersInDeadlineOrder)
{
    auto clock = std::make_shared<ManualClock>();
    TimerQueue timers(clock);
    Recorder recorder;
    timers.StartPeriodic(500ms, [&] { recorder.Add("tick"); });
    timers.StartOneShot(10ms, [&] { recorder.Add("10"); });
    timers.StartOneShot(700ms, [&] { recorder.Add("700"); });

    clock->Advance(9ms);
    timers.WaitUntilIdle();
    EXPECT_TRUE(recorder.Take().empty());
    clock->Advance(1ms);
    timers.WaitUntilIdle();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"10"}));
    clock->Advance(990ms);
    timers.WaitUntilIdle();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"tick", "700", "tick"}));
}

TEST(TimerQueueTest, TimerStartedInACallbackCountsFromTheServedDeadline)
{
    auto clock = std::make_shared<ManualClock>();
    TimerQueue timers(clock);
    Recorder recorder;
    std::function<void(int)> chain = [&](int left) {
        recorder.Add(std::to_string(clock->Now().count() >= 0 ? left : -1));
        if (left > 0) {
            timers.StartOneShot(10ms, [&, left] { chain(left - 1); });
        }
    };
    timers.StartOneShot(10ms, [&] { chain(3); });
    timers.StartOneShot(35ms, [&] { recorder.Add("35"); });
    // One large step serves the chain at 10, 20, 30, 40 with the 35 ms timer in its place.
    clock->Advance(1s);
    timers.WaitUntilIdle();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"3", "2", "1", "35", "0"}));
}

TEST(TimerQueueTest, CancelledTimerNeverFires)
{
    auto clock = std::make_shared<ManualClock>();
    TimerQueue timers(clock);
    Recorder recorder;
    const auto periodic = timers.StartPeriodic(100ms, [&] { recorder.Add("p"); });
    const auto once = timers.StartOneShot(50ms, [&] { recorder.Add("o"); });
    timers.Cancel(once);
    clock->Advance(100ms);
    timers.WaitUntilIdle();
    timers.Cancel(periodic);
    clock->Advance(1s);
    timers.WaitUntilIdle();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"p"}));
}
