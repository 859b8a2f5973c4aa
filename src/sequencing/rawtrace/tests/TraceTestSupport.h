#pragma once
// What the trace tests share.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sequencing/rawtrace/ComOgramData.h"

namespace rawtracetest {

// The trace's used record bytes.
inline std::vector<BYTE> UsedBytes(CComOgramData& ogram)
{
    LONG used = 0;
    BOOL owned = FALSE;
    const BYTE* bytes = ogram.GetContainer()->GetBuffer(used, owned);
    return std::vector<BYTE>(bytes, bytes + used);
}

// With VAZ_FUZZ_SEED_DIR set, copies an object file there as a seed of the object-file fuzz
// target: the selector byte, then the file after its type code.
inline void KeepFuzzSeed(const std::filesystem::path& file, BYTE selector, const char* seedName)
{
    const char* folder = std::getenv("VAZ_FUZZ_SEED_DIR");
    if (folder == nullptr)
        return;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(std::filesystem::path(folder) / seedName, std::ios::binary);
    out.put(static_cast<char>(selector));
    if (bytes.size() > 4)
        out.write(bytes.data() + 4, static_cast<std::streamsize>(bytes.size() - 4));
}

} // namespace rawtracetest
