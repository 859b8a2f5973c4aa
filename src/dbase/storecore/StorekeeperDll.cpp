#include "dbase/storecore/StorekeeperDll.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "dbase/storecore/DsnName.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/ipc/ProcessList.h"

namespace {

bool IsSlot(int slot)
{
    return slot >= 0 && slot < DatabaseSlotCount;
}

bool IsType(int type)
{
    return type >= 0 && type < DatabaseTypeCount;
}

// The highest slot to scan, bounded by the table whatever the block holds.
int HighestSlot(const DATABASE_REGISTRY& registry)
{
    return std::clamp(registry.nHighestSlot, -1, DatabaseSlotCount - 1);
}

bool IsMachineDefault(const DATABASE_REGISTRY& registry, const DATABASE_DEF& entry)
{
    if (!IsType(entry.nType))
        return false;
    return entry.nDatabaseId == registry.anSysDefault[entry.nType] ||
           entry.nDatabaseId == registry.anDataDefault[entry.nType];
}

std::string HoldersBlockName(const std::string& blockName)
{
    return blockName == DatabaseMemoryName ? std::string(DatabaseHoldersName) : blockName + "_Holders";
}

} // namespace

CStorekeeperDLL& CStorekeeperDLL::Instance()
{
    // Never destroyed: handles in other libraries' statics may still run while statics are torn
    // down at exit. The uses this process still counts are given back by the next process that
    // takes the registry lock, as for a process that was killed.
    static CStorekeeperDLL* registry = [] {
        auto* made = new CStorekeeperDLL();
        made->InitInstance();
        return made;
    }();
    return *registry;
}

CStorekeeperDLL::CStorekeeperDLL(std::string blockName, std::string mutexName)
    : CComDLL(ModuleName), blockName_(std::move(blockName)), mutexName_(std::move(mutexName))
{
}

CStorekeeperDLL::~CStorekeeperDLL()
{
    if (view_ != nullptr)
        ExitInstance();
}

BOOL CStorekeeperDLL::InitInstance()
{
    CComDLL::InitInstance();
    MapRegistry();
    std::lock_guard<std::recursive_mutex> section(section_);
    sysDefault_.fill(0);
    dataDefault_.fill(0);
    if (view_ != nullptr) {
        sysType_ = IsType(view_->nSysType) ? view_->nSysType : MainDatabaseType;
        dataType_ = IsType(view_->nDataType) ? view_->nDataType : MainDatabaseType;
    }
    return TRUE;
}

int CStorekeeperDLL::ExitInstance()
{
    {
        std::lock_guard<std::recursive_mutex> section(section_);
        platform::NamedMutex* mutex = GetMutex();
        const DWORD wait = mutex != nullptr ? mutex->Lock(INFINITE) : WAIT_FAILED;
        const bool locked = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        if (locked) {
            CloseAllConnections();
            mutex->Unlock();
        } else {
            entries_.clear(); // the connections close; the uses are given back when we are gone
        }
    }
    UnmapRegistry();
    return CComDLL::ExitInstance();
}

bool CStorekeeperDLL::MapRegistry()
{
    if (view_ != nullptr)
        return true;
    bool created = false;
    auto block = platform::SharedMemory::Open(blockName_, sizeof(DATABASE_REGISTRY),
                                              [&created](void* data, std::size_t) {
                                                  InitDatabaseRegistry(*static_cast<DATABASE_REGISTRY*>(data));
                                                  created = true;
                                              });
    auto holders = platform::SharedMemory::Open(HoldersBlockName(blockName_), sizeof(DatabaseHolders));
    if (!block || !holders)
        return false;
    block_ = std::move(block);
    holdersBlock_ = std::move(holders);
    created_ = created;
    view_ = static_cast<DATABASE_REGISTRY*>(block_->Data());
    holders_ = static_cast<DatabaseHolders*>(holdersBlock_->Data());
    return true;
}

void CStorekeeperDLL::InitRegistry()
{
    if (view_ != nullptr)
        InitDatabaseRegistry(*view_);
    if (holders_ != nullptr)
        std::memset(holders_, 0, sizeof *holders_);
}

void CStorekeeperDLL::UnmapRegistry()
{
    view_ = nullptr;
    holders_ = nullptr;
    block_.reset();
    holdersBlock_.reset();
}

platform::NamedMutex* CStorekeeperDLL::GetMutex()
{
    std::lock_guard<std::mutex> opening(mutexOpening_);
    if (!mutex_)
        mutex_ = platform::NamedMutex::Open(mutexName_);
    return mutex_ ? &*mutex_ : nullptr;
}

// --- the shared table ---

