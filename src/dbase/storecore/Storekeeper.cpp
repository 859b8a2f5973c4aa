#include "dbase/storecore/Storekeeper.h"

#include "dbase/storecore/DsnName.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "platform/base/FixedText.h"
#include "platform/base/WindowsPath.h"

namespace {

int KindOf(int kind)
{
    return kind == 1 ? 1 : 0;
}

bool IsType(int type)
{
    return type >= 0 && type < DatabaseTypeCount;
}

int IsDsnName(const char* name, int isDsn)
{
    return isDsn || DsnPrefixLength(name) > 0 ? 1 : 0;
}

} // namespace

CStorekeeperLoad::CStorekeeperLoad()
{
    CStorekeeperDLL::Instance();
}

CStorekeeper::CStorekeeper() : registry_(&CStorekeeperDLL::Instance())
{
}

CStorekeeper::CStorekeeper(CStorekeeperDLL& registry) : registry_(&registry)
{
}

CStorekeeper::CStorekeeper(const CStorekeeper& other)
    : registry_(other.registry_), converted_(other.converted_), sysConnection_(other.sysConnection_),
      dataConnection_(other.dataConnection_)
{
}

CStorekeeper::~CStorekeeper()
{
    DeleteDBMgrLock();
}

// --- locks ---

int CStorekeeper::ThreadCheck() const
{
    return registry_ != nullptr && registry_->View() != nullptr ? 1 : 0;
}

void CStorekeeper::LockCriticalSection()
{
    registry_->Section().lock();
}

void CStorekeeper::UnlockCriticalSection()
{
    registry_->Section().unlock();
}

bool CStorekeeper::LockDBMgr()
{
    LockCriticalSection();
    if (lockCount_ == 0) {
        platform::NamedMutex* mutex = registry_->GetMutex();
        const DWORD wait = mutex != nullptr ? mutex->Lock(INFINITE) : WAIT_FAILED;
        // An abandoned mutex is ours now; the uses of its dead owner are given back below.
        if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
            UnlockCriticalSection();
            return false;
        }
        registry_->DropEndedHolders();
    }
    ++lockCount_;
    return true;
}

void CStorekeeper::UnlockDBMgr()
{
    if (lockCount_ <= 0)
        return;
    if (--lockCount_ == 0)
        registry_->GetMutex()->Unlock();
    UnlockCriticalSection();
}

void CStorekeeper::DeleteDBMgrLock()
{
    while (lockCount_ > 0)
        UnlockDBMgr();
}

// --- the process map ---

DATABASE_ENTRY* CStorekeeper::FindDatabaseEntry(int id)
{
    return registry_->FindEntry(id);
}

DATABASE_ENTRY* CStorekeeper::FindDatabaseEntry(const char* name, int isDsn)
{
    return registry_->FindEntry(name, isDsn);
}

CDbBaseConnection* CStorekeeper::ConnectEntry(DATABASE_ENTRY& entry)
{
    if (!entry.connection)
        entry.connection = CreateConnection(entry.def);
    return entry.connection.get();
}

void CStorekeeper::ForgetConnection(const CDbBaseConnection* connection)
{
    if (connection == nullptr)
        return;
    if (sysConnection_ == connection)
        sysConnection_ = nullptr;
    if (dataConnection_ == connection)
        dataConnection_ = nullptr;
}

// --- registering, opening, finding, closing ---

int CStorekeeper::RegisterDatabase(int type, const char* name, DATABASE_DEF& def, int isDsn)
{
    if (!ThreadCheck() || name == nullptr)
        return 0;
    isDsn = IsDsnName(name, isDsn);
    type = GetValidDatabaseType(type, 0);
    {
        CStorekeeperSectionLock section(*this);
        if (DATABASE_ENTRY* entry = FindDatabaseEntry(name, isDsn)) {
            def = entry->def;
            if (entry->def.nType == type)
                return 1;
            if (entry->connection)
                return 0;
        }
    }
    // Asked before the lock: the user may take a while to answer.
    if (!isDsn && !ValidateDatabasePath(name, 1))
        return 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    const int slot = registry_->RegisterEntry(type, name, isDsn, def);
    if (slot < 0)
        return 0;
    registry_->AddConnection(def, slot, nullptr);
    return 1;
}

CDbBaseConnection* CStorekeeper::OpenDatabase(int id, int kind)
{
    if (!ThreadCheck())
        return nullptr;
    kind = KindOf(kind);
    {
        CStorekeeperSectionLock section(*this);
        id = GetValidDatabaseID(id, kind);
        if (DATABASE_ENTRY* entry = FindDatabaseEntry(id))
            return ConnectEntry(*entry);
    }
    CStorekeeperLock lock(*this);
    if (!lock)
        return nullptr;
    // Another thread of the process may have opened it while we waited.
    if (DATABASE_ENTRY* entry = FindDatabaseEntry(id))
        return ConnectEntry(*entry);
    DATABASE_DEF def{};
    const int slot = registry_->FindEntryById(id, def);
    if (slot < 0)
        return nullptr;
    std::unique_ptr<CDbBaseConnection> connection = CreateConnection(def);
    if (!connection)
        return nullptr;
    CDbBaseConnection* opened = connection.get();
    registry_->AddConnection(def, slot, std::move(connection));
    return opened;
}

