#pragma once
// One thread message as a datagram between two processes of one machine (host byte order).
// The receiver takes only datagrams of exactly this size with this tag.
#include <cstddef>
#include <cstdint>

namespace platform {

struct ThreadMessageWire {
    std::uint32_t tag;
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
};
static_assert(sizeof(ThreadMessageWire) == 24);
static_assert(offsetof(ThreadMessageWire, tag) == 0);
static_assert(offsetof(ThreadMessageWire, message) == 4);
static_assert(offsetof(ThreadMessageWire, wParam) == 8);
static_assert(offsetof(ThreadMessageWire, lParam) == 16);

inline constexpr std::uint32_t ThreadMessageTag = 0x4D54'5A56; // "VZTM" in memory order

} // namespace platform
