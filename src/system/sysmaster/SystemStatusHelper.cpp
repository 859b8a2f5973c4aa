#include "system/sysmaster/SystemStatusHelper.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "platform/ipc/DiskSpace.h"
#include "platform/ipc/DriveType.h"

namespace {

constexpr double BytesPerMB = 1048576.0;

std::atomic<CSystemStatusHelper*> currentHelper{nullptr};

// The path itself when it exists, else the nearest existing folder above it.
std::filesystem::path ExistingPath(std::filesystem::path path)
{
    std::error_code error;
    while (!path.empty() && !std::filesystem::exists(path, error)) {
        const std::filesystem::path parent = path.parent_path();
        if (parent == path) {
            break;
        }
        path = parent;
    }
    return path;
}

void SplitBytes(std::uint64_t bytes, DWORD& low, DWORD& high)
{
    low = static_cast<DWORD>(bytes & 0xFFFFFFFFu);
    high = static_cast<DWORD>(bytes >> 32);
}

void WriteDword(platform::RegistryKey& key, const char* name, DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    key.WriteBinary(name, std::span<const BYTE>(bytes));
}

} // namespace

CSystemStatusHelper::CSystemStatusHelper() : previous_(currentHelper.exchange(this)) {}

CSystemStatusHelper::~CSystemStatusHelper()
{
    CSystemStatusHelper* expected = this;
    currentHelper.compare_exchange_strong(expected, previous_);
}

CSystemStatusHelper* CSystemStatusHelper::Current()
{
    return currentHelper.load();
}

BOOL CSystemStatusHelper::GetDiskSpaceInfo(const char* path, DWORD& totalLow, DWORD& totalHigh, DWORD& freeLow,
                                           DWORD& freeHigh)
{
    const std::string text = path != nullptr ? path : "";
    const std::filesystem::path existing = ExistingPath(text);
    if (GetPathDriveType(existing.string()) == static_cast<int>(DRIVE_REMOTE)) {
        totalLow = freeLow = RemoteDriveBytes;
        totalHigh = freeHigh = 0;
        return TRUE;
    }
    const std::optional<platform::DiskSpace> space = platform::GetDiskSpace(existing);
    if (!space) {
        const DWORD error = GetLastError();
        // Left for service: the last failure and the platform it happened on.
        platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, ErrorStateKey);
        if (key.IsOpen()) {
            WriteDword(key, "GetDiskSpaceErr", error);
            WriteDword(key, "SystemPlatform", static_cast<DWORD>(GetPlatform()));
        }
        SetLastError(error);
        return FALSE;
    }
    SplitBytes(space->totalBytes, totalLow, totalHigh);
    SplitBytes(space->availableBytes, freeLow, freeHigh);
    return TRUE;
}

BOOL CSystemStatusHelper::IsDiskSpaceSufficient(const char* path, int veryLowMB, int lowMB, int* veryLow,
                                                std::uint64_t* limitBytes)
{
    DWORD totalLow = 0;
    DWORD totalHigh = 0;
    DWORD freeLow = 0;
    DWORD freeHigh = 0;
    if (!GetDiskSpaceInfo(path, totalLow, totalHigh, freeLow, freeHigh)) {
        return FALSE;
    }
    const std::uint64_t free = (static_cast<std::uint64_t>(freeHigh) << 32) | freeLow;
    const std::uint64_t lowBytes = static_cast<std::uint64_t>(std::max(lowMB, 0)) * 1048576u;
    const std::uint64_t veryLowBytes = static_cast<std::uint64_t>(std::max(veryLowMB, 0)) * 1048576u;
    const BOOL result = free >= lowBytes ? TRUE : FALSE;
    bool hitVeryLow = false;
    if (veryLow != nullptr) {
        hitVeryLow = free < veryLowBytes;
        *veryLow = hitVeryLow ? 1 : 0;
    }
    if (limitBytes != nullptr) {
        *limitBytes = hitVeryLow ? veryLowBytes : lowBytes;
    }
    return result;
}

BOOL CSystemStatusHelper::IsSystemStd95(BOOL* isNT) const
{
    if (isNT != nullptr) {
        *isNT = TRUE;
    }
    return FALSE;
}

int CSystemStatusHelper::GetPathDriveType(const std::string& path)
{
    if (path == cachedPath_) {
        return driveType_;
    }
    cachedPath_ = path;
    const UINT type = platform::GetDriveType(path);
    driveType_ = type >= DRIVE_NO_ROOT_DIR && type <= DRIVE_RAMDISK ? static_cast<int>(type) : 0;
    return driveType_;
}

BOOL CSystemStatusHelper::IsDriveFixNLocal(const char* path)
{
    return GetPathDriveType(path != nullptr ? path : "") == static_cast<int>(DRIVE_FIXED) ? TRUE : FALSE;
}

double CSystemStatusHelper::GetPageFileStatus(double* availableMB, double* totalMB)
{
    const platform::MemoryStatus memory = GetMemoryStatus();
    const double total = static_cast<double>(memory.physicalTotalBytes + memory.swapTotalBytes) / BytesPerMB;
    const double available = static_cast<double>(memory.physicalAvailableBytes + memory.swapFreeBytes) / BytesPerMB;
    if (availableMB != nullptr) {
        *availableMB = available;
    }
    if (totalMB != nullptr) {
        *totalMB = total;
    }
    return total - available;
}

BOOL CSystemStatusHelper::CheckSystemResource(double* inUseMB, double* limitMB)
{
    double available = 0.0;
    double total = 0.0;
    const double inUse = GetPageFileStatus(&available, &total);
    if (inUseMB != nullptr) {
        *inUseMB = inUse;
    }
    const double limit = limitMB != nullptr ? *limitMB : warningLimitMB_;
    const bool low = available < limit;
    if (low || report_) {
        std::string text = platform::Format("Swap file size %10.2lf Mb, available left %10.2lf Mb", total, available);
        if (low) {
            text += platform::Format("\nWarning: System available swap file is lower than %10.2lf Mb.", limit);
        }
        LogStatus(text.c_str());
    }
    return low ? FALSE : TRUE;
}

BOOL CSystemStatusHelper::LogStatus(const char*)
{
    return TRUE;
}
