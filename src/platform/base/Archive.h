#pragma once
// Serialisation in the byte forms stored objects have always used: numbers little-endian, BOOL as
// 32 bits, bool as one byte, strings with a 1-, 3- or 7-byte length prefix, counts with a 2- or
// 6-byte prefix. An archive either stores into or loads from a file (on disk or in memory) and
// buffers in between.
//
// Reading past the end of the data raises ArchiveException(endOfFile) and never touches memory
// past the data; a stored length is checked against the bytes that remain before anything is
// allocated for it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ArchiveException.h"
#include "platform/base/FileBase.h"
#include "platform/base/WinTypes.h"

namespace platform {

class Archive {
public:
    enum Mode : UINT {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2, // destruction does not write buffered data (the file may be gone)
    };
    static constexpr std::size_t DefaultBufferSize = 4096;

    // The file must outlive the archive (or the archive must be closed first).
    Archive(FileBase& file, UINT mode, std::size_t bufferSize = DefaultBufferSize);
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    // Writes buffered data unless bNoFlushOnDelete; errors at this point are lost.
    virtual ~Archive();

    bool IsLoading() const { return (mode_ & load) != 0; }
    bool IsStoring() const { return !IsLoading(); }
    // Turns the archive around at its current position (buffers are settled first).
    void SetMode(UINT mode);

    FileBase* GetFile() const { return file_; }

    // Storing: writes the buffer to the file. Loading: puts the file's position back to where
    // the archive has read up to, so the file can be used directly.
    void Flush();
    // Flush, then let go of the file.
    void Close();
    // Let go of the file, dropping buffered data.
    void Abort();

    // Where in the file the archive reads or writes next.
    std::uint64_t GetPosition() const;
    // Loading: bytes from GetPosition to the end of the file.
    std::uint64_t GetBytesRemaining() const;

    // Raw bytes. Read returns how many were read (fewer only at the end of the data).
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);

    // Lines of text: WriteString writes the text unchanged (the caller adds line breaks);
    // ReadString reads up to and without LF, CR LF or CR, and returns false at the end of the data.
    void WriteString(std::string_view text);
    bool ReadString(std::string& line);

    // Element counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    Archive& operator<<(BYTE value);
    Archive& operator<<(char value);
    Archive& operator<<(std::int16_t value);
    Archive& operator<<(WORD value);
    Archive& operator<<(std::int32_t value); // LONG, BOOL, int
    Archive& operator<<(DWORD value);        // UINT
    Archive& operator<<(std::int64_t value);
    Archive& operator<<(std::uint64_t value);
    Archive& operator<<(float value);
    Archive& operator<<(double value);
    // Only a real bool: a pointer must not turn into one.
    template <std::same_as<bool> Bool>
    Archive& operator<<(Bool value) { return *this << static_cast<BYTE>(value ? 1 : 0); }
    // A string in the archive string form (bytes, no terminator).
    Archive& operator<<(std::string_view text);

    Archive& operator>>(BYTE& value);
    Archive& operator>>(char& value);
    Archive& operator>>(std::int16_t& value);
    Archive& operator>>(WORD& value);
    Archive& operator>>(std::int32_t& value);
    Archive& operator>>(DWORD& value);
    Archive& operator>>(std::int64_t& value);
    Archive& operator>>(std::uint64_t& value);
    Archive& operator>>(float& value);
    Archive& operator>>(double& value);
    Archive& operator>>(bool& value);
    // Also reads the UTF-16 form (marked by 0xFF 0xFFFE), which arrives as UTF-8.
    Archive& operator>>(std::string& text);

private:
    void CheckCanRead() const;
    void CheckCanWrite() const;
    [[noreturn]] void ThrowEndOfFile() const;
    // Makes count bytes available in the buffer (count <= buffer size) or raises endOfFile.
    void Require(std::size_t count);
    void ReadExactly(void* buffer, std::size_t count);
    void WriteBuffered(const void* bytes, std::size_t count);
    template <typename Unsigned>
    void PutLittleEndian(Unsigned value);
    template <typename Unsigned>
    Unsigned TakeLittleEndian();
    std::uint64_t ReadStringLength(bool& wide);
    void WriteStringLength(std::uint64_t length);

    FileBase* file_;
    UINT mode_;
    std::vector<BYTE> buffer_;
    std::size_t current_ = 0; // next byte to read, or end of the bytes waiting to be written
    std::size_t end_ = 0;     // loading: end of the bytes read ahead
};

} // namespace platform