int CStorekeeperDLL::FindEntryByName(const char* name, int isDsn, DATABASE_DEF& def, int* freeSlot,
                                     int* largestSerial) const
{
    int free = -1;
    int largest = 0;
    int found = -1;
    if (view_ != nullptr && name != nullptr) {
        const std::string_view wanted = isDsn ? StripDsnPrefix(name) : std::string_view(name);
        const int highest = HighestSlot(*view_);
        for (int slot = 0; slot <= highest; ++slot) {
            const DATABASE_DEF& entry = view_->aEntries[slot];
            if (entry.nDatabaseId < 0) {
                if (free < 0)
                    free = slot;
                continue;
            }
            largest = std::max(largest, entry.nSerial);
            const bool same = isDsn ? platform::CompareNoCase(platform::FieldText(entry.szDsn), wanted) == 0
                                    : platform::FieldText(entry.szPath) == wanted;
            if (same) {
                def = entry;
                found = slot;
                break;
            }
        }
        if (found < 0 && free < 0 && highest < DatabaseSlotCount - 1)
            free = highest + 1;
    }
    if (freeSlot != nullptr)
        *freeSlot = free;
    if (largestSerial != nullptr)
        *largestSerial = largest;
    return found;
}

int CStorekeeperDLL::FindEntryById(int id, DATABASE_DEF& def) const
{
    if (view_ == nullptr || id < 0)
        return -1;
    const int highest = HighestSlot(*view_);
    for (int slot = 0; slot <= highest; ++slot) {
        if (view_->aEntries[slot].nDatabaseId == id) {
            def = view_->aEntries[slot];
            return slot;
        }
    }
    return -1;
}

int CStorekeeperDLL::MakeDatabaseDef(int id, const char* name, int isDsn, DATABASE_DEF& def)
{
    std::memset(&def, 0, sizeof def);
    def.nDatabaseId = id;
    def.nType = id % 1000;
    def.nSerial = id / 1000;
    def.bIsDsn = isDsn ? 1 : 0;
    def.nUseCount = 0;
    const std::string_view text = name != nullptr ? name : "";
    if (isDsn) {
        platform::CopyToField(def.szPath, DsnPrefixLength(text) > 0 ? std::string_view() : text);
        platform::CopyToField(def.szDsn, StripDsnPrefix(text));
    } else {
        // File entries are SQLite files opened by their path; the data-source name only names
        // the entry, as the Access data source of the entry once did.
        platform::CopyToField(def.szPath, text);
        platform::CopyToField(def.szDsn, def.nType == GenstoreDatabaseType ? std::string("default")
                                                                           : platform::Format("dbwyn_%d", id));
    }
    return 1;
}

int CStorekeeperDLL::RegisterEntry(int type, const char* name, int isDsn, DATABASE_DEF& def)
{
    if (view_ == nullptr || name == nullptr || !IsType(type))
        return -1;
    // A name that would be cut, or that is empty, could only ever reach another database or none.
    const std::string_view text = isDsn ? StripDsnPrefix(name) : std::string_view(name);
    if (platform::TrimCopy(text).empty() || std::string_view(name).size() >= DatabaseTextSize)
        return -1;

    int free = -1;
    int largest = 0;
    DATABASE_DEF found{};
    const int slot = FindEntryByName(name, isDsn, found, &free, &largest);
    if (slot >= 0) {
        if (found.nType == type) {
            def = found;
            return slot;
        }
        if (view_->aEntries[slot].nUseCount >= 1)
            return -1;
        DATABASE_DEF remade{};
        if (!MakeDatabaseDef(found.nDatabaseId, name, isDsn, remade))
            return -1;
        WriteSlot(remade, slot);
        def = remade;
        return slot;
    }
    if (free < 0)
        return -1;
    DATABASE_DEF made{};
    if (!MakeDatabaseDef((largest + 1) * 1000 + type, name, isDsn, made))
        return -1;
    WriteSlot(made, free);
    def = made;
    return free;
}

int CStorekeeperDLL::FirstFreeSlot() const
{
    if (view_ == nullptr)
        return -1;
    for (int slot = 0; slot < DatabaseSlotCount; ++slot) {
        if (view_->aEntries[slot].nDatabaseId < 0)
            return slot;
    }
    return -1;
}

void CStorekeeperDLL::WriteSlot(const DATABASE_DEF& def, int slot)
{
    if (view_ == nullptr)
        return;
    if (slot < 0)
        slot = FirstFreeSlot();
    if (!IsSlot(slot))
        return;
    DATABASE_DEF& entry = view_->aEntries[slot];
    if (entry.nDatabaseId < 0)
        ++view_->nEntries;
    entry = def;
    entry.nUseCount = 0;
    view_->nHighestSlot = std::max(HighestSlot(*view_), slot);
    std::fill(std::begin(holders_->processIds[slot]), std::end(holders_->processIds[slot]), 0u);
}

