#pragma once
// A named mutex shared by the processes of this suite instance, in place of a Windows mutex
// object: recursive within its owning thread, and released when the owner dies, the next
// locker then getting WAIT_ABANDONED (and the mutex).
//
// Like a Windows mutex it exists while some process has it open: once nobody holds it, the next
// Open creates it anew, unowned. A thread must unlock before its process closes the last
// NamedMutex through which it locked.
#include <optional>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/ipc/SharedMemory.h"
#include "platform/ipc/Wait.h"

namespace platform {

class NamedMutex {
public:
    // Creates (not owned) or opens mutex `name`; fails with the last error set.
    static std::optional<NamedMutex> Open(std::string_view name);

    // WAIT_OBJECT_0, WAIT_ABANDONED (the previous owner died holding it; the caller owns it
    // now), WAIT_TIMEOUT, or WAIT_FAILED with the last error set. Each successful Lock, also a
    // recursive one in the owning thread, needs one Unlock.
    DWORD Lock(DWORD timeoutMs = INFINITE);

    // FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
    BOOL Unlock();

private:
    explicit NamedMutex(SharedMemory block);

    SharedMemory block_;
};

} // namespace platform