CDbBaseConnection* CStorekeeper::OpenDatabase(int type, const char* name, int& id, int isDsn)
{
    id = 0;
    if (!ThreadCheck() || name == nullptr)
        return nullptr;
    isDsn = IsDsnName(name, isDsn);
    type = GetValidDatabaseType(type, 0);
    auto fromMap = [&](DATABASE_ENTRY& entry) -> CDbBaseConnection* {
        id = entry.def.nDatabaseId;
        if (!entry.connection)
            return ConnectEntry(entry);
        return entry.def.nType == type ? entry.connection.get() : nullptr;
    };
    {
        CStorekeeperSectionLock section(*this);
        if (DATABASE_ENTRY* entry = FindDatabaseEntry(name, isDsn))
            return fromMap(*entry);
    }
    if (!isDsn && !ValidateDatabasePath(name, 1))
        return nullptr;
    CStorekeeperLock lock(*this);
    if (!lock)
        return nullptr;
    if (DATABASE_ENTRY* entry = FindDatabaseEntry(name, isDsn))
        return fromMap(*entry);
    DATABASE_DEF def{};
    const int slot = registry_->RegisterEntry(type, name, isDsn, def);
    if (slot < 0)
        return nullptr;
    id = def.nDatabaseId;
    std::unique_ptr<CDbBaseConnection> connection = CreateConnection(def);
    CDbBaseConnection* opened = connection.get();
    // Kept without a connection too, so that a later open by id tries again.
    registry_->AddConnection(def, slot, std::move(connection));
    return opened;
}

CDbBaseConnection* CStorekeeper::OpenDefaultDatabase(int type, int kind)
{
    const int id = GetDefaultDatabaseID(type, kind);
    return id > 0 ? OpenDatabase(id, kind) : nullptr;
}

int CStorekeeper::FindDatabase(int id, DATABASE_DEF& def, int kind)
{
    if (!ThreadCheck())
        return 0;
    {
        CStorekeeperSectionLock section(*this);
        id = GetValidDatabaseID(id, KindOf(kind));
        if (DATABASE_ENTRY* entry = FindDatabaseEntry(id)) {
            def = entry->def;
            return 1;
        }
    }
    CStorekeeperLock lock(*this);
    return lock && registry_->FindEntryById(id, def) >= 0 ? 1 : 0;
}

int CStorekeeper::FindDatabase(const char* name, DATABASE_DEF& def, int isDsn)
{
    if (!ThreadCheck() || name == nullptr)
        return 0;
    isDsn = IsDsnName(name, isDsn);
    {
        CStorekeeperSectionLock section(*this);
        if (DATABASE_ENTRY* entry = FindDatabaseEntry(name, isDsn)) {
            def = entry->def;
            return 1;
        }
    }
    CStorekeeperLock lock(*this);
    return lock && registry_->FindEntryByName(name, isDsn, def) >= 0 ? 1 : 0;
}

int CStorekeeper::FindDefaultDatabase(DATABASE_DEF& def, int type, int kind)
{
    const int id = GetDefaultDatabaseID(type, kind);
    return id > 0 ? FindDatabase(id, def, kind) : 0;
}

int CStorekeeper::CloseDatabase(int id, int keepDefaults, int kind)
{
    if (!ThreadCheck())
        return 0;
    kind = KindOf(kind);
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    id = GetValidDatabaseID(id, kind);
    if (keepDefaults) {
        for (int defaultId : registry_->Defaults(kind)) {
            if (defaultId == id)
                return 1;
        }
    }
    if (DATABASE_ENTRY* entry = FindDatabaseEntry(id))
        ForgetConnection(entry->connection.get());
    registry_->DropConnection(id, keepDefaults);
    return 1;
}

int CStorekeeper::CloseConnectionsForThisProcess()
{
    if (!ThreadCheck())
        return 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    registry_->CloseAllConnections();
    sysConnection_ = dataConnection_ = nullptr;
    return 1;
}

int CStorekeeper::IsOpen(int id, int kind)
{
    if (!ThreadCheck())
        return 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    DATABASE_ENTRY* entry = FindDatabaseEntry(GetValidDatabaseID(id, KindOf(kind)));
    if (entry == nullptr || !entry->connection || entry->def.nType == GenericDatabaseType)
        return 0;
    return entry->connection->IsOpen() ? 1 : 0;
}

// --- defaults ---

