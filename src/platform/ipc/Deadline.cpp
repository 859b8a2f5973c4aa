#include "platform/ipc/Deadline.h"

#include <climits>
#include <cstdint>

#include "platform/ipc/Wait.h"

namespace platform {

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1000000000;

std::int64_t ToNanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * NanosecondsPerSecond + time.tv_nsec;
}

timespec FromNanoseconds(std::int64_t nanoseconds)
{
    timespec time{};
    time.tv_sec = static_cast<time_t>(nanoseconds / NanosecondsPerSecond);
    time.tv_nsec = static_cast<long>(nanoseconds % NanosecondsPerSecond);
    return time;
}

std::int64_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNanoseconds(now);
}

} // namespace

Deadline Deadline::After(DWORD timeoutMs)
{
    Deadline deadline;
    if (timeoutMs != INFINITE) {
        deadline.infinite_ = false;
        deadline.end_ = FromNanoseconds(Now() + static_cast<std::int64_t>(timeoutMs) * 1000000);
    }
    return deadline;
}

bool Deadline::HasPassed() const
{
    return !infinite_ && Now() >= ToNanoseconds(end_);
}

timespec Deadline::Remaining() const
{
    const std::int64_t left = ToNanoseconds(end_) - Now();
    return FromNanoseconds(left > 0 ? left : 0);
}

int Deadline::RemainingForPoll() const
{
    if (infinite_) {
        return -1;
    }
    const std::int64_t left = ToNanoseconds(end_) - Now();
    if (left <= 0) {
        return 0;
    }
    const std::int64_t milliseconds = (left + 999999) / 1000000;
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

} // namespace platform
