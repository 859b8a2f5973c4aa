#include "platform/ipc/RobustMutex.h"

#include <cerrno>

#include "platform/base/LastError.h"
#include "platform/ipc/Deadline.h"
#include "platform/ipc/Wait.h"

namespace platform {

bool InitialiseRobustMutex(pthread_mutex_t& mutex, bool recursive)
{
    pthread_mutexattr_t attributes;
    int error = pthread_mutexattr_init(&attributes);
    if (error == 0) {
        error = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    }
    if (error == 0) {
        error = pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    }
    if (error == 0 && recursive) {
        error = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    }
    if (error == 0) {
        error = pthread_mutex_init(&mutex, &attributes);
    }
    pthread_mutexattr_destroy(&attributes);
    if (error != 0) {
        SetLastErrorFromErrno(error);
        return false;
    }
    return true;
}

DWORD LockRobustMutex(pthread_mutex_t& mutex, DWORD timeoutMs)
{
    int error;
    if (timeoutMs == 0) {
        error = pthread_mutex_trylock(&mutex);
    } else if (timeoutMs == INFINITE) {
        error = pthread_mutex_lock(&mutex);
    } else {
        const timespec deadline = Deadline::After(timeoutMs).AbsoluteMonotonic();
        error = pthread_mutex_clocklock(&mutex, CLOCK_MONOTONIC, &deadline);
    }
    switch (error) {
    case 0:
        return WAIT_OBJECT_0;
    case EOWNERDEAD:
        pthread_mutex_consistent(&mutex);
        return WAIT_ABANDONED;
    case EBUSY:
    case ETIMEDOUT:
        return WAIT_TIMEOUT;
    default:
        SetLastErrorFromErrno(error);
        return WAIT_FAILED;
    }
}

} // namespace platform