int CStorekeeper::GetValidDatabaseType(int type, int kind)
{
    if (IsType(type))
        return type;
    if (!ThreadCheck())
        return MainDatabaseType;
    CStorekeeperSectionLock section(*this);
    return registry_->CurrentType(KindOf(kind));
}

int CStorekeeper::GetValidDatabaseID(int id, int kind)
{
    if (id >= 1000 || !ThreadCheck())
        return id;
    kind = KindOf(kind);
    CStorekeeperSectionLock section(*this);
    const int type = id > 0 && IsType(id % 1000) ? id % 1000 : registry_->CurrentType(kind);
    return registry_->Defaults(kind)[type];
}

int CStorekeeper::GetDefaultDatabaseID(int type, int kind)
{
    if (!ThreadCheck())
        return 0;
    kind = KindOf(kind);
    CStorekeeperSectionLock section(*this);
    return registry_->Defaults(kind)[GetValidDatabaseType(type, kind)];
}

int CStorekeeper::SetDefaultDatabaseID(int id, int kind)
{
    if (!ThreadCheck() || id <= 0 || !IsType(id % 1000))
        return 0;
    kind = KindOf(kind);
    CStorekeeperSectionLock section(*this);
    const int type = id % 1000;
    const int previous = registry_->Defaults(kind)[type];
    registry_->CurrentType(kind) = type;
    registry_->Defaults(kind)[type] = id;
    return previous;
}

int CStorekeeper::GetDefaultDatabaseType(int kind)
{
    if (!ThreadCheck())
        return MainDatabaseType;
    CStorekeeperSectionLock section(*this);
    return registry_->CurrentType(KindOf(kind));
}

int CStorekeeper::SetDefaultDatabaseType(int type, int kind)
{
    if (!ThreadCheck())
        return MainDatabaseType;
    CStorekeeperSectionLock section(*this);
    int& current = registry_->CurrentType(KindOf(kind));
    const int previous = current;
    if (IsType(type))
        current = type;
    return previous;
}

namespace {

// The machine's current type of the kind, bounded whatever the block holds.
int MachineType(const DATABASE_REGISTRY& registry, int kind)
{
    const int type = kind == 1 ? registry.nDataType : registry.nSysType;
    return IsType(type) ? type : MainDatabaseType;
}

std::int32_t& MachineTypeField(DATABASE_REGISTRY& registry, int kind)
{
    return kind == 1 ? registry.nDataType : registry.nSysType;
}

std::int32_t* MachineDefaults(DATABASE_REGISTRY& registry, int kind)
{
    return kind == 1 ? registry.anDataDefault : registry.anSysDefault;
}

} // namespace

int CStorekeeper::GetDefaultSystemDatabaseID(int type, int kind)
{
    if (!ThreadCheck())
        return 0;
    kind = KindOf(kind);
    DATABASE_REGISTRY& machine = *registry_->View();
    const int valid = IsType(type) ? type : MachineType(machine, kind);
    return MachineDefaults(machine, kind)[valid];
}

int CStorekeeper::SetDefaultSystemDatabaseID(int id, int kind)
{
    if (!ThreadCheck() || id <= 0 || !IsType(id % 1000))
        return 0;
    kind = KindOf(kind);
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    DATABASE_REGISTRY& machine = *registry_->View();
    const int type = id % 1000;
    const int previous = MachineDefaults(machine, kind)[type];
    MachineTypeField(machine, kind) = type;
    MachineDefaults(machine, kind)[type] = id;
    return previous;
}

int CStorekeeper::GetDefaultSystemDatabaseType(int kind)
{
    if (!ThreadCheck())
        return MainDatabaseType;
    return MachineType(*registry_->View(), KindOf(kind));
}

int CStorekeeper::SetDefaultSystemDatabaseType(int type, int kind)
{
    if (!ThreadCheck())
        return MainDatabaseType;
    CStorekeeperLock lock(*this);
    if (!lock)
        return MainDatabaseType;
    DATABASE_REGISTRY& machine = *registry_->View();
    const int previous = MachineType(machine, KindOf(kind));
    if (IsType(type))
        MachineTypeField(machine, KindOf(kind)) = type;
    return previous;
}

// --- names ---

int CStorekeeper::GetDatabaseName(int id, std::string& name, int fileNameOnly, int kind)
{
    name.clear();
    DATABASE_DEF def{};
    if (!FindDatabase(id, def, kind))
        return 0;
    if (def.bIsDsn) {
        const std::string dsn(platform::FieldText(def.szDsn));
        name = fileNameOnly ? dsn : "dsn = " + dsn;
    } else if (fileNameOnly) {
        const platform::PathParts parts = platform::SplitPath(platform::FieldText(def.szPath));
        name = parts.fileName + parts.extension;
    } else {
        name = platform::FieldText(def.szPath);
    }
    return 1;
}
