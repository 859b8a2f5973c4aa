// Expands arbitrary bytes as a stored LZSS block: any input must decode without reading or
// writing out of bounds, and what it decodes to must survive a compress/expand round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "system/toolbelt/traces/LzssCompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CLZSS_Compressor compressor;
    BYTE* expanded = nullptr;
    DWORD expandedLength = 0;
    if (!compressor.DecompressBlock(expanded, expandedLength, data, static_cast<DWORD>(size)))
        std::abort();

    BYTE* compressed = nullptr;
    DWORD compressedLength = 0;
    if (!compressor.CompressBlock(compressed, compressedLength, expanded, expandedLength))
        std::abort();
    BYTE* again = nullptr;
    DWORD againLength = 0;
    if (!compressor.DecompressBlock(again, againLength, compressed, compressedLength))
        std::abort();
    if (againLength != expandedLength || std::memcmp(again, expanded, expandedLength) != 0)
        std::abort();

    std::free(expanded);
    std::free(compressed);
    std::free(again);
    return 0;
}
