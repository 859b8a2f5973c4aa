#pragma once
// An archive over a block of memory: objects are serialised into it and the bytes taken out
// (pointer and size, a copy, a CRC), or stored bytes are put into it and deserialised. Reading
// past the end of the data raises ArchiveException(endOfFile); writing past the end of data
// given by SetData or Attach raises std::bad_alloc, since such data cannot grow.
//
// CSAR_extract reads an archived string into a caller's fixed character buffer.
#include <cstddef>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

namespace detail {
// Holds the memory file so that it exists before the archive built on it.
struct MemArchiveFile {
    platform::MemFile file;
};
} // namespace detail

class CMemArchive : private detail::MemArchiveFile, public platform::Archive {
public:
    // An empty memory file under an archive in `mode` (store 0, load 1).
    explicit CMemArchive(UINT mode);
    CMemArchive(const CMemArchive&) = delete;
    // SetData with the other's data, then the other's mode.
    CMemArchive& operator=(const CMemArchive& other);
    ~CMemArchive() override;

    // These flush the archive first, so they see everything written so far.
    DWORD GetDataSize() const;
    const BYTE* GetDataPtr() const;
    DWORD GetData(std::vector<BYTE>& bytes) const;

    // A private, fixed-size copy of the bytes becomes the data, read from its start; a size of
    // 0 leaves the data as it is.
    CMemArchive& SetData(const BYTE* bytes, DWORD size);
    // The caller's memory becomes the data (not copied, cannot grow); it must outlive its use
    // here.
    CMemArchive& Attach(BYTE* bytes, DWORD size);
    CMemArchive& SetMode(UINT mode);

    // Same size and same bytes, whatever the modes.
    bool operator==(const CMemArchive& other) const;

    // CRC-32 (CCalcCRC32 from 0xFFFFFFFF) of the whole data.
    DWORD GetCRC() const;

    // Where the archive reads or writes next, inside the data; valid until the data changes.
    const BYTE* GetCurrentPointer();
    // Bytes from the current position to the end of the data.
    DWORD GetSizeOfDataRemaining();

private:
    // Settles the archive's buffer with the file; the data is logically unchanged by it.
    void Settle() const;

    std::vector<BYTE> m_privateCopy;
};

class CSAR_extract {
public:
    CSAR_extract(char* buffer, DWORD size) : m_buffer(buffer), m_size(size) {}

    // Reads one archived string into the buffer. A string that does not fit (length >= buffer
    // size) leaves the buffer empty and is reported through YxErr and raised with YxeThrow.
    platform::Archive& Extract(platform::Archive& archive);

private:
    char* m_buffer;
    DWORD m_size;
};
