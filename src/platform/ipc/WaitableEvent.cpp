#include "platform/ipc/WaitableEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <poll.h>

#include "platform/ipc/MessageQueue.h"

namespace platform {

namespace {

// Every event of the process shares one mutex and one wake-up, so one waiter can watch several
// events; the events of a process are few and rarely contended.
struct EventHub final : ClockListener {
    std::mutex mutex;
    std::condition_variable wake;

    void OnClockMoved() override
    {
        std::lock_guard guard(mutex);
        wake.notify_all();
    }
};

EventHub& Hub()
{
    static EventHub hub;
    return hub;
}

class ListeningTo {
public:
    ListeningTo(const Clock& clock, ClockListener* listener)
        : clock_(clock), listener_(listener)
    {
        clock_.AddListener(listener_);
    }
    ~ListeningTo() { clock_.RemoveListener(listener_); }
    ListeningTo(const ListeningTo&) = delete;
    ListeningTo& operator=(const ListeningTo&) = delete;

private:
    const Clock& clock_;
    ClockListener* listener_;
};

} // namespace

WaitableEvent::WaitableEvent(bool manualReset, bool initiallySet)
    : manualReset_(manualReset), set_(initiallySet)
{
}

void WaitableEvent::Set()
{
    std::lock_guard guard(Hub().mutex);
    set_ = true;
    Hub().wake.notify_all();
}

void WaitableEvent::Reset()
{
    std::lock_guard guard(Hub().mutex);
    set_ = false;
}

bool WaitableEvent::IsSet() const
{
    std::lock_guard guard(Hub().mutex);
    return set_;
}

DWORD WaitableEvent::Wait(const Clock& clock, Clock::Duration timeout)
{
    return WaitAny({this}, clock, timeout, nullptr);
}

namespace {

bool MessageWaiting(MessageQueue* queue)
{
    if (queue == nullptr) {
        return false;
    }
    pollfd watch{queue->NativeHandle(), POLLIN, 0};
    return poll(&watch, 1, 0) > 0;
}

} // namespace

DWORD WaitAny(const std::vector<WaitableEvent*>& events, const Clock& clock, Clock::Duration timeout,
              MessageQueue* queue)
{
    EventHub& hub = Hub();
    const Clock::Duration start = clock.Now();
    const ListeningTo listening(clock, &hub);
    const Clock::Duration deadline =
        timeout == Clock::Duration::max() || timeout > Clock::Duration::max() - start ? Clock::Duration::max()
                                                                                       : start + timeout;
    std::unique_lock lock(hub.mutex);
    for (;;) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i]->set_) {
                if (!events[i]->manualReset_) {
                    events[i]->set_ = false;
                }
                return WAIT_OBJECT_0 + static_cast<DWORD>(i);
            }
        }
        if (MessageWaiting(queue)) {
            return WAIT_OBJECT_0 + static_cast<DWORD>(events.size());
        }
        if (deadline != Clock::Duration::max() && clock.Now() >= deadline) {
            return WAIT_TIMEOUT;
        }
        if (queue != nullptr) {
            // A socket cannot wake a condition variable; look again shortly.
            hub.wake.wait_for(lock, std::chrono::milliseconds(1));
        } else {
            clock.WaitUntil(hub.wake, lock, deadline);
        }
    }
}

} // namespace platform
