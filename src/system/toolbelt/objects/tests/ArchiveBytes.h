#pragma once
// Writing a record into bytes and reading it back, for the golden-byte tests of archived records.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace toolbelt_test {

template <class Record>
std::vector<BYTE> Archived(Record& record)
{
    CMemArchive archive(platform::Archive::store);
    record.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

// Reads the record from the bytes; returns how many bytes the reading used.
template <class Record>
DWORD ReadFrom(Record& record, const std::vector<BYTE>& bytes)
{
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    record.Serialize(archive);
    return archive.GetDataSize() - archive.GetSizeOfDataRemaining();
}

// Appends a value little-endian, or a short archive string.
inline void Put32(std::vector<BYTE>& bytes, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<BYTE>(value >> shift));
    }
}

inline void Put16(std::vector<BYTE>& bytes, WORD value)
{
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

inline void PutText(std::vector<BYTE>& bytes, const std::string& text)
{
    bytes.push_back(static_cast<BYTE>(text.size())); // texts below 255 bytes only
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace toolbelt_test
