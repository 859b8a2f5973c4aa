// The SQLite side of the database engine: whole-file work through SQLite's own backup API and
// the exclusive lock of rowbase's SqliteExclusiveFile, never by copying bytes of a live file.
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <system_error>
#include <thread>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/SqliteExclusiveFile.h"
#include "dbase/jetmigrate/DatabaseEngine.h"
#include "dbase/storesetup/SqliteInstallTarget.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/TempFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* masterFileName = "Vaz-Master.xdb";
// Pages copied per step: a live source is read in slices so writers are not shut out for long.
constexpr int pagesPerStep = 1024;

class SqliteHandle {
public:
    SqliteHandle(const fs::path& file, int flags)
    {
        code_ = sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr);
        if (code_ == SQLITE_OK)
            sqlite3_busy_timeout(handle_, 2000);
    }
    ~SqliteHandle() { sqlite3_close_v2(handle_); }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;

    bool IsOpen() const { return code_ == SQLITE_OK; }
    sqlite3* Get() const { return handle_; }
    std::string Error() const { return handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(code_); }

private:
    sqlite3* handle_ = nullptr;
    int code_ = SQLITE_ERROR;
};

// The first line `PRAGMA integrity_check` gives: "ok" for a sound file.
std::string IntegrityCheck(sqlite3* database)
{
    sqlite3_stmt* statement = nullptr;
    std::string answer = "no answer";
    if (sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    } else {
        answer = sqlite3_errmsg(database);
    }
    sqlite3_finalize(statement);
    return answer;
}

// Copies the database `from` into the open database `to` in slices; the caller's error text on
// failure.
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        error = sqlite3_errmsg(to);
        return false;
    }
    int code = SQLITE_OK;
    do {
        code = sqlite3_backup_step(backup, pagesPerStep);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED);
    const int finished = sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE || finished != SQLITE_OK) {
        error = sqlite3_errstr(code != SQLITE_DONE ? code : finished);
        return false;
    }
    return true;
}

// Copies the database file `source` into the new file `target` (which may exist empty), checks
// the copy and leaves it flushed to disk.
bool WriteCheckedCopy(const fs::path& source, const fs::path& target, std::string& error)
{
    SqliteHandle from(source, SQLITE_OPEN_READONLY);
    if (!from.IsOpen()) {
        error = from.Error();
        return false;
    }
    {
        SqliteHandle to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!to.IsOpen()) {
            error = to.Error();
            return false;
        }
        // A full sync at the end of the copy puts every page on disk before the file is named.
        sqlite3_exec(to.Get(), "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        if (!CopyDatabase(from.Get(), to.Get(), error))
            return false;
        const std::string check = IntegrityCheck(to.Get());
        if (check != "ok") {
            error = "The copy fails the integrity check: " + check;
            return false;
        }
    }
    return true;
}

class SqliteDatabaseEngine final : public DatabaseEngine {
public:
    explicit SqliteDatabaseEngine(fs::path folder) : folder_(std::move(folder)), target_(folder_) {}

    std::vector<std::string> DatabaseNames() override
    {
        std::vector<std::string> names;
        for (std::string& name : target_.DatabaseNames().value_or(std::vector<std::string>{}))
            if (name.rfind(LeftoverPrefix, 0) != 0)
                names.push_back(std::move(name));
        return names;
    }

    bool IsAdministrator() override
    {
        std::error_code error;
        const auto permissions = fs::status(folder_, error).permissions();
        return !error && (permissions & fs::perms::owner_write) != fs::perms::none;
    }

    bool IsLocalServer() override { return true; }

