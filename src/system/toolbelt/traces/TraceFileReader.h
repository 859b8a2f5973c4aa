#pragma once
// Reads pieces of a trace file from outside. Every piece must lie wholly inside the file, so the
// counts and offsets a file announces can never make a reader run past its end, nor make it
// allocate more than the file could possibly fill.
#include <cstdint>
#include <string_view>

#include "platform/base/File.h"

class TraceFileReader {
public:
    // Opens the file for reading; raises platform::FileException when it cannot.
    explicit TraceFileReader(std::string_view path);

    std::uint64_t GetLength() const { return m_length; }
    // Where the next ReadNext starts: just behind the last piece read.
    std::uint64_t GetPosition() const { return m_position; }

    // Whether `count` bytes starting at `offset` lie inside the file.
    bool Fits(std::uint64_t offset, std::uint64_t count) const;

    // Both raise platform::FileException(endOfFile) when the piece does not fit, before reading.
    void ReadAt(std::uint64_t offset, void* buffer, std::uint64_t count);
    void ReadNext(void* buffer, std::uint64_t count) { ReadAt(m_position, buffer, count); }

    // Closes without raising.
    void Abort() { m_file.Abort(); }
    void Close() { m_file.Close(); }

private:
    platform::File m_file;
    std::uint64_t m_length = 0;
    std::uint64_t m_position = 0;
};
