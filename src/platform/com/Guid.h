#pragma once
// A 128-bit class, interface or library identity with the Windows memory layout, so that the
// byte order callers sort by (and the bytes stored in files) are those of the original.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    // Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", any case, with or without the braces.
    static std::optional<Guid> Parse(std::string_view text);

    // For identities written in the source; a malformed literal fails to compile.
    static consteval Guid FromLiteral(std::string_view text);

    // The 16 bytes as Windows keeps them in memory and in files: the first three fields
    // little-endian, then Data4 as it stands.
    std::array<std::uint8_t, 16> ToBytes() const;
    static Guid FromBytes(const std::array<std::uint8_t, 16>& bytes);

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    std::string ToString() const;

    bool IsNull() const { return *this == Guid{}; }

    friend bool operator==(const Guid& left, const Guid& right) = default;

private:
    static constexpr int HexValue(char c)
    {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // The shared parser; returns false on any malformed text.
    static constexpr bool ParseInto(std::string_view text, Guid& out)
    {
        if (text.size() == 38) {
            if (text.front() != '{' || text.back() != '}') {
                return false;
            }
            text = text.substr(1, 36);
        }
        if (text.size() != 36) {
            return false;
        }
        std::uint8_t bytes[16] = {};
        std::size_t byte = 0;
        for (std::size_t i = 0; i < 36;) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (text[i] != '-') {
                    return false;
                }
                ++i;
                continue;
            }
            const int high = HexValue(text[i]);
            const int low = HexValue(text[i + 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
            i += 2;
        }
        // The text writes every field most significant digit first.
        out.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                    (std::uint32_t{bytes[2]} << 8) | bytes[3];
        out.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
        out.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
        for (int i = 0; i < 8; ++i) {
            out.Data4[i] = bytes[8 + i];
        }
        return true;
    }
};

static_assert(sizeof(Guid) == 16);
static_assert(offsetof(Guid, Data2) == 4 && offsetof(Guid, Data3) == 6 && offsetof(Guid, Data4) == 8);

consteval Guid Guid::FromLiteral(std::string_view text)
{
    Guid result;
    if (!ParseInto(text, result)) {
        throw std::invalid_argument("malformed GUID literal");
    }
    return result;
}

// Orders by the 16 bytes in Windows memory order, byte by byte as unsigned values (memcmp on a
// little-endian machine): the order of the routing tables that are searched by halving. This
// is not the numeric order of Data1: {00000002-...} sorts after {01000000-...}.
int CompareGuidBytes(const Guid& left, const Guid& right);

struct GuidByteOrderLess {
    bool operator()(const Guid& left, const Guid& right) const { return CompareGuidBytes(left, right) < 0; }
};

inline constexpr Guid GUID_NULL{};

} // namespace platform

template <>
struct std::hash<platform::Guid> {
    std::size_t operator()(const platform::Guid& guid) const noexcept;
};
