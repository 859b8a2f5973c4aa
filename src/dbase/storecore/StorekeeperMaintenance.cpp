// Maintenance of an open database: closing and reconnecting its connection for a while,
// rebuilding its file, restoring it from the master file, renaming its entry.
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/FixedText.h"
#include "platform/base/WindowsPath.h"

namespace {

constexpr const char* masterFileName = "Vaz-Master.xdb";
constexpr std::size_t copyBlockSize = 8192;

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }
    bool Close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor < 0 || close(descriptor) == 0;
    }

private:
    int descriptor_;
};

bool WriteAll(int descriptor, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the master file over the database file. The copy goes into a new file beside the
// database, which takes the database's place in one rename once every byte is on disk, so a
// failure at any point leaves the database file as it was.
bool CopyOverDatabase(const std::filesystem::path& master, const std::filesystem::path& database)
{
    Descriptor source(open(master.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source)
        return false;
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : ".";
    std::string temporary = (folder / (database.filename().string() + ".restore-XXXXXX")).string();
    Descriptor target(mkostemp(temporary.data(), O_CLOEXEC));
    if (!target)
        return false;

    bool copied = true;
    char block[copyBlockSize];
    for (;;) {
        const ssize_t read = ::read(source.Get(), block, sizeof block);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            copied = false;
            break;
        }
        if (read == 0)
            break;
        if (!WriteAll(target.Get(), block, static_cast<std::size_t>(read))) {
            copied = false;
            break;
        }
    }
    // The restored file keeps the permissions of the one it replaces.
    struct stat existing {};
    if (copied && stat(database.c_str(), &existing) == 0)
        copied = fchmod(target.Get(), existing.st_mode & 07777) == 0;
    else if (copied)
        copied = fchmod(target.Get(), 0644) == 0;
    copied = copied && fsync(target.Get()) == 0;
    copied = target.Close() && copied;
    if (copied && std::rename(temporary.c_str(), database.c_str()) == 0) {
        platform::FlushFolder(folder);
        return true;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

// A write-ahead log left behind a closed connection means another connection still works on the
// file: replacing the file under it would mix its log into the restored database.
bool IsInUseElsewhere(const std::filesystem::path& database)
{
    std::error_code error;
    return std::filesystem::exists(database.string() + "-wal", error);
}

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
    const bool restored = std::filesystem::is_regular_file(master, error) && !IsInUseElsewhere(database) &&
                          CopyOverDatabase(master, database);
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
