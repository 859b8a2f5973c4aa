#pragma once
// Periodic and one-shot timers served by one thread of their own, in place of the multimedia
// timers: callbacks run on that thread, one at a time, in deadline order. Time runs on a Clock;
// a timer started from inside a callback counts from the deadline of the timer being served, so
// a manual clock moved on in one large step fires the same timers in the same order as one
// moved in small steps.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/base/Clock.h"

namespace platform {

class TimerQueue final : private ClockListener {
public:
    using TimerId = std::uint64_t;

    explicit TimerQueue(std::shared_ptr<const Clock> clock);
    // Stops the thread; a callback running at the moment is finished first.
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    TimerId StartOneShot(Clock::Duration delay, std::function<void()> callback);
    TimerId StartPeriodic(Clock::Duration period, std::function<void()> callback);
    // The timer fires no more; a callback already running is not waited for.
    void Cancel(TimerId id);

    // Returns once every timer due at the clock's present time has fired and no callback runs.
    // For tests on a manual clock; never call it from a callback.
    void WaitUntilIdle();

    const Clock& TimeSource() const { return *clock_; }

private:
    struct Timer {
        Clock::Duration period{0};
        std::function<void()> callback;
    };
    using Key = std::pair<Clock::Duration, TimerId>;

    void OnClockMoved() override;
    TimerId Start(Clock::Duration delay, Clock::Duration period, std::function<void()> callback);
    void Run();
    bool HasDueTimer() const;

    std::shared_ptr<const Clock> clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<Key, Timer> timers_;
    std::map<TimerId, Clock::Duration> deadlines_;
    TimerId nextId_ = 1;
    bool stopping_ = false;
    bool dispatching_ = false;
    Clock::Duration dispatchTime_{0};
    std::thread::id thread_id_;
    std::thread thread_;
};

} // namespace platform
