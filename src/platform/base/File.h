#pragma once
// A file on disk, opened with the open flags callers pass from the original code. Reads and writes
// go straight to the operating system; failures raise FileException with the file's path. Paths
// may use either separator: a backslash is a separator, as in the paths stored in data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/FileBase.h"
#include "platform/base/WinTypes.h"

namespace platform {

class FileException;

class File : public FileBase {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing rules have no equivalent on Linux; the flags are accepted and ignored.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080, // files are never inherited by child processes anyway
        modeCreate = 0x1000,    // create, or truncate an existing file unless modeNoTruncate
        modeNoTruncate = 0x2000,
        typeText = 0x4000,   // meaningful for TextFile only
        typeBinary = 0x8000,
    };

    File() = default;
    // Opens or throws FileException.
    File(std::string_view path, UINT openFlags);
    ~File() override;

    // Opens the file; on failure returns FALSE and, when error is given, fills it in.
    // A folder cannot be opened as a file (accessDenied).
    virtual BOOL Open(std::string_view path, UINT openFlags, FileException* error = nullptr);
    bool IsOpen() const { return descriptor_ >= 0; }

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override;
    std::uint64_t GetLength() const override;
    void SetLength(std::uint64_t length) override;
    // Pushes written data to the disk (fsync).
    void Flush() override;
    // Closes the file; an error while closing raises FileException. A closed file may be
    // closed again.
    void Close() override;
    // Closes without raising.
    void Abort();

    // The path as given to Open, with native separators.
    std::string GetFilePath() const override { return path_; }
    // The name part of the path.
    std::string GetFileName() const;

    // Remove a file, rename a file or folder; both raise FileException.
    static void Remove(std::string_view path);
    static void Rename(std::string_view oldPath, std::string_view newPath);

protected:
    UINT OpenFlagsGiven() const { return openFlags_; }

private:
    void CheckOpen() const;
    [[noreturn]] void ThrowErrno(int errnoValue) const;

    int descriptor_ = -1;
    UINT openFlags_ = 0;
    std::string path_;
};

} // namespace platform
