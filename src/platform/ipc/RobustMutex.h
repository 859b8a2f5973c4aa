#pragma once
// The lock under the named objects: a process-shared, robust pthread mutex kept in a shared
// block. When its owner dies (thread or whole process, SIGKILL included) the next locker gets
// it with the news that it was abandoned, instead of waiting forever.
#include <pthread.h>

#include "platform/base/WinTypes.h"

namespace platform {

// Sets up `mutex` in place; false, with the last error set, when the system refuses.
bool InitialiseRobustMutex(pthread_mutex_t& mutex, bool recursive);

// WAIT_OBJECT_0, WAIT_ABANDONED (the caller now owns it and the mutex is usable again),
// WAIT_TIMEOUT, or WAIT_FAILED with the last error set. A timeout of 0 only tries.
DWORD LockRobustMutex(pthread_mutex_t& mutex, DWORD timeoutMs);

} // namespace platform
