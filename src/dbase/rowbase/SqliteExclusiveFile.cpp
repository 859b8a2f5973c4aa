#include "dbase/rowbase/SqliteExclusiveFile.h"

#include <sqlite3.h>

namespace {

bool IsBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

} // namespace

SqliteExclusiveFile::SqliteExclusiveFile(const std::filesystem::path& file, std::chrono::milliseconds wait)
{
    // Never creates the file: taking a file that is not there is a failure.
    int code = sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        Fail(database_, code);
        return;
    }
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_timeout(database_, static_cast<int>(wait.count()));
    // In exclusive locking mode the first transaction takes the file's exclusive lock and keeps it
    // until the connection closes. While any other connection holds the file (in WAL mode every
    // open connection does, from its first read on) the lock cannot be had.
    held_ = Run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
}

SqliteExclusiveFile::~SqliteExclusiveFile()
{
    // Closing writes everything into the file itself and lets go of the lock.
    sqlite3_close_v2(database_);
}

bool SqliteExclusiveFile::PassesIntegrityCheck()
{
    if (!held_)
        return false;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database_, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(statement);
    bool sound = false;
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        const std::string answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        sound = answer == "ok";
        if (!sound)
            error_ = answer;
    } else {
        Fail(database_, code);
    }
    sqlite3_finalize(statement);
    return sound;
}

bool SqliteExclusiveFile::Rebuild()
{
    return held_ && Run("VACUUM;");
}

bool SqliteExclusiveFile::ReplaceWith(const std::filesystem::path& source)
{
    if (!held_)
        return false;
    sqlite3* from = nullptr;
    int code = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (code != SQLITE_OK) {
        Fail(from, code);
        sqlite3_close_v2(from);
        return false;
    }
    // A copy into a file in WAL mode needs the same page size on both sides; out of WAL mode any
    // page size goes, and the file returns to WAL afterwards.
    bool wal = false;
    {
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_prepare_v2(database_, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mode, 0);
            wal = text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), "wal") == 0;
        }
        sqlite3_finalize(mode);
    }
    bool copied = !wal || Run("PRAGMA journal_mode = DELETE;");
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(database_, "main", from, "main");
        if (backup == nullptr) {
            Fail(database_, sqlite3_extended_errcode(database_));
            copied = false;
        } else {
            code = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            copied = code == SQLITE_DONE && finished == SQLITE_OK;
            if (!copied)
                Fail(database_, code != SQLITE_DONE ? code : finished);
        }
    }
    sqlite3_close_v2(from);
    if (wal) {
        const std::string failure = error_;
        if (!Run("PRAGMA journal_mode = WAL;"))
            copied = false;
        else if (!copied)
            error_ = failure;
    }
    return copied;
}

bool SqliteExclusiveFile::Run(const char* statements)
{
    const int code = sqlite3_exec(database_, statements, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        return true;
    Fail(database_, code);
    return false;
}

void SqliteExclusiveFile::Fail(sqlite3* database, int code)
{
    if (IsBusy(code))
        error_ = InUseMessage;
    else if (database != nullptr && sqlite3_errcode(database) == code)
        error_ = sqlite3_errmsg(database);
    else
        error_ = sqlite3_errstr(code);
}
