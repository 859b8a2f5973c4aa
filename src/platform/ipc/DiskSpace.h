#pragma once
// The space on the file system that holds a path, in place of the disk-space queries.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct DiskSpace {
    std::uint64_t availableBytes = 0; // free for the caller (without what is kept for root)
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;      // free in all
};

// The space of the file system holding `path`, which must exist; fails with the last error set.
std::optional<DiskSpace> GetDiskSpace(const std::filesystem::path& path);

} // namespace platform
