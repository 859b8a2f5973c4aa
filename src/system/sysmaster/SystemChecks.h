#pragma once
// CVazSystemChecks: the error messages and system checks of a program's application object
// (CVazBaseApp derives from it). Errors are shown in one message box with the main window's
// caption and handed to the status log; disk space is checked against the profile's thresholds;
// the system log name of the start is chosen here.
//
// The windows belong to the application object: it says whether its main window exists and
// what its caption is, and the box goes through the process's Prompter.
#include <cstdint>
#include <exception>
#include <string>

#include "platform/base/WinTypes.h"

class CSystemManager;
class CSystemStatusHelper;

// String-table texts of the system manager.
inline constexpr UINT IDS_APP_ACCESS_ERROR = 24000; // %1 program name, %2 reason
inline constexpr UINT IDS_FILE_NOT_FOUND = 24001;   // %1 file name

// The system's text for an error number; "General System Error" where there is none.
std::string SystemErrorText(DWORD error);

class CVazSystemChecks {
public:
    // Message box type of every error shown: exclamation icon and an OK button.
    static constexpr UINT ErrorBoxType = 0x30;

    // Both may be null (no system manager: the profile is not read; no status helper: the
    // checks answer as documented below). Neither is owned.
    CVazSystemChecks(CSystemManager* systemManager, CSystemStatusHelper* statusHelper);
    virtual ~CVazSystemChecks();

    // --- Errors (application id -1: the calling program itself) ---
    // The system's last error.
    virtual void ProcessErrorMsg(BOOL show, int appId);
    // Stores `error` as the last error and reports its system text.
    virtual void ProcessErrorMsg(DWORD error, BOOL show, int appId);
    // The exception's message (at most 255 characters); nothing for null.
    virtual void ProcessErrorMsg(const std::exception* exception, BOOL show, int appId);
    // Nothing unless `show`; for -1 logs and shows the text, else reports a failed attempt to
    // reach program `appId`.
    virtual void ProcessErrorMsg(const char* text, BOOL show, int appId);
    // Only with a main window: text 24000 with the program's name and the reason (text 24001
    // with the program's file name for error 2), logged and shown.
    virtual void ProcessAppOpenErrorMsg(DWORD error, const char* text, int appId);
    long GetLastError() const { return static_cast<long>(lastError_); }

    // --- Checks ---
    // The database's file system against [Preferences] LowMbDiskWarning (100) and
    // VeryLowMbDiskWarning (20); TRUE without a database directory or a status helper. With
    // `alsoSystemDrive`, the root file system is tested too when the database lies elsewhere:
    // its result reaches the caller through `systemDriveLow` only (and overwrites `veryLow` and
    // `limitBytes`).
    BOOL IsDiskSpaceSufficient(int* veryLow, std::uint64_t* limitBytes, BOOL alsoSystemDrive, BOOL* systemDriveLow);
    BOOL GetDiskSpaceInfo(const char* drive, DWORD& a, DWORD& b, DWORD& c, DWORD& d);
    BOOL IsSystemStd95(BOOL* isNT);
    BOOL IsDriveFixNLocal(const char* drive);
    // The helper's page-file check with its own warning limit; TRUE without a helper.
    BOOL CheckSystemResource();
    // The status helper's log sink; TRUE without a helper.
    BOOL LogSystemStatus(const char* text);
    void SetLoggingStatus(const char*) {}
    // [VazSystemInfo] WarningLimit (text, "20") as a number.
    double GetVirtualMemWarningLimit();

    // The program's main thread: the parent id its children are started with. By default the
    // thread that made this object.
    virtual DWORD GetMainThreadID() const { return mainThreadId_; }

    CSystemManager* GetSystemManager() const { return systemManager_; }
    CSystemStatusHelper* GetStatusHelper() const { return statusHelper_; }

protected:
    // [VazSystemInfo] ReportSysStatus, default 1.
    BOOL GetStatusReportConfig();
    // The system log name of this start (SystemLogName.h).
    std::string GetLogFileName();

    // The application object's windows.
    virtual bool HasMainWindow() const { return false; }
    // Empty before the main window exists.
    virtual std::string GetMainWindowCaption() const { return {}; }
    // Shows `text` in the error message box (through the process's Prompter).
    virtual void ShowErrorBox(const std::string& text);

    void SetStatusHelper(CSystemStatusHelper* helper) { statusHelper_ = helper; }
    void SetSystemManager(CSystemManager* manager) { systemManager_ = manager; }

private:
    void ReadDiskThresholds();

    CSystemManager* systemManager_;
    CSystemStatusHelper* statusHelper_;
    DWORD mainThreadId_;
    DWORD lastError_ = 0;
    int lowDiskMB_ = 0;
    int veryLowDiskMB_ = 0;
};
