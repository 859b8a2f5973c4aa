#pragma once
// Small bitmaps for the bitmap and palette tests, written byte by byte here so that the tests do
// not read back what the code under test wrote.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/base/WinTypes.h"

namespace dib_fixtures {

inline void PutWord(std::vector<BYTE>& bytes, unsigned value)
{
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

inline void PutDword(std::vector<BYTE>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<BYTE>(value >> shift));
    }
}

struct Rgb {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// A packed DIB (no file header): info header, colour table as quads, then the rows exactly as
// given (the caller pads them).
inline std::vector<BYTE> PackedDib(int width, int height, int bitCount, const std::vector<Rgb>& colors,
                                   const std::vector<BYTE>& rows, std::uint32_t colorsUsed)
{
    std::vector<BYTE> bytes;
    PutDword(bytes, 40);
    PutDword(bytes, static_cast<std::uint32_t>(width));
    PutDword(bytes, static_cast<std::uint32_t>(height));
    PutWord(bytes, 1);
    PutWord(bytes, static_cast<unsigned>(bitCount));
    PutDword(bytes, 0);
    PutDword(bytes, 0); // image size left 0, as many writers do
    PutDword(bytes, 2835);
    PutDword(bytes, 2835);
    PutDword(bytes, colorsUsed);
    PutDword(bytes, 0);
    for (const Rgb& color : colors) {
        bytes.push_back(color.blue);
        bytes.push_back(color.green);
        bytes.push_back(color.red);
        bytes.push_back(0);
    }
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

// The same with the 14-byte file header in front.
inline std::vector<BYTE> BmpFile(const std::vector<BYTE>& packed, std::size_t colorCount)
{
    std::vector<BYTE> bytes{'B', 'M'};
    PutDword(bytes, static_cast<std::uint32_t>(14 + packed.size()));
    PutDword(bytes, 0);
    PutDword(bytes, static_cast<std::uint32_t>(14 + 40 + 4 * colorCount));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return bytes;
}

} // namespace dib_fixtures
