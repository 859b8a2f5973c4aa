#include "system/sysmaster/SystemChecks.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "platform/base/LastError.h"
#include "platform/base/StringTable.h"
#include "platform/ipc/ThreadMessage.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemLogName.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/SystemStatusHelper.h"

namespace {

constexpr const char* GeneralSystemError = "General System Error";
constexpr std::size_t MaxExceptionText = 255;
// The file system that plays the system drive's part.
constexpr const char* SystemDrive = "/";

const platform::StringTableRegistration strings(
    "sysmaster.checks",
    {
        {IDS_APP_ACCESS_ERROR, "Could not access the %1 application.\n\n%2\n\nPlease verify that the installation "
                               "directories and files\nhave not been moved or modified."},
        {IDS_FILE_NOT_FOUND, "Could not file the file %1."},
    });

// The framework's insert formatting: %1 to %9 replaced by the given texts.
std::string FillInserts(const std::string& pattern, std::initializer_list<std::string_view> inserts)
{
    std::string result;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        const char next = index + 1 < pattern.size() ? pattern[index + 1] : '\0';
        if (pattern[index] == '%' && next >= '1' && next <= '9') {
            const std::size_t insert = static_cast<std::size_t>(next - '1');
            if (insert < inserts.size()) {
                result += *(inserts.begin() + insert);
            }
            ++index;
        } else {
            result += pattern[index];
        }
    }
    return result;
}

std::string Text(UINT number)
{
    return platform::LoadString(number).value_or("");
}

// The device of a path, or of the nearest existing folder above it.
std::optional<dev_t> DeviceOf(std::filesystem::path path)
{
    std::error_code error;
    while (!path.empty() && !std::filesystem::exists(path, error) && path != path.parent_path()) {
        path = path.parent_path();
    }
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_dev;
}

} // namespace

std::string SystemErrorText(DWORD error)
{
    const std::string text = platform::Win32ErrorMessage(error);
    if (text.rfind("Unknown error", 0) != 0) {
        return text;
    }
    if (error == ERROR_SUCCESS || error == ERROR_GEN_FAILURE) {
        return GeneralSystemError;
    }
    const char* runtime = std::strerror(static_cast<int>(error));
    if (runtime == nullptr || std::string_view(runtime).rfind("Unknown error", 0) == 0) {
        return GeneralSystemError;
    }
    return runtime;
}

CVazSystemChecks::CVazSystemChecks(CSystemManager* systemManager, CSystemStatusHelper* statusHelper)
    : systemManager_(systemManager), statusHelper_(statusHelper), mainThreadId_(platform::GetCurrentThreadId())
{
}

CVazSystemChecks::~CVazSystemChecks() = default;

// --- Errors ---

void CVazSystemChecks::ProcessErrorMsg(BOOL show, int appId)
{
    ProcessErrorMsg(::GetLastError(), show, appId);
}

void CVazSystemChecks::ProcessErrorMsg(DWORD error, BOOL show, int appId)
{
    lastError_ = error;
    ProcessErrorMsg(SystemErrorText(error).c_str(), show, appId);
}

void CVazSystemChecks::ProcessErrorMsg(const std::exception* exception, BOOL show, int appId)
{
    if (exception == nullptr) {
        return;
    }
    const std::string text = std::string(exception->what()).substr(0, MaxExceptionText);
    ProcessErrorMsg(text.c_str(), show, appId);
}

void CVazSystemChecks::ProcessErrorMsg(const char* text, BOOL show, int appId)
{
    if (!show) {
        return;
    }
    const std::string message = text != nullptr ? text : "";
    if (appId == -1) {
        LogSystemStatus(message.c_str());
        ShowErrorBox(message);
        return;
    }
    ProcessAppOpenErrorMsg(lastError_, message.c_str(), appId);
}

void CVazSystemChecks::ProcessAppOpenErrorMsg(DWORD error, const char* text, int appId)
{
    if (!HasMainWindow()) {
        return;
    }
    std::string name;
    CSystemManager::GetAppName(appId, name);
    std::string reason = text != nullptr ? text : "";
    if (error == ERROR_FILE_NOT_FOUND) {
        std::string exe;
        CSystemManager::GetAppEXEPathname(appId, exe);
        reason = FillInserts(Text(IDS_FILE_NOT_FOUND), {exe});
    }
    const std::string message = FillInserts(Text(IDS_APP_ACCESS_ERROR), {name, reason});
    LogSystemStatus(message.c_str());
    ShowErrorBox(message);
}

