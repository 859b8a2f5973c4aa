#include "platform/base/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

class ScaledClock final : public Clock {
public:
    explicit ScaledClock(double scale)
        : scale_(scale), steadyStart_(std::chrono::steady_clock::now()),
          calendarStart_(std::chrono::system_clock::now())
    {
    }

    Duration Now() const override
    {
        const auto real = std::chrono::steady_clock::now() - steadyStart_;
        return Duration(static_cast<Duration::rep>(static_cast<double>(real.count()) * scale_));
    }

    std::chrono::system_clock::time_point CalendarNow() const override
    {
        return calendarStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(Now());
    }

    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   Duration deadline) const override
    {
        if (deadline == Duration::max()) {
            wake.wait(lock);
            return;
        }
        const auto real = Duration(static_cast<Duration::rep>(static_cast<double>(deadline.count()) / scale_));
        wake.wait_until(lock, steadyStart_ + real);
    }

private:
    double scale_;
    std::chrono::steady_clock::time_point steadyStart_;
    std::chrono::system_clock::time_point calendarStart_;
};

} // namespace

std::shared_ptr<Clock> Clock::Scaled(double scale)
{
    return std::make_shared<ScaledClock>(scale > 0 ? scale : 1.0);
}

double Clock::ScaleFromEnvironment()
{
    const char* text = std::getenv("VAZ_CLOCK_SCALE");
    if (text == nullptr || *text == '\0') {
        return 1.0;
    }
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    return (end != nullptr && *end == '\0' && scale > 0) ? scale : 1.0;
}

std::shared_ptr<Clock> Clock::Process()
{
    static const std::shared_ptr<Clock> clock = Scaled(ScaleFromEnvironment());
    return clock;
}

ManualClock::ManualClock(std::chrono::system_clock::time_point calendarStart)
    : calendarStart_(calendarStart)
{
}

Clock::Duration ManualClock::Now() const
{
    return Duration(now_.load());
}

std::chrono::system_clock::time_point ManualClock::CalendarNow() const
{
    return calendarStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(Now());
}

void ManualClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                            Duration deadline) const
{
    // The caller's listener notifies `wake` under the caller's mutex when the clock moves, so a
    // move between the caller's deadline check and this wait is never lost.
    if (Now() < deadline) {
        wake.wait(lock);
    }
}

void ManualClock::AddListener(ClockListener* listener) const
{
    std::lock_guard guard(listenersMutex_);
    listeners_.push_back(listener);
}

void ManualClock::RemoveListener(ClockListener* listener) const
{
    std::lock_guard guard(listenersMutex_);
    // One listener may be added more than once (several waits at a time); remove one of them.
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
}

std::size_t ManualClock::ListenerCount() const
{
    std::lock_guard guard(listenersMutex_);
    return listeners_.size();
}

void ManualClock::Advance(Duration step)
{
    now_.fetch_add(step.count());
    std::lock_guard guard(listenersMutex_);
    for (ClockListener* listener : listeners_) {
        listener->OnClockMoved();
    }
}

} // namespace platform
