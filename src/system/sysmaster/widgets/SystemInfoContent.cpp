#include "system/sysmaster/widgets/SystemInfoContent.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

namespace {

constexpr double BytesPerMB = 1048576.0;

// "6.1.0-13-amd64": the three leading numbers of a kernel release.
void ReadRelease(const char* release, SystemInfoSnapshot& snapshot)
{
    std::string_view rest(release);
    long* const parts[] = {&snapshot.major, &snapshot.minor, &snapshot.build};
    for (long* part : parts) {
        std::size_t used = 0;
        *part = platform::StrToL(rest, &used, 10);
        if (used >= rest.size() || rest[used] != '.') {
            break;
        }
        rest.remove_prefix(used + 1);
    }
}

} // namespace

SystemInfoSnapshot ReadSystemInfo()
{
    SystemInfoSnapshot snapshot;
    struct utsname names {};
    if (uname(&names) == 0) {
        snapshot.versionRead = true;
        snapshot.systemName = names.sysname;
        ReadRelease(names.release, snapshot);
    }
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        const double unit = memory.mem_unit != 0 ? static_cast<double>(memory.mem_unit) : 1.0;
        snapshot.swapTotalMB = static_cast<double>(memory.totalswap) * unit / BytesPerMB;
        snapshot.swapAvailableMB = static_cast<double>(memory.freeswap) * unit / BytesPerMB;
        snapshot.physicalTotalMB = static_cast<double>(memory.totalram) * unit / BytesPerMB;
        snapshot.physicalAvailableMB =
            static_cast<double>(memory.freeram + memory.bufferram) * unit / BytesPerMB;
        if (snapshot.physicalTotalMB > 0) {
            snapshot.memoryLoadPercent = static_cast<long>(
                (snapshot.physicalTotalMB - snapshot.physicalAvailableMB) * 100.0 / snapshot.physicalTotalMB);
        }
    }
    return snapshot;
}

SystemInfoTexts FormatSystemInfo(const SystemInfoSnapshot& snapshot)
{
    SystemInfoTexts texts;
    // Without a readable version the template's own text stays.
    texts.systemName = snapshot.versionRead ? snapshot.systemName : "Operating system";
    texts.version = platform::Format("Version: %ld.%ld  [build %ld]", snapshot.major, snapshot.minor,
                                     snapshot.build & 0xFFFF);
    texts.virtualMemory = platform::Format("%.2lf MB", snapshot.swapTotalMB - snapshot.swapAvailableMB);
    texts.physicalMemory = platform::Format("%.2lf of %.2lf MB",
                                            snapshot.physicalTotalMB - snapshot.physicalAvailableMB,
                                            snapshot.physicalTotalMB);
    texts.memoryLoad = platform::Format("%ld %%", snapshot.memoryLoadPercent);
    return texts;
}
