#include "platform/base/RegistryHiveFiles.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/AtomicWrite.h"
#include "platform/base/Roots.h"
#include "platform/base/RegistryText.h"

namespace platform::registry {

std::mutex registryMutex;

namespace {

// A writer that cannot get the hive within this time reports ERROR_TIMEOUT instead of hanging
// behind a process that stopped while holding the lock.
constexpr std::chrono::seconds kLockTimeout{30};

HiveState userHive;
HiveState machineHive;

FileStamp StampOf(const struct stat& status)
{
    return FileStamp{true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

HiveState& StateOf(Hive hive)
{
    return hive == Hive::User ? userHive : machineHive;
}

std::filesystem::path HiveFile(Hive hive)
{
    return WritableRoot() / "registry" / (hive == Hive::User ? "user.reg" : "machine.reg");
}

} // namespace

HiveState& Refresh(Hive hive)
{
    HiveState& state = StateOf(hive);
    const std::filesystem::path file = HiveFile(hive);
    if (file != state.file) {
        state = HiveState{};
        state.file = file;
    }
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            if (!state.stamp || state.stamp->exists) {
                state.top = Key{};
                state.stamp = FileStamp{};
            }
            state.error = ERROR_SUCCESS;
        } else {
            state.stamp.reset();
            state.error = Win32ErrorFromErrno(errno);
        }
        return state;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        state.stamp.reset();
        state.error = Win32ErrorFromErrno(errno);
    } else if (!state.stamp || !(*state.stamp == StampOf(status))) {
        std::string bytes;
        Key top;
        state.error = ReadToEnd(descriptor, bytes).error;
        if (state.error == ERROR_SUCCESS && !ParseHive(bytes, top)) {
            state.error = ERROR_INVALID_DATA;
        }
        if (state.error == ERROR_SUCCESS) {
            state.top = std::move(top);
            state.stamp = StampOf(status);
        } else {
            state.stamp.reset();
        }
    }
    close(descriptor);
    return state;
}

DWORD Change(Hive hive, const std::function<DWORD(Key& top)>& edit)
{
    const std::filesystem::path file = HiveFile(hive);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    FileLock lock(file, FileLock::Mode::Exclusive, kLockTimeout);
    if (!lock.Locked()) {
        return lock.Error();
    }
    HiveState& state = Refresh(hive);
    if (state.error != ERROR_SUCCESS) {
        return state.error;
    }
    if (const DWORD error = edit(state.top); error != ERROR_SUCCESS) {
        return error;
    }
    state.stamp.reset();
    if (const FileResult written = WriteFileAtomically(file, Serialize(state.top)); !written) {
        return written.error;
    }
    struct stat status {};
    if (stat(file.c_str(), &status) == 0) {
        state.stamp = StampOf(status);
    }
    return ERROR_SUCCESS;
}

} // namespace platform::registry
