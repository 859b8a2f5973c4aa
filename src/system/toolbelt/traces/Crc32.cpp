#include "system/toolbelt/traces/Crc32.h"

#include <array>
#include <cstddef>

namespace {

// Built at compile time, so calculators on different threads never race to fill it.
constexpr std::array<DWORD, 256> MakeTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD i = 0; i < 256; ++i) {
        DWORD value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1u) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<DWORD, 256> CrcTable = MakeTable();

} // namespace

CCalcCRC32& CCalcCRC32::CalcBlock(const void* bytes, DWORD length)
{
    if (bytes == nullptr) {
        return *this;
    }
    const auto* data = static_cast<const BYTE*>(bytes);
    DWORD value = m_current;
    for (DWORD i = 0; i < length; ++i) {
        value = (value >> 8) ^ CrcTable[(value ^ data[i]) & 0xFFu];
    }
    m_current = value;
    return *this;
}
