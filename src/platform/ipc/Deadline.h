#pragma once
// A point on the monotonic clock by which a wait with a Windows timeout (milliseconds, INFINITE
// for none) must end. Waits that wake early for a reason that turns out not to concern them
// go back to sleep for what remains, never for the whole timeout again.
#include <ctime>

#include "platform/base/WinTypes.h"

namespace platform {

class Deadline {
public:
    // INFINITE gives a deadline that never passes.
    static Deadline After(DWORD timeoutMs);

    bool IsInfinite() const { return infinite_; }
    bool HasPassed() const;
    // What remains, never negative; meaningless for an infinite deadline.
    timespec Remaining() const;
    // What remains in whole milliseconds, rounded up and bounded for poll(); -1 when infinite.
    int RemainingForPoll() const;
    // The deadline itself on CLOCK_MONOTONIC.
    timespec AbsoluteMonotonic() const { return end_; }

private:
    bool infinite_ = true;
    timespec end_{};
};

} // namespace platform
