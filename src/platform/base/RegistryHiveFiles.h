#pragma once
// The two hives of this process, kept in step with their files under the writable root
// (registry/user.reg and registry/machine.reg). Private to the registry.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include <sys/stat.h>

#include "platform/base/RegistryHive.h"

namespace platform::registry {

enum class Hive { User, Machine };

// Guards the hives and the handle table.
extern std::mutex registryMutex;

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct HiveState {
    std::filesystem::path file;
    std::optional<FileStamp> stamp; // of the file `top` was read from; none: read again
    Key top;
    DWORD error = ERROR_SUCCESS; // why the file could not be read
};

// Brings the hive up to date with its file: read again only when the file was replaced since.
// The stamp is taken from the descriptor the bytes are read through, so it always belongs to them.
HiveState& Refresh(Hive hive);

// The read-modify-write of every change: under the hive's file lock, on the hive as the file has
// it now. `edit` returns ERROR_SUCCESS to have the hive written, anything else to leave it.
// When the write fails the hive is read again from the file on next use.
DWORD Change(Hive hive, const std::function<DWORD(Key& top)>& edit);

} // namespace platform::registry
