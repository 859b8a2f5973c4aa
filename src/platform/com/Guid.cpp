#include "platform/com/Guid.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::optional<Guid> Guid::Parse(std::string_view text)
{
    Guid result;
    if (!ParseInto(text, result)) {
        return std::nullopt;
    }
    return result;
}

std::array<std::uint8_t, 16> Guid::ToBytes() const
{
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(Data1 >> (8 * i));
    }
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(Data2 >> (8 * i));
        bytes[6 + i] = static_cast<std::uint8_t>(Data3 >> (8 * i));
    }
    std::memcpy(bytes.data() + 8, Data4, 8);
    return bytes;
}

Guid Guid::FromBytes(const std::array<std::uint8_t, 16>& bytes)
{
    Guid result;
    for (int i = 3; i >= 0; --i) {
        result.Data1 = (result.Data1 << 8) | bytes[i];
    }
    result.Data2 = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    result.Data3 = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    std::memcpy(result.Data4, bytes.data() + 8, 8);
    return result;
}

std::string Guid::ToString() const
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(Data1), static_cast<unsigned>(Data2), static_cast<unsigned>(Data3),
                  Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return text;
}

int CompareGuidBytes(const Guid& left, const Guid& right)
{
    // Through ToBytes rather than the object's own bytes, so the order stays that of Windows on
    // a big-endian host too; on a little-endian one both are the same.
    const auto leftBytes = left.ToBytes();
    const auto rightBytes = right.ToBytes();
    return std::memcmp(leftBytes.data(), rightBytes.data(), leftBytes.size());
}

} // namespace platform

std::size_t std::hash<platform::Guid>::operator()(const platform::Guid& guid) const noexcept
{
    // FNV-1a over the bytes; GUIDs are well spread, this only has to mix all of them.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : guid.ToBytes()) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}
