#pragma once
// The memory of the machine, in place of the memory-status query.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct MemoryStatus {
    std::uint64_t physicalTotalBytes = 0;
    // What programs can still get without swapping: free memory plus the caches the system can
    // drop.
    std::uint64_t physicalAvailableBytes = 0;
    std::uint64_t swapTotalBytes = 0;
    std::uint64_t swapFreeBytes = 0;
};

// The machine's memory now; all zero when it cannot be read.
MemoryStatus GetMemoryStatus();

// The figures of a /proc/meminfo text; nothing when it lacks one of them.
std::optional<MemoryStatus> ParseMemInfo(std::string_view text);

} // namespace platform