void CVazSystemChecks::ShowErrorBox(const std::string& text)
{
    platform::CurrentPrompter().MessageBox(text, GetMainWindowCaption(), ErrorBoxType);
}

// --- Checks ---

void CVazSystemChecks::ReadDiskThresholds()
{
    if (lowDiskMB_ != 0 && veryLowDiskMB_ != 0) {
        return;
    }
    if (systemManager_ == nullptr) {
        lowDiskMB_ = 100;
        veryLowDiskMB_ = 20;
        return;
    }
    lowDiskMB_ = static_cast<int>(systemManager_->GetVAZSystemProfileInt("Preferences", "LowMbDiskWarning", 100));
    veryLowDiskMB_ =
        static_cast<int>(systemManager_->GetVAZSystemProfileInt("Preferences", "VeryLowMbDiskWarning", 20));
}

BOOL CVazSystemChecks::IsDiskSpaceSufficient(int* veryLow, std::uint64_t* limitBytes, BOOL alsoSystemDrive,
                                             BOOL* systemDriveLow)
{
    ReadDiskThresholds();
    std::string directory;
    if (systemManager_ == nullptr || !systemManager_->GetDbaseDirectory(directory) || directory.empty()) {
        return TRUE;
    }
    const std::optional<dev_t> databaseDevice = DeviceOf(directory);
    const bool testSystemDrive = !databaseDevice || databaseDevice != DeviceOf(SystemDrive);

    BOOL result = TRUE;
    if (statusHelper_ != nullptr) {
        result = statusHelper_->IsDiskSpaceSufficient(directory.c_str(), veryLowDiskMB_, lowDiskMB_, veryLow,
                                                      limitBytes);
    }
    if (testSystemDrive && alsoSystemDrive && statusHelper_ != nullptr) {
        const BOOL systemOk =
            statusHelper_->IsDiskSpaceSufficient(SystemDrive, veryLowDiskMB_, lowDiskMB_, veryLow, limitBytes);
        if (systemDriveLow != nullptr) {
            *systemDriveLow = systemOk ? FALSE : TRUE;
        }
    }
    return result;
}

BOOL CVazSystemChecks::GetDiskSpaceInfo(const char* drive, DWORD& a, DWORD& b, DWORD& c, DWORD& d)
{
    return statusHelper_ != nullptr ? statusHelper_->GetDiskSpaceInfo(drive, a, b, c, d) : FALSE;
}

BOOL CVazSystemChecks::IsSystemStd95(BOOL* isNT)
{
    return statusHelper_ != nullptr ? statusHelper_->IsSystemStd95(isNT) : FALSE;
}

BOOL CVazSystemChecks::IsDriveFixNLocal(const char* drive)
{
    return statusHelper_ != nullptr ? statusHelper_->IsDriveFixNLocal(drive) : FALSE;
}

BOOL CVazSystemChecks::CheckSystemResource()
{
    if (statusHelper_ == nullptr) {
        return TRUE;
    }
    double inUseMB = 0.0;
    return statusHelper_->CheckSystemResource(&inUseMB, nullptr);
}

BOOL CVazSystemChecks::LogSystemStatus(const char* text)
{
    return statusHelper_ != nullptr ? statusHelper_->LogStatus(text) : TRUE;
}

double CVazSystemChecks::GetVirtualMemWarningLimit()
{
    if (systemManager_ == nullptr) {
        return 20.0;
    }
    return std::atoi(systemManager_->GetVAZSystemProfileString("VazSystemInfo", "WarningLimit", "20").c_str());
}

BOOL CVazSystemChecks::GetStatusReportConfig()
{
    if (systemManager_ == nullptr) {
        return TRUE;
    }
    return static_cast<BOOL>(systemManager_->GetVAZSystemProfileInt("VazSystemInfo", "ReportSysStatus", 1));
}

std::string CVazSystemChecks::GetLogFileName()
{
    if (systemManager_ == nullptr) {
        return {};
    }
    return MakeSystemLogName(*systemManager_, platform::Time32::GetCurrentTime());
}
