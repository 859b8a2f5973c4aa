#pragma once
// What an archive needs of a file: the operations a disk file and a memory file share, so that
// one archive code path serves both.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileBase {
public:
    enum SeekPosition : int { begin = 0, current = 1, end = 2 };

    FileBase() = default;
    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;
    virtual ~FileBase() = default;

    // Reads up to count bytes; returns how many were read (fewer only at the end of the file).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all count bytes or throws.
    virtual void Write(const void* buffer, std::size_t count) = 0;

    // Moves the position; a position before the start raises FileException(badSeek).
    // Returns the new position from the start.
    virtual std::uint64_t Seek(std::int64_t offset, SeekPosition from) = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual void SetLength(std::uint64_t length) = 0;

    virtual void Flush() = 0;
    virtual void Close() = 0;

    // The path the file was opened with; empty for a file in memory.
    virtual std::string GetFilePath() const { return {}; }

    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
};

} // namespace platform
