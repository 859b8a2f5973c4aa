#include "system/toolbelt/traces/AbifDirectory.h"

#include <bit>
#include <cstring>

#include "system/toolbelt/traces/AbiFileLayout.h"

namespace abifile {

Abi_flag_record DecodeEntry(const BYTE* bytes)
{
    Abi_flag_record entry;
    std::memcpy(entry.name, bytes, 4);
    entry.number = static_cast<std::int32_t>(Get32(bytes + 4));
    entry.elementType = Get16(bytes + 8);
    entry.elementSize = Get16(bytes + 10);
    entry.elementCount = static_cast<std::int32_t>(Get32(bytes + 12));
    entry.dataSize = static_cast<std::int32_t>(Get32(bytes + 16));
    entry.dataOffset = static_cast<std::int32_t>(Get32(bytes + 20));
    entry.dataHandle = static_cast<std::int32_t>(Get32(bytes + 24));
    return entry;
}

bool HasAbifHeader(std::span<const BYTE> header)
{
    return header.size() >= kRootEntryOffset + kEntrySize && std::memcmp(header.data(), "ABIF", 4) == 0;
}

} // namespace abifile

using namespace abifile;

namespace {

std::string TagText(std::string_view tag, std::int32_t number)
{
    return std::string(tag) + std::to_string(number);
}

} // namespace

AbifDirectory::AbifDirectory(std::span<const BYTE> bytes) : bytes_(bytes)
{
    if (!HasAbifHeader(bytes))
        throw AbifError("Not an ABIF file");
    root_ = DecodeEntry(bytes.data() + kRootEntryOffset);
    if (root_.elementCount <= 0)
        return;
    const std::uint64_t count = static_cast<std::uint32_t>(root_.elementCount);
    const std::uint64_t offset = static_cast<std::uint32_t>(root_.dataOffset);
    if (offset > bytes.size() || count > (bytes.size() - offset) / kEntrySize)
        throw AbifError("The ABIF directory lies outside the file");
    entries_.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i)
        entries_.push_back(DecodeEntry(bytes.data() + offset + i * kEntrySize));
}

const Abi_flag_record* AbifDirectory::Find(std::string_view tag, std::int32_t number) const
{
    if (tag.size() != 4)
        return nullptr;
    for (const Abi_flag_record& entry : entries_)
        if (entry.number == number && std::memcmp(entry.name, tag.data(), 4) == 0)
            return &entry;
    return nullptr;
}

std::vector<BYTE> AbifDirectory::Data(std::string_view tag, std::int32_t number) const
{
    const Abi_flag_record* entry = Find(tag, number);
    if (entry == nullptr)
        throw AbifError("No ABIF entry " + TagText(tag, number));
    if (entry->dataSize < 0)
        throw AbifError("Negative data size in ABIF entry " + TagText(tag, number));
    const auto size = static_cast<std::size_t>(entry->dataSize);
    if (size <= 4) {
        BYTE inline_[4];
        Put32(inline_, static_cast<std::uint32_t>(entry->dataOffset));
        return std::vector<BYTE>(inline_, inline_ + size);
    }
    const std::uint64_t offset = static_cast<std::uint32_t>(entry->dataOffset);
    if (offset > bytes_.size() || size > bytes_.size() - offset)
        throw AbifError("The data of ABIF entry " + TagText(tag, number) + " lie outside the file");
    return std::vector<BYTE>(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                             bytes_.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

const Abi_flag_record& AbifDirectory::Require(std::string_view tag, std::int32_t number, WORD type,
                                              std::size_t elementSize) const
{
    const Abi_flag_record* entry = Find(tag, number);
    if (entry == nullptr)
        throw AbifError("No ABIF entry " + TagText(tag, number));
    if (entry->elementType != type || entry->elementCount < 0 ||
        static_cast<std::uint64_t>(entry->elementCount) * elementSize != static_cast<std::uint64_t>(entry->dataSize))
        throw AbifError("ABIF entry " + TagText(tag, number) + " is not an array of type " + std::to_string(type));
    return *entry;
}

std::vector<std::int16_t> AbifDirectory::Shorts(std::string_view tag, std::int32_t number) const
{
    Require(tag, number, kTypeShort, 2);
    const std::vector<BYTE> data = Data(tag, number);
    std::vector<std::int16_t> values(data.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int16_t>(Get16(data.data() + 2 * i));
    return values;
}

std::vector<std::int32_t> AbifDirectory::Longs(std::string_view tag, std::int32_t number) const
{
    Require(tag, number, kTypeLong, 4);
    const std::vector<BYTE> data = Data(tag, number);
    std::vector<std::int32_t> values(data.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(Get32(data.data() + 4 * i));
    return values;
}

std::vector<float> AbifDirectory::Floats(std::string_view tag, std::int32_t number) const
{
    Require(tag, number, kTypeFloat, 4);
    const std::vector<BYTE> data = Data(tag, number);
    std::vector<float> values(data.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::bit_cast<float>(Get32(data.data() + 4 * i));
    return values;
}

std::string AbifDirectory::Text(std::string_view tag, std::int32_t number) const
{
    const Abi_flag_record* entry = Find(tag, number);
    const WORD type = entry != nullptr ? entry->elementType : kTypeChar;
    if (type != kTypePString)
        Require(tag, number, kTypeChar, 1);
    const std::vector<BYTE> data = Data(tag, number);
    if (type == kTypePString) {
        if (data.empty() || data[0] + std::size_t{1} > data.size())
            throw AbifError("ABIF entry " + TagText(tag, number) + " is not a pString");
        return std::string(data.begin() + 1, data.begin() + 1 + data[0]);
    }
    return std::string(data.begin(), data.end());
}
