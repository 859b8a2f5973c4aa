#pragma once
// The system manager's library object: exactly one per process (Instance()), made and started on
// first use, owning the process's view of the shared system memory and its mutex. The first
// process of the suite to open the block creates it and writes its initial values; the block
// goes when no process of the suite holds it any more (crashed ones included).
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"
#include "system/sysmaster/SystemMemory.h"
#include "system/toolbelt/objects/ComDLL.h"

class CSystemManagerDLL : public CComDLL {
public:
    static constexpr const char* ModuleName = "Vedirazo System Manager DLL";
    // How long an access waits for "SysmasterMutex" before it gives up with its failure value;
    // only a holder that hangs (not one that died) makes it wait that long.
    static constexpr DWORD BlockMutexTimeoutMs = 10000;

    // The process's library object, started (InitInstance) on first use.
    static CSystemManagerDLL& Instance();

    // A library object on the block and mutex of the given names, not yet started; the process's
    // own uses SystemMemoryName and SystemMutexName, tests use names of their own.
    explicit CSystemManagerDLL(std::string blockName = SystemMemoryName, std::string mutexName = SystemMutexName);
    ~CSystemManagerDLL() override;
    CSystemManagerDLL(const CSystemManagerDLL&) = delete;
    CSystemManagerDLL& operator=(const CSystemManagerDLL&) = delete;

    // The base's start, then CreateSystemMemory. A block that cannot be had leaves the object
    // without a view; the start goes on.
    BOOL InitInstance() override;
    // ReleaseSystemMemory, then the base's end.
    int ExitInstance() override;

    // Creates or opens the block; the creating process writes the initial values.
    BOOL CreateSystemMemory();
    BOOL ReleaseSystemMemory();
    // The values at creation (every field the table of the block names).
    void InitializeSystemMemory();

    // The suite-wide mutex "SysmasterMutex", opened on first request; null when it cannot be.
    platform::NamedMutex* GetMutex();

    // Loads vaz.ini into the block (SystemProfileLoader.cpp). The caller holds the block.
    BOOL InitINIFile();

    // TRUE in the process whose call created the block.
    BOOL IsCreated() const { return created_; }
    SystemMemory* View() const;
    BOOL IsProfileLoaded() const { return profileLoaded_; }

private:
    std::string blockName_;
    std::string mutexName_;
    BOOL created_ = FALSE;
    std::optional<platform::SharedMemory> block_;
    std::mutex mutexOpening_;
    std::optional<platform::NamedMutex> mutex_;
    BOOL profileLoaded_ = FALSE;
};
