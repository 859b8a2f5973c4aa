// Reads arbitrary bytes as an ESD run data file. Any input must either be refused or read without
// reading out of bounds, and every line the trailer announces must then be there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/toolbelt/traces/Esd.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzInputFile(data, size);
    CEsd esd;
    LONG lines = 0;
    esd.GetFileStats(path, lines);
    if (esd.Read(path) != 1) {
        return 0;
    }
    const DWORD count = esd.GetNumberOfLines();
    if (static_cast<std::uint64_t>(count) * CEsd::LineSize > size) {
        std::abort();
    }
    LONG values[5] = {};
    float data4[4] = {};
    for (DWORD index = 0; index < count; ++index) {
        const int found = esd.IsRawData()
                              ? esd.GetRawData(static_cast<int>(index), values[0], values[1], values[2], values[3], values[4])
                              : esd.GetProcessedData(static_cast<int>(index), values[0], data4[0], data4[1], data4[2], data4[3]);
        if (found != 1) {
            std::abort();
        }
    }
    std::size_t length = esd.GetSampleName().size() + esd.GetOperatorName().size() + esd.GetFilter4().size() +
                         esd.GetPlateID().size() + esd.GetBaseOrder(3).size() + esd.GetRunID().size();
    return static_cast<int>(length & 0);
}
