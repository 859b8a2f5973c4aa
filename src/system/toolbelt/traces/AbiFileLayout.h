#pragma once
// The byte layout of ABIF files that the reader and the writer of CAbi share: sizes, element type
// codes, the packed PEAK entry, big-endian numbers and the values stored inline in an entry.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/traces/Abi.h"

namespace abifile {

inline constexpr std::size_t kEntrySize = 28;
inline constexpr std::size_t kHeaderSize = 128;

// ABIF element type codes.
inline constexpr WORD kTypeByte = 1;
inline constexpr WORD kTypeChar = 2;
inline constexpr WORD kTypeShort = 4;
inline constexpr WORD kTypeLong = 5;
inline constexpr WORD kTypeFloat = 7;
inline constexpr WORD kTypeDate = 10;
inline constexpr WORD kTypeTime = 11;
inline constexpr WORD kTypePString = 18;
inline constexpr WORD kTypeDirectory = 1023;
inline constexpr WORD kTypeOwnRecord = 1024;

inline constexpr const char* kDefaultTraceOrder = "ACGT";

// Packed layout of one PEAK entry in the file.
namespace peak {
inline constexpr std::size_t position = 0;
inline constexpr std::size_t height = 4;
inline constexpr std::size_t startScan = 6;
inline constexpr std::size_t endScan = 10;
inline constexpr std::size_t unused14 = 14;
inline constexpr std::size_t unused16 = 16;
inline constexpr std::size_t area = 18;
inline constexpr std::size_t unused22 = 22;
inline constexpr std::size_t fragmentSize = 26;
inline constexpr std::size_t unused30 = 30;
inline constexpr std::size_t text = 32;
static_assert(text + sizeof(AbiPeak_parameters::text) == AbiPeak_parameters::FileSize);
} // namespace peak

inline std::uint16_t Get16(const BYTE* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline std::uint32_t Get32(const BYTE* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

inline void Put16(BYTE* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<BYTE>(value >> 8);
    bytes[1] = static_cast<BYTE>(value);
}

inline void Put32(BYTE* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<BYTE>(value >> 24);
    bytes[1] = static_cast<BYTE>(value >> 16);
    bytes[2] = static_cast<BYTE>(value >> 8);
    bytes[3] = static_cast<BYTE>(value);
}

inline bool NameIs(const Abi_flag_record& entry, const char* name)
{
    return std::memcmp(entry.name, name, 4) == 0;
}

inline std::uint32_t Raw(std::int32_t field)
{
    return static_cast<std::uint32_t>(field);
}

// Inline values: the file bytes are the big-endian form of the offset field.
inline std::uint16_t Inline16(const Abi_flag_record& entry)
{
    return static_cast<std::uint16_t>(Raw(entry.dataOffset) >> 16);
}

inline BYTE InlineByte(const Abi_flag_record& entry, int position)
{
    return static_cast<BYTE>(Raw(entry.dataOffset) >> (24 - 8 * position));
}

inline std::int32_t InlineFrom16(std::uint16_t value)
{
    return static_cast<std::int32_t>(std::uint32_t{value} << 16);
}

inline std::int32_t InlineFromBytes(BYTE b0, BYTE b1, BYTE b2, BYTE b3)
{
    return static_cast<std::int32_t>((std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) |
                                     std::uint32_t{b3});
}

// The channel (A, C, G, T = 0..3) of a trace order letter; -1 for any other letter.
inline int ChannelOfLetter(char letter)
{
    switch (letter) {
    case 'A':
        return 0;
    case 'C':
        return 1;
    case 'G':
        return 2;
    case 'T':
        return 3;
    default:
        return -1;
    }
}

inline int Positive(std::int32_t count)
{
    return count > 0 ? count : 0;
}

} // namespace abifile
