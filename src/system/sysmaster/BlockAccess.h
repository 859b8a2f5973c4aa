#pragma once
// Inside the system manager: the scoped holds every operation on the block takes (see
// SystemManager.h). BlockAccess holds "SysmasterMutex"; LockedBlock first the access object's busy
// flag, then the mutex.
#include <optional>

#include "platform/ipc/NamedMutex.h"
#include "system/sysmaster/SystemManager.h"

class BlockAccess {
public:
    // Without a view, or when the mutex cannot be had, the access is empty.
    explicit BlockAccess(CSystemManager& manager);
    BlockAccess() = default;
    ~BlockAccess();
    BlockAccess(const BlockAccess&) = delete;
    BlockAccess& operator=(const BlockAccess&) = delete;

    explicit operator bool() const { return block_ != nullptr; }
    SystemMemory& operator*() const { return *block_; }
    SystemMemory* operator->() const { return block_; }

private:
    SystemMemory* block_ = nullptr;
    platform::NamedMutex* mutex_ = nullptr;
};

class LockedBlock {
public:
    explicit LockedBlock(CSystemManager& manager) : lock_(manager)
    {
        if (lock_.IsLocked()) {
            access_.emplace(manager);
        }
    }

    explicit operator bool() const { return access_ && *access_; }
    SystemMemory& operator*() const { return **access_; }
    SystemMemory* operator->() const { return &**access_; }

private:
    CSystemManagerLock lock_; // released after the mutex
    std::optional<BlockAccess> access_;
};
