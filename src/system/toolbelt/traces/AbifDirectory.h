#pragma once
// Tag-level reading of ABIF files: the header's root entry, the directory of 28-byte entries named
// by a four-character tag and a number, and each entry's data as a typed array. Every entry and
// every array is checked against the bytes that exist, so a truncated or hostile file gives a
// clean error and never a read outside it. CAbi decodes its directory through the same code.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/traces/Abi.h"

// Not an ABIF file, or an entry or array outside the file or of another element type.
class AbifError : public std::runtime_error {
public:
    explicit AbifError(const std::string& text) : std::runtime_error(text) {}
};

namespace abifile {

inline constexpr std::size_t kRootEntryOffset = 6;

// One 28-byte big-endian directory entry into host order.
Abi_flag_record DecodeEntry(const BYTE* bytes);

// Whether bytes start with the ABIF magic and hold the root entry.
bool HasAbifHeader(std::span<const BYTE> header);

} // namespace abifile

class AbifDirectory {
public:
    // Decodes the header and the directory of a whole file's bytes (the bytes must outlive the
    // object). Throws AbifError when they are not an ABIF file or the directory lies outside them.
    explicit AbifDirectory(std::span<const BYTE> bytes);

    const Abi_flag_record& Root() const { return root_; }
    const std::vector<Abi_flag_record>& Entries() const { return entries_; }
    // The entry with this tag and number, or null.
    const Abi_flag_record* Find(std::string_view tag, std::int32_t number) const;

    // The entry's data bytes (inline in the entry when they fit in four bytes); AbifError when the
    // entry is missing or its data lie outside the file.
    std::vector<BYTE> Data(std::string_view tag, std::int32_t number) const;
    // Typed arrays: element type 4 (16-bit), 5 (32-bit), 7 (float), 2 or 18 (text; a pString
    // loses its length byte). Another type, or a size that does not fit the count, is an AbifError.
    std::vector<std::int16_t> Shorts(std::string_view tag, std::int32_t number) const;
    std::vector<std::int32_t> Longs(std::string_view tag, std::int32_t number) const;
    std::vector<float> Floats(std::string_view tag, std::int32_t number) const;
    std::string Text(std::string_view tag, std::int32_t number) const;

private:
    const Abi_flag_record& Require(std::string_view tag, std::int32_t number, WORD type, std::size_t elementSize) const;

    std::span<const BYTE> bytes_;
    Abi_flag_record root_;
    std::vector<Abi_flag_record> entries_;
};
