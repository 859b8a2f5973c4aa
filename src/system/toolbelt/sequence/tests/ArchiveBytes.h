#pragma once
// Test helpers: an object's archive record as bytes, a record loaded from bytes, and a builder of
// little-endian records written field by field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

namespace seqtest {

using Bytes = std::vector<BYTE>;

template <class T>
Bytes Store(T& object)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        object.Serialize(archive);
    }
    return file.Detach();
}

// Loads the object from the bytes and answers how many bytes the record used.
template <class T>
std::uint64_t Load(T& object, const Bytes& bytes)
{
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    object.Serialize(archive);
    return archive.GetPosition();
}

class Record {
public:
    Record& U8(std::uint8_t value)
    {
        bytes_.push_back(value);
        return *this;
    }
    Record& I16(std::int16_t value) { return Put(static_cast<std::uint16_t>(value), 2); }
    Record& I32(std::int32_t value) { return Put(static_cast<std::uint32_t>(value), 4); }
    Record& U32(std::uint32_t value) { return Put(value, 4); }
    Record& F32(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return Put(bits, 4);
    }
    Record& F64(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        return Put(bits, 8);
    }
    // A short text in the archive string form (one length byte).
    Record& Text(const std::string& text)
    {
        U8(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Record& Append(const Bytes& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Record& Put(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            bytes_.push_back(static_cast<BYTE>(value >> (8 * i)));
        }
        return *this;
    }
    Bytes bytes_;
};

} // namespace seqtest