    std::optional<std::uint64_t> SizeBytes(const std::string& name) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return std::nullopt;
        std::error_code error;
        const std::uint64_t size = fs::file_size(target_.File(*stored), error);
        if (error)
            return std::nullopt;
        const std::uint64_t log = fs::file_size(target_.File(*stored).string() + "-wal", error);
        return size + (error ? 0 : log);
    }

    fs::path DataFolder() override { return folder_; }
    std::pair<std::string, int> RegistryName(const std::string& stored) override
    {
        return {target_.File(stored).string(), 0};
    }

    bool Backup(const std::string& name, const fs::path& file) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        const std::optional<fs::path> partial = MakePartialFile(file.parent_path());
        if (!partial)
            return Fail("The backup file cannot be made");
        std::string error;
        if (!WriteCheckedCopy(target_.File(*stored), *partial, error)) {
            RemoveWithCompanions(*partial);
            return Fail(error);
        }
        return CommitPartialFile(*partial, file);
    }

    bool IsDatabaseFile(const fs::path& file)
    {
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            return Fail("The backup file does not exist");
        SqliteHandle backup(file, SQLITE_OPEN_READONLY);
        const bool readable = backup.IsOpen() && sqlite3_exec(backup.Get(), "SELECT count(*) FROM sqlite_master",
                                                              nullptr, nullptr, nullptr) == SQLITE_OK;
        return readable || Fail("The backup file is no database: " + backup.Error());
    }

    bool CheckBackupFile(const fs::path& file) override
    {
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            return Fail("The backup file does not exist");
        SqliteHandle backup(file, SQLITE_OPEN_READONLY);
        if (!backup.IsOpen())
            return Fail(backup.Error());
        const std::string check = IntegrityCheck(backup.Get());
        return check == "ok" || Fail("The backup file is damaged: " + check);
    }

    bool Restore(const fs::path& file, const std::string& name) override
    {
        // The copy gets the full integrity check before it is named; the file itself only has to
        // be a database.
        if (!IsDatabaseFile(file))
            return false;
        if (Exists(name))
            return Fail("A database of that name exists");
        const std::optional<fs::path> partial = MakePartialFile(folder_);
        if (!partial)
            return Fail("No file can be made in the database folder");
        std::string error;
        if (!WriteCheckedCopy(file, *partial, error)) {
            RemoveWithCompanions(*partial);
            return Fail(error);
        }
        return NamePartialFile(*partial, name);
    }

    bool CreateFilled(const std::string& name, const std::function<bool(const std::string&)>& fill) override
    {
        if (Exists(name))
            return Fail("A database of that name exists");
        const std::optional<fs::path> partial = MakePartialFile(folder_);
        if (!partial)
            return Fail("No file can be made in the database folder");
        const std::optional<ConnectString> text = ConnectString::ForSqlite(partial->string());
        if (!text || !fill(text->Text())) {
            RemoveWithCompanions(*partial);
            return Fail("The new database could not be filled");
        }
        return NamePartialFile(*partial, name);
    }

    bool CreateFromTemplate(const std::string& name) override
    {
        const std::optional<std::string> userTemplate = StoredName(UserTemplateName);
        const fs::path source = userTemplate ? target_.File(*userTemplate) : folder_ / masterFileName;
        if (userTemplate && !IsFree(*userTemplate))
            return false;
        return Restore(source, name);
    }

    bool Compact(const std::string& name) override
    {
        return OnExclusiveFile(name, [](SqliteExclusiveFile& file) { return file.Rebuild(); });
    }
    bool Shrink(const std::string& name) override { return Compact(name); }

    // A file that fails the check is left as it is: rebuilding it could carry damage over.
    bool Repair(const std::string& name) override
    {
        bool sound = true;
        const bool repaired = OnExclusiveFile(name, [&sound](SqliteExclusiveFile& file) {
            sound = file.PassesIntegrityCheck();
            return sound && file.Rebuild();
        });
        return repaired || sound || Fail("The database fails the integrity check: " + error_);
    }

    bool RestoreInstalled(const std::string& name) override
    {
        return OnExclusiveFile(
            name, [this](SqliteExclusiveFile& file) { return file.ReplaceWith(folder_ / masterFileName); });
    }

    bool Rename(const std::string& from, const std::string& to) override
    {
        const std::optional<std::string> stored = StoredName(from);
        if (!stored)
            return Fail("No database of that name");
        if (Exists(to))
            return Fail("A database of that name exists");
        if (!IsFree(*stored))
            return false;
        return target_.Rename(*stored, to) || Fail("The database file cannot be renamed");
    }

    bool Delete(const std::string& name) override
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        if (!IsFree(*stored))
            return false;
        // Renamed out of sight in one step first: an interrupted delete leaves a leftover, never a
        // database with part of its files.
        const std::optional<fs::path> partial = MakePartialFile(folder_);
        if (!partial)
            return Fail("No file can be made in the database folder");
        std::error_code error;
        fs::rename(target_.File(*stored), *partial, error);
        if (error) {
            RemoveWithCompanions(*partial);
            return Fail("The database file cannot be removed");
        }
        platform::FlushFolder(folder_);
        RemoveWithCompanions(target_.File(*stored));
        RemoveWithCompanions(*partial);
        return true;
    }

    void RemoveLeftovers() override { RemoveLeftoverFiles(folder_); }

private:
    // Gives the complete file `partial` the database name, which must be free, and removes it.
    bool NamePartialFile(const fs::path& partial, const std::string& name)
    {
        // A hard link takes the name only when it is free, so no database is ever replaced.
        std::error_code linkError;
        fs::create_hard_link(partial, target_.File(name), linkError);
        RemoveWithCompanions(partial);
        platform::FlushFolder(folder_);
        return !linkError || Fail("A database of that name exists");
    }

    // Whether no connection holds the file: taking SQLite's exclusive lock succeeds. Letting go
    // writes the log back into the file, so nothing stays beside it.
    bool IsFree(const std::string& stored)
    {
        SqliteExclusiveFile file(target_.File(stored));
        return file.IsHeld() || Fail(file.Error());
    }

    bool OnExclusiveFile(const std::string& name, const std::function<bool(SqliteExclusiveFile&)>& work)
    {
        const std::optional<std::string> stored = StoredName(name);
        if (!stored)
            return Fail("No database of that name");
        SqliteExclusiveFile file(target_.File(*stored));
        if (!file.IsHeld())
            return Fail(file.Error());
        return work(file) || Fail(file.Error());
    }

    fs::path folder_;
    SqliteInstallTarget target_;
};

} // namespace

std::unique_ptr<DatabaseEngine> MakeSqliteEngine(const std::filesystem::path& folder)
{
    return std::make_unique<SqliteDatabaseEngine>(folder);
}
