// Reads arbitrary bytes as a stored trace blob under each compression method: the first byte
// picks the method ("LZSS", "DebugFull:<count>" with the count from the next four bytes, empty, or
// an unknown text), the rest is the blob, copied to a buffer of exactly its size so that any read
// beyond it is caught. A decoded "DebugFull" trace never holds more than the blob, and a decoded
// LZSS trace compresses and expands back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sequencing/rawtrace/TraceBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    std::uint32_t count = 0;
    std::memcpy(&count, data + 1, sizeof count);
    std::string method;
    switch (data[0] % 4) {
    case 0: method = "LZSS"; break;
    case 1: method = "DebugFull:" + std::to_string(count); break;
    case 2: method = ""; break;
    default: method = "ZIP"; break;
    }
    const std::vector<BYTE> blob(data + 5, data + size);
    std::vector<BYTE> records;
    std::string error;
    if (!DecodeTraceBlob(method, blob.data(), blob.size(), records, error))
        return 0;
    if (data[0] % 4 == 1 && records.size() > blob.size())
        std::abort();
    if (data[0] % 4 == 0 && !records.empty()) {
        std::string stored;
        std::vector<BYTE> again;
        EncodeTraceBlob("LZSS", records.data(), static_cast<LONG>(records.size()), stored, again);
        std::vector<BYTE> back;
        if (!DecodeTraceBlob(stored, again.data(), again.size(), back, error) || back != records)
            std::abort();
    }
    return 0;
}
