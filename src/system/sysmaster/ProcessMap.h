#pragma once
// CSystemProcessMap: the child programs a program (above all the launcher) has started, by
// process id. A child is started with the suite's command line (" /Vedirazo" with this program's
// main thread id, " /token" with a global data token), becomes "talking" when it reports its
// start (thread message 10328), is asked to close with 10327, and is forgotten once it is gone.
// Used on the owning program's main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/ThreadMessage.h"

class CObSeqID;
class CSystemManager;
class CVazSystemChecks;

inline constexpr UINT WM_VAZ_OPEN_FILE = 10326;
inline constexpr UINT WM_VAZ_CLOSE_APPLICATION = 10327;

// One child.
struct ProcessEntry {
    enum State : int { Started = 1, Talking = 2, AskedToClose = 3 };

    int appId = -1;
    int state = Started;
    // The child's handle, shared by copies of the entry; null once closed.
    std::shared_ptr<platform::ChildProcess> process;
    DWORD processId = 0;
    DWORD threadId = 0; // the child's main thread, target of its thread messages
};

// Tells whether a program of the table runs, by its process base name.
class CProcessEnumerator {
public:
    CProcessEnumerator();
    virtual ~CProcessEnumerator() = default;

    // The base name of `appId` (of id 0 outside 0 to 15), then IsProcessRunning.
    BOOL IsAppRunning(int appId) const;
    // A running process whose executable has this base name (case ignored); FALSE for "".
    BOOL IsProcessRunning(const std::string& baseName) const;
};

class CSystemProcessMap {
public:
    // `app` reports errors and answers the disk check; `systemManager` holds the program table
    // and the global data. Neither is owned; either may be null.
    CSystemProcessMap(CVazSystemChecks* app, CSystemManager* systemManager);
    virtual ~CSystemProcessMap();
    CSystemProcessMap(const CSystemProcessMap&) = delete;
    CSystemProcessMap& operator=(const CSystemProcessMap&) = delete;

    // --- Starting (each gives the child's process id, 0 on failure) ---
    DWORD CreateChildApp(int appId, WORD token);
    DWORD CreateChildApp(int appId, const char* text);
    DWORD CreateChildApp(int appId, const CObSeqID* objectId);
    // Hands the token to a living child of the program (10326), or starts one.
    DWORD OpenChildApp(int appId, WORD token);
    DWORD OpenChildApp(int appId, const char* text);
    DWORD OpenChildApp(int appId, const CObSeqID* objectId);
    // Starts the program stand-alone (no parent switch), not kept in the map.
    DWORD CreateApp(int appId, WORD token);

    // --- Tracking ---
    // 10328: the child is talking.
    void OnVazAppOpened(WPARAM wParam, LPARAM processId);
    // 10329 and 10330: the child is gone; dead entries go too.
    void OnVazAppClosed(WPARAM wParam, LPARAM processId);
    BOOL IsEntryAlive(const ProcessEntry& entry);
    static BOOL IsEntryTalking(const ProcessEntry& entry) { return entry.state == ProcessEntry::Talking; }
    BOOL AreAnyChildrenAlive();
    BOOL AreAnyLiveChildrenNotTalking();
    int GetNumberOfChildren(int appId) const;
    BOOL GetFirstAppInstance(int appId, ProcessEntry& out) const;
    // The first child of the program, alive and found running by name; removed otherwise.
    BOOL IsAppReallyExist(int appId, DWORD& processId);
    void RemoveAllDeadChildren();

    // --- Closing ---
    long CloseChildApp(DWORD processId);
    long CloseAllChildApps(int appId);
    long CloseAllChildApps();

    int GetCount() const { return static_cast<int>(entries_.size()); }
    // The entry of a process id, or nothing.
    std::optional<ProcessEntry> Lookup(DWORD processId) const;

protected:
    // Starts `program` with the arguments of `commandLine`; tests watch the line here.
    virtual std::optional<platform::ChildProcess> StartProgram(const std::filesystem::path& program,
                                                               const std::string& commandLine);

private:
    DWORD Start(int appId, WORD token, bool asChild);
    // The global data token of a text or object id handed to a child; 0 for none.
    WORD TokenOf(const char* text);
    WORD TokenOf(const CObSeqID* objectId);
    void CloseChildren(const std::function<bool(const ProcessEntry&)>& chosen);
    void CheckDiskSpace();
    BOOL CloseEntry(ProcessEntry& entry);
    BOOL RemoveEntry(ProcessEntry& entry);
    DWORD OwnerThreadId() const;

    std::map<DWORD, ProcessEntry> entries_;
    CVazSystemChecks* app_;
    CSystemManager* systemManager_;
    CProcessEnumerator enumerator_;
};
