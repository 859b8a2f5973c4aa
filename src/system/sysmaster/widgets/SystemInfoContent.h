#pragma once
// What the "Operating System Information" dialog shows: the system's name and version, the swap
// space and physical memory in use, and the memory load.
#include <string>

struct SystemInfoSnapshot {
    // The system's name and version numbers; versionRead is false when they could not be read.
    bool versionRead = false;
    std::string systemName;
    long major = 0;
    long minor = 0;
    long build = 0;
    double swapTotalMB = 0;
    double swapAvailableMB = 0;
    double physicalTotalMB = 0;
    double physicalAvailableMB = 0;
    long memoryLoadPercent = 0;
};

struct SystemInfoTexts {
    std::string systemName;
    std::string version;
    std::string virtualMemory;
    std::string physicalMemory;
    std::string memoryLoad;
};

// The machine's values now.
SystemInfoSnapshot ReadSystemInfo();
SystemInfoTexts FormatSystemInfo(const SystemInfoSnapshot& snapshot);
