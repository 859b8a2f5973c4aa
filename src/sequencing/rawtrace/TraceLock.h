#pragma once
// The one lock of a trace's records: the run thread appends under it exclusively while screens
// read under it shared. The exclusive holder may take it again (shared or exclusive), so that an
// operation that holds it can call the container's own reallocation.
#include <atomic>
#include <shared_mutex>
#include <thread>

class TraceLock {
public:
    void Lock()
    {
        if (IsOwner()) {
            ++depth_;
            return;
        }
        mutex_.lock();
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        depth_ = 1;
    }
    void Unlock()
    {
        if (--depth_ == 0) {
            owner_.store(std::thread::id(), std::memory_order_relaxed);
            mutex_.unlock();
        }
    }
    void LockShared()
    {
        if (IsOwner()) {
            ++depth_;
            return;
        }
        mutex_.lock_shared();
    }
    void UnlockShared()
    {
        if (IsOwner()) {
            Unlock();
            return;
        }
        mutex_.unlock_shared();
    }

private:
    bool IsOwner() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    std::shared_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;
};

class TraceWriteGuard {
public:
    explicit TraceWriteGuard(TraceLock& lock) : lock_(lock) { lock_.Lock(); }
    ~TraceWriteGuard() { lock_.Unlock(); }
    TraceWriteGuard(const TraceWriteGuard&) = delete;
    TraceWriteGuard& operator=(const TraceWriteGuard&) = delete;

private:
    TraceLock& lock_;
};

class TraceReadGuard {
public:
    explicit TraceReadGuard(TraceLock& lock) : lock_(lock) { lock_.LockShared(); }
    ~TraceReadGuard() { lock_.UnlockShared(); }
    TraceReadGuard(const TraceReadGuard&) = delete;
    TraceReadGuard& operator=(const TraceReadGuard&) = delete;

private:
    TraceLock& lock_;
};
