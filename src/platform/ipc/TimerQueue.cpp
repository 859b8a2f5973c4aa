#include "platform/ipc/TimerQueue.h"

namespace platform {

TimerQueue::TimerQueue(std::shared_ptr<const Clock> clock) : clock_(std::move(clock))
{
    clock_->AddListener(this);
    thread_ = std::thread([this] { Run(); });
}

TimerQueue::~TimerQueue()
{
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    thread_.join();
    clock_->RemoveListener(this);
}

void TimerQueue::OnClockMoved()
{
    std::lock_guard guard(mutex_);
    wake_.notify_all();
}

TimerQueue::TimerId TimerQueue::StartOneShot(Clock::Duration delay, std::function<void()> callback)
{
    return Start(delay, Clock::Duration{0}, std::move(callback));
}

TimerQueue::TimerId TimerQueue::StartPeriodic(Clock::Duration period, std::function<void()> callback)
{
    return Start(period, period > Clock::Duration{0} ? period : Clock::Duration{1}, std::move(callback));
}

TimerQueue::TimerId TimerQueue::Start(Clock::Duration delay, Clock::Duration period,
                                      std::function<void()> callback)
{
    std::lock_guard guard(mutex_);
    const bool fromCallback = dispatching_ && std::this_thread::get_id() == thread_id_;
    const Clock::Duration base = fromCallback ? dispatchTime_ : clock_->Now();
    const TimerId id = nextId_++;
    const Key key{base + delay, id};
    timers_.emplace(key, Timer{period, std::move(callback)});
    deadlines_.emplace(id, key.first);
    wake_.notify_all();
    return id;
}

void TimerQueue::Cancel(TimerId id)
{
    std::lock_guard guard(mutex_);
    const auto found = deadlines_.find(id);
    if (found == deadlines_.end()) {
        return;
    }
    timers_.erase(Key{found->second, id});
    deadlines_.erase(found);
    idle_.notify_all();
}

bool TimerQueue::HasDueTimer() const
{
    return !timers_.empty() && timers_.begin()->first.first <= clock_->Now();
}

void TimerQueue::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (!dispatching_ && !HasDueTimer()); });
}

void TimerQueue::Run()
{
    std::unique_lock lock(mutex_);
    thread_id_ = std::this_thread::get_id();
    while (!stopping_) {
        if (timers_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        const auto first = timers_.begin();
        const Key key = first->first;
        if (key.first > clock_->Now()) {
            idle_.notify_all();
            clock_->WaitUntil(wake_, lock, key.first);
            continue;
        }
        Timer timer = std::move(first->second);
        timers_.erase(first);
        deadlines_.erase(key.second);
        const bool periodic = timer.period > Clock::Duration{0};
        if (periodic) {
            const Key next{key.first + timer.period, key.second};
            timers_.emplace(next, Timer{timer.period, timer.callback});
            deadlines_.emplace(key.second, next.first);
        }
        dispatching_ = true;
        dispatchTime_ = key.first;
        lock.unlock();
        timer.callback();
        lock.lock();
        dispatching_ = false;
    }
    idle_.notify_all();
}

} // namespace platform
