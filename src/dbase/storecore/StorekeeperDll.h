#pragma once
// The database registry of one process (one per process, Instance(), made on first use): its
// view of the machine's table of databases, its own default databases and the map of the
// databases it has registered or opened, each with the connection every caller of the process
// shares. Code uses it through CStorekeeper handles (Storekeeper.h), which take the locks.
//
// Locks: Section() guards the process map and the process defaults; the named mutex (GetMutex)
// guards both shared blocks. The shared-table operations below expect the caller to hold the
// registry lock (section, then mutex); the map operations at least the section.
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/DatabaseRegistry.h"
#include "platform/base/WinTypes.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"
#include "system/toolbelt/objects/ComDLL.h"

// One database of the process map.
struct DATABASE_ENTRY {
    DATABASE_DEF def{}; // nUseCount carries no meaning here
    int slot = -1;      // its slot in the shared table
    std::unique_ptr<DbConnection> connection; // null while registered but not connected
};

class CStorekeeperDLL : public CComDLL {
public:
    static constexpr const char* ModuleName = "Vedirazo Storecore DLL";

    // The process's registry, started on first use.
    static CStorekeeperDLL& Instance();

    // A registry on blocks and a mutex of the given names, not yet started; the process's own
    // uses the suite's names, tests names of their own. The holders' block is named after the
    // table's block.
    explicit CStorekeeperDLL(std::string blockName = DatabaseMemoryName,
                             std::string mutexName = StorekeeperMutexName);
    ~CStorekeeperDLL() override;
    CStorekeeperDLL(const CStorekeeperDLL&) = delete;
    CStorekeeperDLL& operator=(const CStorekeeperDLL&) = delete;

    // The base's start, MapRegistry, and the process defaults (none; current types from the
    // machine). Without a view every registry operation of the process fails.
    BOOL InitInstance() override;
    // Closes every connection, then unmaps.
    int ExitInstance() override;

    bool MapRegistry();
    void InitRegistry();
    void UnmapRegistry();
    DATABASE_REGISTRY* View() const { return view_; }

    // "VazStorekeeperMutex", opened unowned on first use; null when it cannot be had.
    platform::NamedMutex* GetMutex();
    std::recursive_mutex& Section() { return section_; }

    // --- the shared table (registry lock held) ---
    // The slot of the first used entry of that name (a data-source name compared without regard
    // to case after its "DSN=" prefix, a path exactly) or id, copied to `def`; -1 when none.
    int FindEntryByName(const char* name, int isDsn, DATABASE_DEF& def, int* freeSlot = nullptr,
                        int* largestSerial = nullptr) const;
    int FindEntryById(int id, DATABASE_DEF& def) const;
    // Finds or adds the entry of the name for the type; its slot, or -1 (registry full, the name
    // held under another type, an empty or too long name).
    int RegisterEntry(int type, const char* name, int isDsn, DATABASE_DEF& def);
    static int MakeDatabaseDef(int id, const char* name, int isDsn, DATABASE_DEF& def);
    void WriteSlot(const DATABASE_DEF& def, int slot);
    void FreeSlot(int slot);
    // Gives back one use of this process (or of the dead process `holder`); frees the entry at no
    // use unless keepDefaults and it is a machine default.
    void ReleaseSlot(int slot, int keepDefaults, DWORD holder = 0);
    int FirstFreeSlot() const;
    // Gives back the uses of processes that ended without closing.
    void DropEndedHolders();

    // --- the process map (section held; the registry lock too where the slot's count changes) ---
    DATABASE_ENTRY* FindEntry(int id);
    DATABASE_ENTRY* FindEntry(const char* name, int isDsn);
    void AddConnection(const DATABASE_DEF& def, int slot, std::unique_ptr<DbConnection> connection);
    void DropConnection(int id, int keepDefaults);
    void CloseAllConnections();

    // Process defaults by kind (0 system, 1 data).
    std::array<int, DatabaseTypeCount>& Defaults(int kind) { return kind == 1 ? dataDefault_ : sysDefault_; }
    int& CurrentType(int kind) { return kind == 1 ? dataType_ : sysType_; }

    // Whether a data-source entry of this process has connected yet (the server name is learnt
    // then).
    bool dataSourceConnected = false;

private:
    bool AddHolder(int slot);
    bool RemoveHolder(int slot, DWORD processId);

    std::string blockName_;
    std::string mutexName_;
    std::optional<platform::SharedMemory> block_;
    std::optional<platform::SharedMemory> holdersBlock_;
    DATABASE_REGISTRY* view_ = nullptr;
    DatabaseHolders* holders_ = nullptr;
    bool created_ = false;
    std::mutex mutexOpening_;
    std::optional<platform::NamedMutex> mutex_;
    std::recursive_mutex section_;
    std::unordered_map<int, DATABASE_ENTRY> entries_;
    std::array<int, DatabaseTypeCount> sysDefault_{};
    std::array<int, DatabaseTypeCount> dataDefault_{};
    int sysType_ = MainDatabaseType;
    int dataType_ = MainDatabaseType;
};
