#pragma once
// The 96-bit scaled decimal of Automation (VT_DECIMAL), in the Windows layout: the value is
// (hi32 * 2^64 + lo64) / 10^scale, negative when sign is DECIMAL_NEG.
#include <cstddef>
#include <cstdint>

namespace platform {

struct Decimal {
    // No member initializers: a Decimal lives in Variant's union. Write Decimal{} for zero.
    std::uint16_t reserved;
    std::uint8_t scale; // 0..28
    std::uint8_t sign;  // 0 or DECIMAL_NEG
    std::uint32_t hi32;
    std::uint64_t lo64;

    friend bool operator==(const Decimal&, const Decimal&) = default;
};

inline constexpr std::uint8_t DECIMAL_NEG = 0x80;
inline constexpr int DECIMAL_MAX_SCALE = 28;

static_assert(sizeof(Decimal) == 16);
static_assert(offsetof(Decimal, scale) == 2 && offsetof(Decimal, sign) == 3 && offsetof(Decimal, hi32) == 4 &&
              offsetof(Decimal, lo64) == 8);

} // namespace platform
