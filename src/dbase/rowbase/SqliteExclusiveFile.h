#pragma once
// Work on a SQLite database file as a whole (rebuilding it, giving it the content of another
// file) while no other connection, of this process or of any other, uses it. The hold is SQLite's
// own exclusive lock on the file, which every SQLite connection honours: a connection that holds
// the file keeps it from being taken, and one that comes later waits until it is let go.
//
// The work runs inside the file through SQLite and never swaps the file for another: a process
// that opened the file before the work and writes after it writes into the result, not into a
// file that no longer has a name.
#include <chrono>
#include <filesystem>
#include <string>

struct sqlite3;

class SqliteExclusiveFile {
public:
    // The text of the refusal when another connection holds the file.
    static constexpr const char* InUseMessage = "The database file is in use by another connection";
    // How long taking the file waits for connections that are about to let go of it.
    static constexpr std::chrono::milliseconds DefaultWait{2000};

    // Opens the existing file and takes it; IsHeld tells whether that worked.
    explicit SqliteExclusiveFile(const std::filesystem::path& file, std::chrono::milliseconds wait = DefaultWait);
    ~SqliteExclusiveFile();
    SqliteExclusiveFile(const SqliteExclusiveFile&) = delete;
    SqliteExclusiveFile& operator=(const SqliteExclusiveFile&) = delete;

    bool IsHeld() const { return held_; }
    // Why taking the file or the last piece of work failed: InUseMessage when another connection
    // holds it, else the engine's message.
    const std::string& Error() const { return error_; }

    // Whether `PRAGMA integrity_check` finds the file sound; when not, Error holds its first line.
    bool PassesIntegrityCheck();
    // Rewrites the file compactly with the same content, in one transaction.
    bool Rebuild();
    // Gives the file the content of the database file `source`, in one transaction; the file
    // keeps its journal mode. A failure leaves its content as it was.
    bool ReplaceWith(const std::filesystem::path& source);

private:
    bool Run(const char* statements);
    void Fail(sqlite3* database, int code);

    sqlite3* database_ = nullptr;
    bool held_ = false;
    std::string error_;
};
