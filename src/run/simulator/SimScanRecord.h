#pragma once
// The instrument's 18-byte raw data record: one per capillary and scan, 8 per scan; a data
// packet holds 10 scans (80 records, 1440 bytes).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SimScanRecord {
    std::uint32_t sequence;
    std::uint8_t capillary;
    std::uint8_t capillaryCurrent;
    std::uint8_t temperature;
    std::uint8_t voltage;
    std::uint8_t totalCurrent;
    std::uint8_t dataKind;
    std::uint16_t dye[4];
};
#pragma pack(pop)
static_assert(sizeof(SimScanRecord) == 18);
static_assert(offsetof(SimScanRecord, capillary) == 4);
static_assert(offsetof(SimScanRecord, dataKind) == 9);
static_assert(offsetof(SimScanRecord, dye) == 10);

inline constexpr std::size_t kSimCapillaries = 8;
