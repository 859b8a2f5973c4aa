#include "platform/ipc/NamedMutex.h"

#include <cerrno>
#include <utility>

#include "platform/base/LastError.h"
#include "platform/ipc/NamedObjectPath.h"
#include "platform/ipc/RobustMutex.h"

namespace platform {

namespace {

// Written and read only by this library's own build of glibc's mutex; the block is never
// shared with programs built otherwise.
struct MutexBlock {
    pthread_mutex_t mutex;
};
static_assert(sizeof(MutexBlock) == sizeof(pthread_mutex_t));

MutexBlock& BlockOf(const SharedMemory& block)
{
    return *static_cast<MutexBlock*>(block.Data());
}

} // namespace

std::optional<NamedMutex> NamedMutex::Open(std::string_view name)
{
    const auto file = NamedObjectPath(name, "mutex");
    if (!file) {
        return std::nullopt;
    }
    bool initialised = true;
    auto block = SharedMemory::OpenFile(
        *file, sizeof(MutexBlock),
        [&initialised](void* data, std::size_t) {
            initialised = InitialiseRobustMutex(static_cast<MutexBlock*>(data)->mutex, true);
        },
        SharedMemory::Lifetime::WhileHeld);
    if (!block || !initialised) {
        return std::nullopt;
    }
    return NamedMutex(std::move(*block));
}

NamedMutex::NamedMutex(SharedMemory block) : block_(std::move(block))
{
}

DWORD NamedMutex::Lock(DWORD timeoutMs)
{
    return LockRobustMutex(BlockOf(block_).mutex, timeoutMs);
}

BOOL NamedMutex::Unlock()
{
    const int error = pthread_mutex_unlock(&BlockOf(block_).mutex);
    if (error != 0) {
        SetLastError(error == EPERM ? ERROR_NOT_OWNER : Win32ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

} // namespace platform
