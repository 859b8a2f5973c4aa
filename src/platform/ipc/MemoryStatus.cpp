#include "platform/ipc/MemoryStatus.h"

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "platform/base/AtomicWrite.h"

namespace platform {

namespace {

constexpr std::uint64_t BytesPerKB = 1024;

// The number of "<name>:   <n> kB" in bytes.
std::optional<std::uint64_t> MemInfoField(std::string_view text, std::string_view name)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') {
            continue;
        }
        std::string_view value = line.substr(name.size() + 1);
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        std::uint64_t kilobytes = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), kilobytes).ec != std::errc{}) {
            return std::nullopt;
        }
        return kilobytes * BytesPerKB;
    }
    return std::nullopt;
}

// Kernels before 3.14 give no MemAvailable; free memory and buffers come closest.
MemoryStatus FromSysinfo()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        return {};
    }
    const std::uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
    MemoryStatus status;
    status.physicalTotalBytes = static_cast<std::uint64_t>(info.totalram) * unit;
    status.physicalAvailableBytes = static_cast<std::uint64_t>(info.freeram + info.bufferram) * unit;
    status.swapTotalBytes = static_cast<std::uint64_t>(info.totalswap) * unit;
    status.swapFreeBytes = static_cast<std::uint64_t>(info.freeswap) * unit;
    return status;
}

} // namespace

std::optional<MemoryStatus> ParseMemInfo(std::string_view text)
{
    const auto total = MemInfoField(text, "MemTotal");
    const auto available = MemInfoField(text, "MemAvailable");
    const auto swapTotal = MemInfoField(text, "SwapTotal");
    const auto swapFree = MemInfoField(text, "SwapFree");
    if (!total || !available || !swapTotal || !swapFree) {
        return std::nullopt;
    }
    return MemoryStatus{*total, *available, *swapTotal, *swapFree};
}

MemoryStatus GetMemoryStatus()
{
    const int descriptor = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        std::string text;
        const FileResult read = ReadToEnd(descriptor, text);
        close(descriptor);
        if (read) {
            if (const auto status = ParseMemInfo(text)) {
                return *status;
            }
        }
    }
    return FromSysinfo();
}

} // namespace platform
