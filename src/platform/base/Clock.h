#pragma once
// The one clock that simulated instruments, run threads, timers and waits read: the real clock,
// a scaled one that runs `scale` times faster than real time, or a manual one that moves only
// when a test advances it. Time on a clock is a steady duration since the clock began, and a
// calendar time that moves with it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Told when a manual clock moves, so that a wait on it can look at its deadline again.
// OnClockMoved locks the listener's own mutex; nobody may advance a clock while holding it.
class ClockListener {
public:
    virtual void OnClockMoved() = 0;

protected:
    ~ClockListener() = default;
};

class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~Clock() = default;

    virtual Duration Now() const = 0;
    virtual std::chrono::system_clock::time_point CalendarNow() const = 0;

    // Blocks on `wake` (with `lock` held on entry and return) until it is notified or this clock
    // reaches `deadline`. A caller rechecks its condition and the deadline after every return.
    virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           Duration deadline) const = 0;

    // A manual clock tells its listeners when it moves; the others need not.
    virtual void AddListener(ClockListener* listener) const { static_cast<void>(listener); }
    virtual void RemoveListener(ClockListener* listener) const { static_cast<void>(listener); }

    // A clock that runs `scale` times faster than real time (1 for the real clock); a scale
    // that is not positive counts as 1.
    static std::shared_ptr<Clock> Scaled(double scale);
    // The scale a program runs at, from VAZ_CLOCK_SCALE (default 1), passed on to the programs
    // it starts through the same variable.
    static double ScaleFromEnvironment();
    // The process's clock: scaled by ScaleFromEnvironment().
    static std::shared_ptr<Clock> Process();
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point calendarStart = std::chrono::system_clock::time_point{});

    Duration Now() const override;
    std::chrono::system_clock::time_point CalendarNow() const override;
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   Duration deadline) const override;
    void AddListener(ClockListener* listener) const override;
    void RemoveListener(ClockListener* listener) const override;

    // Moves the clock on and wakes every wait and timer that is due. Never call it while holding
    // the mutex of a wait on this clock.
    void Advance(Duration step);

    // How many waits and timer queues follow this clock, so a test can let a waiter begin
    // before it moves the clock.
    std::size_t ListenerCount() const;

private:
    std::chrono::system_clock::time_point calendarStart_;
    std::atomic<Duration::rep> now_{0};
    mutable std::mutex listenersMutex_;
    mutable std::vector<ClockListener*> listeners_;
};

} // namespace platform
