#include "platform/base/Clock.h"

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::Clock;
using platform::ManualClock;

TEST(ManualClockTest, MovesOnlyWhenAdvancedAndCarriesTheCalendarWithIt)
{
    const auto start = std::chrono::system_clock::time_point{} + 1000h;
    ManualClock clock(start);
    EXPECT_EQ(clock.Now(), 0ns);
    clock.Advance(350ms);
    clock.Advance(150ms);
    EXPECT_EQ(clock.Now(), 500ms);
    EXPECT_EQ(clock.CalendarNow(), start + 500ms);
}

TEST(ScaledClockTest, RunsFasterThanRealTimeByItsScale)
{
    const auto clock = Clock::Scaled(100);
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    const auto realStart = std::chrono::steady_clock::now();
    while (clock->Now() < 350ms) {
        clock->WaitUntil(never, lock, 350ms);
    }
    const auto real = std::chrono::steady_clock::now() - realStart;
    // 350 ms at scale 100 is 3.5 ms of real time; allow a loaded machine its scheduling delays.
    EXPECT_GE(real, 3ms);
    EXPECT_LT(real, 100ms);
}

TEST(ClockScaleTest, ComesFromTheEnvironmentAndFallsBackToOne)
{
    const struct {
        const char* text;
        double scale;
    } cases[] = {{"100", 100.0}, {"0.5", 0.5}, {"", 1.0}, {"fast", 1.0}, {"-3", 1.0}, {"0", 1.0}};
    for (const auto& c : cases) {
        setenv("VAZ_CLOCK_SCALE", c.text, 1);
        EXPECT_DOUBLE_EQ(Clock::ScaleFromEnvironment(), c.scale) << c.text;
    }
    unsetenv("VAZ_CLOCK_SCALE");
    EXPECT_DOUBLE_EQ(Clock::ScaleFromEnvironment(), 1.0);
}
