// Maintenance of an open database: closing and reconnecting its connection for a while,
// rebuilding its file, restoring it from the master file, renaming its entry.
#include <filesystem>
#include <string>
#include <system_error>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "dbase/rowbase/SqliteExclusiveFile.h"
#include "platform/base/FixedText.h"
#include "platform/base/WindowsPath.h"

namespace {

constexpr const char* masterFileName = "Vaz-Master.xdb";

} // namespace

int CStorekeeper::OnConnectedEntry(int id, int kind, const std::function<int(DATABASE_ENTRY&)>& action)
{
    if (!ThreadCheck())
        return 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    DATABASE_ENTRY* entry = FindDatabaseEntry(GetValidDatabaseID(id, kind == 1 ? 1 : 0));
    if (entry == nullptr || !entry->connection || entry->def.nType == GenericDatabaseType)
        return 0;
    return action(*entry);
}

int CStorekeeper::TempClose(int id, int kind)
{
    return OnConnectedEntry(id, kind, [](DATABASE_ENTRY& entry) {
        entry.connection->CloseConnection();
        return 1;
    });
}

int CStorekeeper::ReOpen(int id, int kind)
{
    return OnConnectedEntry(id, kind, [](DATABASE_ENTRY& entry) {
        entry.connection->ReopenConnection();
        return entry.connection->IsOpen() ? 1 : 0;
    });
}

int CStorekeeper::CompactDatabase(int id, int kind)
{
    return OnConnectedEntry(id, kind, [](DATABASE_ENTRY& entry) {
        if (entry.def.nType == GenstoreDatabaseType)
            return 1;
        return entry.connection->CompactAccessDatabase();
    });
}

int CStorekeeper::RepairDatabase(int id, CObSeqIDList* damaged, int kind)
{
    return OnConnectedEntry(id, kind, [&](DATABASE_ENTRY& entry) {
        if (entry.def.nType == GenstoreDatabaseType)
            return 1;
        const int repaired = entry.connection->RepairAccessDatabase();
        // A rebuilt file can still hold objects whose data rows were lost: the caller gets their ids.
        if (repaired && damaged != nullptr) {
            if (CDbBaseConnection* system = OpenDefaultDatabase(-1, 0))
                CDbBaseObjectMgr(system->DatabaseId(), system).GetBadObjectList(*damaged);
        }
        return repaired;
    });
}

int CStorekeeper::RestoreDatabase(int id, int kind)
{
    if (!ThreadCheck())
        return 0;
    kind = kind == 1 ? 1 : 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    id = GetValidDatabaseID(id, kind);
    DATABASE_ENTRY* entry = FindDatabaseEntry(id);
    if (entry == nullptr)
        return 0;
    const std::string path(platform::FieldText(entry->def.szPath));
    // A data-source database has no file of its own to restore.
    if (path.size() <= 1 || entry->def.bIsDsn)
        return 1;
    if (entry->def.nType == GenericDatabaseType)
        return 0;
    if (entry->def.nType == GenstoreDatabaseType)
        return 1;

    const std::filesystem::path database = platform::LocalPath(path);
    const platform::PathParts parts = platform::SplitPath(path);
    const std::filesystem::path master = platform::LocalPath(parts.drive + parts.directory + masterFileName);
    if (database.empty())
        return 0;

    const bool wasOpen = IsOpen(id, kind) != 0;
    if (wasOpen)
        TempClose(id, kind);
    std::error_code error;
    bool restored = false;
    if (std::filesystem::is_regular_file(master, error)) {
        // The master's content goes into the database file itself while no other connection holds
        // it; one that opens the file meanwhile waits and then works on the restored content.
        SqliteExclusiveFile held(database);
        restored = held.ReplaceWith(master);
        if (!restored && entry->connection)
            entry->connection->Report({"", 0, held.Error(), "restore " + database.string()});
    }
    if (wasOpen)
        ReOpen(id, kind);
    return restored ? 1 : 0;
}

int CStorekeeper::RenameDatabaseEntry(int id, DATABASE_DEF& def, const char* newName, int flag)
{
    if (!ThreadCheck())
        return 0;
    CStorekeeperLock lock(*this);
    if (!lock)
        return 1;
    const int slot = registry_->FindEntryById(id, def);
    if (slot < 0 || !flag || newName == nullptr)
        return 1;
    platform::CopyToField(def.szDsn, newName);
    platform::CopyToField(def.szPath, newName);
    registry_->FreeSlot(slot);
    registry_->WriteSlot(def, slot);
    def.nUseCount = 0;
    return 1;
}
