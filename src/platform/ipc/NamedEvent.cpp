#include "platform/ipc/NamedEvent.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <utility>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/ipc/Deadline.h"
#include "platform/ipc/NamedObjectPath.h"
#include "platform/ipc/RobustMutex.h"

namespace platform {

namespace {

// The state lives under a robust mutex held only for a few instructions; waiters sleep on a
// futex over `sequence`, which every Set and Pulse advances, outside the mutex. A waiter reads
// the sequence under the mutex before sleeping, so a change it has not seen wakes it at once.
// Every waiter draws a ticket; a pulse releases only waiters whose ticket was drawn before it.
struct EventBlock {
    pthread_mutex_t mutex;
    std::uint32_t sequence;
    std::uint32_t signalled;
    std::uint32_t manualReset;
    std::uint32_t waiters;
    std::uint64_t nextTicket;
    std::uint64_t pulseLimit;    // tickets below it were waiting at the last pulse
    std::uint64_t pulseReleases; // auto-reset: pulsed releases not yet taken by a waiter
};
static_assert(sizeof(EventBlock) == sizeof(pthread_mutex_t) + 40);

EventBlock& BlockOf(const SharedMemory& block)
{
    return *static_cast<EventBlock*>(block.Data());
}

// The block is shared between processes, so the futex calls are never the private kind.
void WakeAll(std::uint32_t* word)
{
    syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

int WaitForChange(std::uint32_t* word, std::uint32_t seen, const Deadline& deadline)
{
    timespec remaining{};
    timespec* timeout = nullptr;
    if (!deadline.IsInfinite()) {
        remaining = deadline.Remaining();
        timeout = &remaining;
    }
    const long result = syscall(SYS_futex, word, FUTEX_WAIT, seen, timeout, nullptr, 0);
    return result == 0 ? 0 : errno;
}

std::uint32_t Load(std::uint32_t& word)
{
    return std::atomic_ref<std::uint32_t>(word).load();
}

void Advance(std::uint32_t& word)
{
    std::atomic_ref<std::uint32_t>(word).fetch_add(1);
}

class StateLock {
public:
    explicit StateLock(EventBlock& block) : block_(block)
    {
        // An owner that died inside one of these short sections leaves the words in a state
        // any step below can continue from, so an abandoned lock is simply taken.
        const DWORD result = LockRobustMutex(block_.mutex, INFINITE);
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~StateLock()
    {
        if (held_) {
            pthread_mutex_unlock(&block_.mutex);
        }
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

    bool Held() const { return held_; }
    void Unlock()
    {
        pthread_mutex_unlock(&block_.mutex);
        held_ = false;
    }
    void Relock()
    {
        const DWORD result = LockRobustMutex(block_.mutex, INFINITE);
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }

private:
    EventBlock& block_;
    bool held_ = false;
};

// True when the waiter holding `ticket` may go; takes what it consumes.
bool TakeRelease(EventBlock& block, std::uint64_t ticket)
{
    if (block.signalled != 0) {
        if (block.manualReset == 0) {
            block.signalled = 0;
        }
        return true;
    }
    if (ticket < block.pulseLimit) {
        if (block.manualReset != 0) {
            return true;
        }
        if (block.pulseReleases > 0) {
            --block.pulseReleases;
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<NamedEvent> NamedEvent::Open(std::string_view name, bool manualReset, bool initiallySet)
{
    const auto file = NamedObjectPath(name, "event");
    if (!file) {
        return std::nullopt;
    }
    bool initialised = true;
    auto block = SharedMemory::OpenFile(
        *file, sizeof(EventBlock),
        [&](void* data, std::size_t) {
            auto* event = static_cast<EventBlock*>(data);
            initialised = InitialiseRobustMutex(event->mutex, false);
            event->manualReset = manualReset ? 1 : 0;
            event->signalled = initiallySet ? 1 : 0;
        },
        SharedMemory::Lifetime::WhileHeld);
    if (!block || !initialised) {
        return std::nullopt;
    }
    return NamedEvent(std::move(*block));
}

NamedEvent::NamedEvent(SharedMemory block) : block_(std::move(block))
{
}

BOOL NamedEvent::Set()
{
    EventBlock& event = BlockOf(block_);
    {
        StateLock lock(event);
        if (!lock.Held()) {
            return FALSE;
        }
        event.signalled = 1;
        Advance(event.sequence);
    }
    WakeAll(&event.sequence);
    return TRUE;
}

BOOL NamedEvent::Reset()
{
    EventBlock& event = BlockOf(block_);
    StateLock lock(event);
    if (!lock.Held()) {
        return FALSE;
    }
    event.signalled = 0;
    return TRUE;
}

BOOL NamedEvent::Pulse()
{
    EventBlock& event = BlockOf(block_);
    bool wake = false;
    {
        StateLock lock(event);
        if (!lock.Held()) {
            return FALSE;
        }
        wake = event.waiters > 0;
        if (wake) {
            event.pulseLimit = event.nextTicket;
            if (event.manualReset == 0 && event.pulseReleases < event.waiters) {
                ++event.pulseReleases;
            }
            Advance(event.sequence);
        }
        event.signalled = 0;
    }
    if (wake) {
        WakeAll(&event.sequence);
    }
    return TRUE;
}

DWORD NamedEvent::Wait(DWORD timeoutMs)
{
    EventBlock& event = BlockOf(block_);
    const Deadline deadline = Deadline::After(timeoutMs);
    StateLock lock(event);
    if (!lock.Held()) {
        return WAIT_FAILED;
    }
    // A ticket no pulse can reach yet: it only counts once this thread waits.
    if (TakeRelease(event, UINT64_MAX)) {
        return WAIT_OBJECT_0;
    }
    if (timeoutMs == 0) {
        return WAIT_TIMEOUT;
    }
    const std::uint64_t ticket = event.nextTicket++;
    ++event.waiters;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        const std::uint32_t seen = Load(event.sequence);
        lock.Unlock();
        const int error = WaitForChange(&event.sequence, seen, deadline);
        lock.Relock();
        if (!lock.Held()) {
            return WAIT_FAILED;
        }
        if (TakeRelease(event, ticket)) {
            result = WAIT_OBJECT_0;
            break;
        }
        if (error != 0 && error != EAGAIN && error != EINTR && error != ETIMEDOUT) {
            SetLastErrorFromErrno(error);
            result = WAIT_FAILED;
            break;
        }
        if (deadline.HasPassed()) {
            break;
        }
    }
    --event.waiters;
    // Releases pulsed for waiters that have gone are not left for later ones.
    if (event.pulseReleases > event.waiters) {
        event.pulseReleases = event.waiters;
    }
    return result;
}

} // namespace platform
