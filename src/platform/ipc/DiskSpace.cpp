#include "platform/ipc/DiskSpace.h"

#include <cerrno>

#include <sys/statvfs.h>

#include "platform/base/LastError.h"

namespace platform {

std::optional<DiskSpace> GetDiskSpace(const std::filesystem::path& path)
{
    struct statvfs status {};
    if (statvfs(path.c_str(), &status) != 0) {
        SetLastErrorFromErrno(errno);
        return std::nullopt;
    }
    const std::uint64_t blockSize = status.f_frsize != 0 ? status.f_frsize : status.f_bsize;
    DiskSpace space;
    space.availableBytes = static_cast<std::uint64_t>(status.f_bavail) * blockSize;
    space.totalBytes = static_cast<std::uint64_t>(status.f_blocks) * blockSize;
    space.freeBytes = static_cast<std::uint64_t>(status.f_bfree) * blockSize;
    return space;
}

} // namespace platform
