#pragma once
// CSystemStatusHelper: what a program learns about the machine it runs on (free disk space, the
// kind of drive, the page file), one per program, made at start-up by the application base.
//
// Here the "drive" of a path is the file system that holds it, and the page file is all the
// memory programs can be given, as the system's page-file figures count it: the physical memory
// and the swap (a machine without swap still has its memory). The platform code is always 5 (the current system family; the Windows 95 family never
// applies), so the disk space is always asked of the platform, never of a helper library.
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/ipc/MemoryStatus.h"

class CSystemStatusHelper {
public:
    static constexpr int PlatformCurrent = 5;
    // What a network drive reports as its free and total space: it is never measured.
    static constexpr DWORD RemoteDriveBytes = 2097152000;
    static constexpr double DefaultWarningLimitMB = 20.0;
    static constexpr const char* ErrorStateKey = "SOFTWARE\\Orvane Tessaly\\VAZ Za2\\SysMgrLog";

    // Becomes the process's current helper.
    CSystemStatusHelper();
    virtual ~CSystemStatusHelper();
    CSystemStatusHelper(const CSystemStatusHelper&) = delete;
    CSystemStatusHelper& operator=(const CSystemStatusHelper&) = delete;

    // The process's current helper (the last one made and not yet deleted), or null.
    static CSystemStatusHelper* Current();

    // {total low, total high} and {free low, free high} bytes of the file system holding `path`
    // (the nearest existing folder above it when it does not exist yet). A remote file system
    // gives RemoteDriveBytes for both without being asked. A failed query leaves the error and
    // the platform code under HKEY_CURRENT_USER ErrorStateKey and gives FALSE.
    virtual BOOL GetDiskSpaceInfo(const char* path, DWORD& totalLow, DWORD& totalHigh, DWORD& freeLow,
                                  DWORD& freeHigh);
    // TRUE when at least lowMB are free. `veryLow` gets 1 below veryLowMB; `limitBytes` the limit
    // that applies (very low when it was hit). Space and limits are whole 64-bit byte counts, so
    // limits above 4 GB hold. FALSE, outputs untouched, when the space cannot be read.
    BOOL IsDiskSpaceSufficient(const char* path, int veryLowMB, int lowMB, int* veryLow,
                               std::uint64_t* limitBytes);

    int GetPlatform() const { return PlatformCurrent; }
    // Never the Windows 95 family; `isNT` gets TRUE.
    BOOL IsSystemStd95(BOOL* isNT) const;
    // The drive kind (DriveType.h numbers, 0 when unknown), cached for the last path asked.
    int GetPathDriveType(const std::string& path);
    BOOL IsDriveFixNLocal(const char* path);

    // TRUE unless the available page file (MB) is below `*limitMB`, or the helper's warning limit
    // when no limit is given; `inUseMB` gets the page file in use.
    BOOL CheckSystemResource(double* inUseMB, double* limitMB);
    // The page file in use in MB; `availableMB` gets the available memory plus the free swap,
    // `totalMB` the physical memory plus the swap.
    double GetPageFileStatus(double* availableMB, double* totalMB);
    // The machine's memory as measured now.
    virtual platform::MemoryStatus GetMemoryStatus() { return platform::GetMemoryStatus(); }

    // The status log sink: accepts the text and writes nothing.
    BOOL LogStatus(const char* text);
    void SetLogFile(const std::string& name) { logFile_ = name; }
    void SetReport(BOOL report) { report_ = report; }
    void SetWarningLimit(double limitMB) { warningLimitMB_ = limitMB; }
    double GetWarningLimit() const { return warningLimitMB_; }
    // Bringing windows of other programs forward needs no permission here.
    BOOL AllowForegroundForAll() const { return TRUE; }

private:
    int driveType_ = 0;
    std::string cachedPath_;
    BOOL report_ = TRUE;
    std::string logFile_ = "Sys00000000.log";
    double warningLimitMB_ = DefaultWarningLimitMB;
    CSystemStatusHelper* previous_ = nullptr;
};
