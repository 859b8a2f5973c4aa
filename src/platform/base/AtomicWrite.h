#pragma once
// Replacing a file so that readers, crashes and power loss only ever see the old bytes or the new
// ones, and serialising the read-modify-write of a file between processes.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

namespace platform {

// The outcome of a file operation: ERROR_SUCCESS or the Win32 number of what went wrong.
struct FileResult {
    DWORD error = ERROR_SUCCESS;

    bool Succeeded() const { return error == ERROR_SUCCESS; }
    explicit operator bool() const { return Succeeded(); }
};

// Writes the bytes to a temporary file beside `path`, flushes it to disk, renames it over `path`
// and flushes the folder. A new file gets the usual permissions (0666 less the umask); a replaced
// file keeps its permissions. On any failure the old file is untouched and the temporary file
// is removed. Writers that read the old content first must hold a FileLock on `path` around both.
[[nodiscard]] FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A new version of a file written by a streaming writer: the writer writes TemporaryPath(), a
// file made beside the target (with the target's permissions when it exists), and only Commit
// puts it in the target's place. A replacement that is not committed, or whose commit fails,
// removes its temporary file and leaves the target as it was. The writer closes the temporary
// file before Commit.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // ERROR_SUCCESS when the temporary file was made.
    DWORD Error() const { return error_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    const std::filesystem::path& Target() const { return target_; }
    // Flushes the temporary file to disk and renames it over the target.
    [[nodiscard]] FileResult Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    DWORD error_ = ERROR_SUCCESS;
};

// Flushes a folder's entries to disk, so that a rename or a new file in it survives a power loss.
void FlushFolder(const std::filesystem::path& folder);

// Reads an open file from where it stands to its end. Files that are only ever replaced whole are
// read this way, in one go through one descriptor, so the bytes all belong to one version.
[[nodiscard]] FileResult ReadToEnd(int descriptor, std::string& bytes);

// An advisory lock on "<file>.lock" beside the file it guards. The lock lives on that side file
// because WriteFileAtomically replaces the guarded file's inode on every write. The lock is held
// by this object (not by the thread), so two FileLocks on one file exclude each other also
// within a process; taking a second exclusive lock on the same file in the same thread deadlocks
// or times out. The side file is left in place: removing it would race with a process about to
// lock it.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Waits for the lock; without a timeout it waits as long as another holder keeps it. A
    // timeout of zero tries once. Check Locked() / Error() afterwards (ERROR_TIMEOUT when the
    // wait ran out).
    FileLock(const std::filesystem::path& file, Mode mode,
             std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    ~FileLock();

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return descriptor_ >= 0; }
    DWORD Error() const { return error_; }

    // Releases the lock early; the destructor then does nothing.
    void Unlock();

    static std::filesystem::path LockFilePath(const std::filesystem::path& file);

private:
    int descriptor_ = -1;
    DWORD error_ = ERROR_SUCCESS;
};

} // namespace platform
