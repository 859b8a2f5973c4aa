#include "system/sysmaster/ProcessMap.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/LastError.h"
#include "platform/ipc/CommandLine.h"
#include "platform/ipc/ProcessList.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/sysmaster/SystemChecks.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr DWORD BytesPerMB = 1048576;

// Children that were let go while still running (stand-alone programs, forgotten children):
// their exit status is collected once they have ended, so that none lingers as a zombie.
class LetGoChildren {
public:
    static void Add(std::shared_ptr<platform::ChildProcess> process)
    {
        static LetGoChildren children;
        std::lock_guard<std::mutex> hold(children.mutex_);
        std::erase_if(children.processes_, [](const std::shared_ptr<platform::ChildProcess>& child) {
            DWORD code = STILL_ACTIVE;
            return !child->GetExitCode(code) || code != STILL_ACTIVE;
        });
        if (process != nullptr) {
            children.processes_.push_back(std::move(process));
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<platform::ChildProcess>> processes_;
};

void LetGoOf(std::shared_ptr<platform::ChildProcess> process)
{
    LetGoChildren::Add(std::move(process));
}

} // namespace

// --- The process enumerator ---

CProcessEnumerator::CProcessEnumerator() = default;

BOOL CProcessEnumerator::IsAppRunning(int appId) const
{
    return IsProcessRunning(ProgramBaseName(appId >= 0 && appId < APP_ID_COUNT ? appId : 0));
}

BOOL CProcessEnumerator::IsProcessRunning(const std::string& baseName) const
{
    if (baseName.empty()) {
        return FALSE;
    }
    return platform::FindProcessesByName(baseName).empty() ? FALSE : TRUE;
}

// --- The map ---

CSystemProcessMap::CSystemProcessMap(CVazSystemChecks* app, CSystemManager* systemManager)
    : app_(app), systemManager_(systemManager)
{
}

CSystemProcessMap::~CSystemProcessMap()
{
    for (auto& [processId, entry] : entries_) {
        LetGoOf(std::move(entry.process));
    }
}

std::optional<platform::ChildProcess> CSystemProcessMap::StartProgram(const std::filesystem::path& program,
                                                                      const std::string& commandLine)
{
    return platform::SpawnCommandLine(program, commandLine);
}

DWORD CSystemProcessMap::OwnerThreadId() const
{
    return app_ != nullptr ? app_->GetMainThreadID() : platform::GetCurrentThreadId();
}

DWORD CSystemProcessMap::Start(int appId, WORD token, bool asChild)
{
    std::string exe;
    if (systemManager_ == nullptr || !CSystemManager::GetAppEXEPathname(appId, exe)) {
        return 0;
    }
    const std::optional<DWORD> parent = asChild ? std::optional<DWORD>(OwnerThreadId()) : std::nullopt;
    const std::string commandLine = platform::BuildSuiteCommandLine(exe, parent, token);
    std::optional<platform::ChildProcess> started = StartProgram(InstalledProgramPath(exe), commandLine);
    if (!started) {
        const DWORD error = GetLastError();
        if (app_ != nullptr) {
            app_->ProcessErrorMsg(error, TRUE, appId);
        }
        systemManager_->DeleteGlobalData(token);
        return 0;
    }
    auto process = std::make_shared<platform::ChildProcess>(std::move(*started));
    const DWORD processId = process->ProcessId();
    if (!asChild) {
        LetGoOf(std::move(process));
        return processId;
    }
    // A process's main thread has the process's own id.
    ProcessEntry entry{appId, ProcessEntry::Started, std::move(process), processId, processId};
    entries_[processId] = std::move(entry);
    return processId;
}

DWORD CSystemProcessMap::CreateChildApp(int appId, WORD token)
{
    if (systemManager_ == nullptr) {
        return 0;
    }
    std::string exe;
    if (!CSystemManager::GetAppEXEPathname(appId, exe)) {
        return 0;
    }
    const DWORD processId = Start(appId, token, true);
    CheckDiskSpace();
    return processId;
}

WORD CSystemProcessMap::TokenOf(const char* text)
{
    return systemManager_ != nullptr && text != nullptr ? systemManager_->StoreGlobalString(text) : 0;
}

WORD CSystemProcessMap::TokenOf(const CObSeqID* objectId)
{
    return systemManager_ != nullptr && objectId != nullptr ? systemManager_->StoreGlobalID(objectId) : 0;
}

DWORD CSystemProcessMap::CreateChildApp(int appId, const char* text)
{
    return CreateChildApp(appId, TokenOf(text));
}

DWORD CSystemProcessMap::CreateChildApp(int appId, const CObSeqID* objectId)
{
    return CreateChildApp(appId, TokenOf(objectId));
}

DWORD CSystemProcessMap::OpenChildApp(int appId, WORD token)
{
    DWORD result = 0;
    bool handedOver = false;
    ProcessEntry entry;
    if (GetFirstAppInstance(appId, entry)) {
        if (IsEntryAlive(entry)) {
            handedOver = true;
            if (platform::PostThreadMessage(entry.threadId, WM_VAZ_OPEN_FILE, token,
                                            static_cast<LPARAM>(platform::GetCurrentProcessId()))) {
                result = entry.processId;
            } else if (app_ != nullptr) {
                app_->ProcessErrorMsg(GetLastError(), TRUE, appId);
            }
        } else {
            RemoveEntry(entry);
        }
    }
    if (!handedOver) {
        result = CreateChildApp(appId, token);
    }
    if (result == 0 && systemManager_ != nullptr) {
        systemManager_->DeleteGlobalData(token);
    }
    CheckDiskSpace();
    return result;
}

DWORD CSystemProcessMap::OpenChildApp(int appId, const char* text)
{
    return OpenChildApp(appId, TokenOf(text));
}

DWORD CSystemProcessMap::OpenChildApp(int appId, const CObSeqID* objectId)
{
    return OpenChildApp(appId, TokenOf(objectId));
}

DWORD CSystemProcessMap::CreateApp(int appId, WORD token)
{
    return Start(appId, token, false);
}

void CSystemProcessMap::CheckDiskSpace()
{
    if (app_ == nullptr) {
        return;
    }
    int veryLow = 0;
    std::uint64_t limitBytes = 0;
    BOOL systemDriveLow = FALSE;
    if (!app_->IsDiskSpaceSufficient(&veryLow, &limitBytes, TRUE, &systemDriveLow)) {
        const std::string text = platform::Format(
            "Current working drive free disk space is less than %ldMB. Please make room for VAZ Sequencing operation.",
            static_cast<LONG>(limitBytes / BytesPerMB));
        app_->ProcessErrorMsg(text.c_str(), TRUE, -1);
    }
    if (systemDriveLow) {
        app_->ProcessErrorMsg("Drive C: has insufficient free disk space. Please make room for system operation.",
                              TRUE, -1);
    }
}

// --- Tracking ---

void CSystemProcessMap::OnVazAppOpened(WPARAM, LPARAM processId)
{
    const auto found = entries_.find(static_cast<DWORD>(processId));
    if (found != entries_.end()) {
        found->second.state = ProcessEntry::Talking;
    }
}

void CSystemProcessMap::OnVazAppClosed(WPARAM, LPARAM processId)
{
    const auto found = entries_.find(static_cast<DWORD>(processId));
    if (found != entries_.end()) {
        ProcessEntry entry = found->second;
        RemoveEntry(entry);
    }
    RemoveAllDeadChildren();
}

BOOL CSystemProcessMap::IsEntryAlive(const ProcessEntry& entry)
{
    DWORD code = 0;
    if (entry.process == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    } else if (entry.process->GetExitCode(code)) {
        return code == STILL_ACTIVE ? TRUE : FALSE;
    }
    if (app_ != nullptr) {
        app_->ProcessErrorMsg(FALSE, -1);
    }
    return FALSE;
}

BOOL CSystemProcessMap::AreAnyChildrenAlive()
{
    for (const auto& [processId, entry] : entries_) {
        if (IsEntryAlive(entry)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CSystemProcessMap::AreAnyLiveChildrenNotTalking()
{
    for (const auto& [processId, entry] : entries_) {
        if (IsEntryAlive(entry) && !IsEntryTalking(entry)) {
            return TRUE;
        }
    }
    return FALSE;
}

int CSystemProcessMap::GetNumberOfChildren(int appId) const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [appId](const auto& item) { return item.second.appId == appId; }));
}

BOOL CSystemProcessMap::GetFirstAppInstance(int appId, ProcessEntry& out) const
{
    for (const auto& [processId, entry] : entries_) {
        if (entry.appId == appId) {
            out = entry;
            return TRUE;
        }
    }
    return FALSE;
}

std::optional<ProcessEntry> CSystemProcessMap::Lookup(DWORD processId) const
{
    const auto found = entries_.find(processId);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->second;
}

BOOL CSystemProcessMap::IsAppReallyExist(int appId, DWORD& processId)
{
    ProcessEntry entry;
    if (!GetFirstAppInstance(appId, entry)) {
        return FALSE;
    }
    DWORD code = 0;
    if (entry.process == nullptr || !entry.process->GetExitCode(code)) {
        return TRUE;
    }
    processId = entry.processId;
    const bool alive = code == STILL_ACTIVE;
    const bool found = enumerator_.IsAppRunning(appId) != FALSE;
    if (!alive || !found) {
        RemoveEntry(entry);
        return FALSE;
    }
    return TRUE;
}

void CSystemProcessMap::RemoveAllDeadChildren()
{
    std::vector<ProcessEntry> dead;
    for (const auto& [processId, entry] : entries_) {
        if (!IsEntryAlive(entry)) {
            dead.push_back(entry);
        }
    }
    for (ProcessEntry& entry : dead) {
        RemoveEntry(entry);
    }
}

// --- Closing ---

long CSystemProcessMap::CloseChildApp(DWORD processId)
{
    const auto found = entries_.find(processId);
    if (found != entries_.end()) {
        ProcessEntry entry = found->second;
        if (IsEntryAlive(entry)) {
            CloseEntry(entry);
        } else {
            RemoveEntry(entry);
        }
    }
    return 0;
}

long CSystemProcessMap::CloseAllChildApps(int appId)
{
    CloseChildren([appId](const ProcessEntry& entry) { return entry.appId == appId; });
    return 0;
}

long CSystemProcessMap::CloseAllChildApps()
{
    CloseChildren([](const ProcessEntry&) { return true; });
    return 0;
}

void CSystemProcessMap::CloseChildren(const std::function<bool(const ProcessEntry&)>& chosen)
{
    if (entries_.empty()) {
        return;
    }
    RemoveAllDeadChildren();
    std::vector<ProcessEntry> children;
    for (const auto& [processId, entry] : entries_) {
        if (chosen(entry)) {
            children.push_back(entry);
        }
    }
    for (ProcessEntry& entry : children) {
        if (IsEntryAlive(entry)) {
            CloseEntry(entry);
        } else {
            RemoveEntry(entry);
        }
    }
}

BOOL CSystemProcessMap::CloseEntry(ProcessEntry& entry)
{
    if (entry.threadId == 0) {
        return TRUE;
    }
    entry.state = ProcessEntry::AskedToClose;
    const BOOL posted = platform::PostThreadMessage(entry.threadId, WM_VAZ_CLOSE_APPLICATION, 0,
                                                    static_cast<LPARAM>(platform::GetCurrentProcessId()));
    const DWORD error = GetLastError();
    entries_[entry.processId] = entry;
    if (!posted && app_ != nullptr) {
        app_->ProcessErrorMsg(error, FALSE, -1);
    }
    return posted;
}

BOOL CSystemProcessMap::RemoveEntry(ProcessEntry& entry)
{
    const auto found = entries_.find(entry.processId);
    if (found != entries_.end()) {
        LetGoOf(std::move(found->second.process));
        entries_.erase(found);
    }
    entry.process.reset();
    return TRUE;
}
