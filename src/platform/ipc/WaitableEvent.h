#pragma once
// An event of one process, manual- or auto-reset, in place of an unnamed Windows event, and
// WaitAny over several of them with a time-out on a Clock. Waits on a manual clock end exactly
// when a test advances the clock past their time-out.
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/WinTypes.h"
#include "platform/ipc/Wait.h"

namespace platform {

class MessageQueue;

class WaitableEvent {
public:
    WaitableEvent(bool manualReset, bool initiallySet);
    WaitableEvent(const WaitableEvent&) = delete;
    WaitableEvent& operator=(const WaitableEvent&) = delete;

    // A manual-reset event stays set until Reset and releases every waiter; an auto-reset one
    // releases one waiter and is reset by it.
    void Set();
    void Reset();
    bool IsSet() const;

    // WAIT_OBJECT_0 or WAIT_TIMEOUT; `timeout` runs on `clock`.
    DWORD Wait(const Clock& clock, Clock::Duration timeout);

private:
    friend DWORD WaitAny(const std::vector<WaitableEvent*>&, const Clock&, Clock::Duration, MessageQueue*);

    bool manualReset_;
    bool set_;
};

// Waits until one of `events` is set: WAIT_OBJECT_0 + the index of the first set event in the
// caller's order (an auto-reset event is reset by it), or WAIT_TIMEOUT. A set event always wins
// over a time-out that has passed by the time the waiter looks, so a thread that runs late never
// sees a false time-out. A timeout of Clock::Duration::max() never ends. With the calling
// thread's `queue`, a waiting thread message answers WAIT_OBJECT_0 + events.size() when no event
// is set (the message stays in the queue); the queue is looked at every millisecond of real time.
DWORD WaitAny(const std::vector<WaitableEvent*>& events, const Clock& clock, Clock::Duration timeout,
              MessageQueue* queue = nullptr);

} // namespace platform
