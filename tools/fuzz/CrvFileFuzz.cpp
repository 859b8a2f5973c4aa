// Reads arbitrary bytes as a CRV curve file. Any input must either be refused or read without
// reading out of bounds, and every point of every curve read must then be there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "system/toolbelt/traces/Crv.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzInputFile(data, size);
    CCrv crv;
    crv.Read(path);
    // Curves read before a fault stay, so they are walked whatever the result.
    const DWORD points = crv.GetMaximumSampleSize();
    if (static_cast<std::uint64_t>(points) * 4 > size) {
        std::abort();
    }
    // Each curve read takes at least 8 bytes of the file, and no more curves are read than announced.
    std::vector<LONG> values(std::min<std::size_t>(crv.GetNumbCurve(), size / 8 + 1));
    for (DWORD point = 0; point < points; ++point) {
        if (crv.GetSample(static_cast<int>(point), values.data()) != 1) {
            std::abort();
        }
    }
    if (crv.GetSample(static_cast<int>(points), values.data()) != 0) {
        std::abort();
    }
    return 0;
}