void CStorekeeperDLL::FreeSlot(int slot)
{
    if (view_ == nullptr || !IsSlot(slot) || view_->aEntries[slot].nDatabaseId < 0)
        return;
    view_->aEntries[slot].nDatabaseId = -1;
    if (view_->nEntries > 0)
        --view_->nEntries;
    std::fill(std::begin(holders_->processIds[slot]), std::end(holders_->processIds[slot]), 0u);
    if (slot == view_->nHighestSlot) {
        int highest = slot - 1;
        while (highest >= 0 && view_->aEntries[highest].nDatabaseId < 0)
            --highest;
        view_->nHighestSlot = highest;
    }
}

void CStorekeeperDLL::ReleaseSlot(int slot, int keepDefaults, DWORD holder)
{
    if (view_ == nullptr || !IsSlot(slot))
        return;
    DATABASE_DEF& entry = view_->aEntries[slot];
    if (entry.nDatabaseId < 0)
        return;
    RemoveHolder(slot, holder != 0 ? holder : platform::GetCurrentProcessId());
    if (entry.nUseCount > 0)
        --entry.nUseCount;
    if (entry.nUseCount > 0)
        return;
    if (keepDefaults && IsMachineDefault(*view_, entry))
        return;
    FreeSlot(slot);
}

bool CStorekeeperDLL::AddHolder(int slot)
{
    std::uint32_t* holders = holders_->processIds[slot];
    const DWORD self = platform::GetCurrentProcessId();
    if (std::find(holders, holders + SlotHolderCount, self) != holders + SlotHolderCount)
        return false;
    std::uint32_t* empty = std::find(holders, holders + SlotHolderCount, 0u);
    if (empty != holders + SlotHolderCount)
        *empty = self;
    // A full holder list still counts the use; only its recovery after a crash is lost.
    return true;
}

bool CStorekeeperDLL::RemoveHolder(int slot, DWORD processId)
{
    std::uint32_t* holders = holders_->processIds[slot];
    std::uint32_t* held = std::find(holders, holders + SlotHolderCount, processId);
    if (held == holders + SlotHolderCount)
        return false;
    *held = 0;
    return true;
}

void CStorekeeperDLL::DropEndedHolders()
{
    if (view_ == nullptr)
        return;
    for (int slot = 0; slot < DatabaseSlotCount; ++slot) {
        for (std::uint32_t& holder : holders_->processIds[slot]) {
            if (holder == 0 || platform::IsProcessAlive(holder))
                continue;
            const DWORD ended = holder;
            holder = 0;
            // A process's end keeps the machine defaults, as its own ending would.
            ReleaseSlot(slot, 1, ended);
        }
    }
}

// --- the process map ---

DATABASE_ENTRY* CStorekeeperDLL::FindEntry(int id)
{
    auto found = entries_.find(id);
    return found != entries_.end() ? &found->second : nullptr;
}

DATABASE_ENTRY* CStorekeeperDLL::FindEntry(const char* name, int isDsn)
{
    if (name == nullptr)
        return nullptr;
    const std::string_view wanted = isDsn ? StripDsnPrefix(name) : std::string_view(name);
    for (auto& [id, entry] : entries_) {
        const bool same = isDsn ? platform::CompareNoCase(platform::FieldText(entry.def.szDsn), wanted) == 0
                                : platform::FieldText(entry.def.szPath) == wanted;
        if (same)
            return &entry;
    }
    return nullptr;
}

void CStorekeeperDLL::AddConnection(const DATABASE_DEF& def, int slot, std::unique_ptr<DbConnection> connection)
{
    DATABASE_ENTRY& entry = entries_[def.nDatabaseId];
    entry.def = def;
    entry.slot = slot;
    if (connection)
        entry.connection = std::move(connection);
    if (view_ != nullptr && IsSlot(slot) && view_->aEntries[slot].nDatabaseId == def.nDatabaseId && AddHolder(slot))
        ++view_->aEntries[slot].nUseCount;
}

void CStorekeeperDLL::DropConnection(int id, int keepDefaults)
{
    auto found = entries_.find(id);
    if (found == entries_.end())
        return;
    const int slot = found->second.slot;
    entries_.erase(found); // closes the connection
    if (view_ != nullptr && IsSlot(slot) && view_->aEntries[slot].nDatabaseId == id)
        ReleaseSlot(slot, keepDefaults);
}

void CStorekeeperDLL::CloseAllConnections()
{
    sysDefault_.fill(0);
    dataDefault_.fill(0);
    for (auto& [id, entry] : entries_) {
        entry.connection.reset();
        if (view_ != nullptr && IsSlot(entry.slot) && view_->aEntries[entry.slot].nDatabaseId == id)
            ReleaseSlot(entry.slot, 1);
    }
    entries_.clear();
}
