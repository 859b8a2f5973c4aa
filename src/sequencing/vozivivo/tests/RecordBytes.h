#pragma once
// Test fixtures of stored records: a record written field by field, as an older program wrote
// it, and an archive that reads given bytes.
#include <string_view>
#include <vector>

#include "system/toolbelt/objects/MemArchive.h"

struct Loading : CMemArchive {
    explicit Loading(const std::vector<BYTE>& bytes) : CMemArchive(platform::Archive::load), m_bytes(bytes)
    {
        SetData(m_bytes.data(), static_cast<DWORD>(m_bytes.size()));
    }
    // The first `size` bytes only, as a record that ended early.
    Loading(const std::vector<BYTE>& bytes, std::size_t size)
        : Loading(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)))
    {
    }

private:
    std::vector<BYTE> m_bytes;
};

struct OldRecord {
    CMemArchive archive{platform::Archive::store};

    template <typename... Values>
    OldRecord& Put(Values... values)
    {
        (archive << ... << values);
        return *this;
    }
    OldRecord& Text(std::string_view text)
    {
        archive << text;
        return *this;
    }
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> bytes;
        archive.GetData(bytes);
        return bytes;
    }
    Loading Load() const { return Loading(Bytes()); }
};

// The bytes of a value's stored record.
template <typename Value>
std::vector<BYTE> RecordOf(const Value& value)
{
    OldRecord record;
    record.archive << value;
    return record.Bytes();
}
