// Reads arbitrary bytes as an ABI trace file: the reader must refuse or accept any input without
// reading out of bounds, and whatever it accepts as a sequencing or fragment file must write out
// and read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "system/toolbelt/traces/Abi.h"

namespace {

// The reader takes a path, so every input goes through a file of this process's own, in memory
// where the system offers a memory file system (the writer flushes every file it replaces).
std::string FolderForFiles()
{
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

// The two files of this process, removed when it ends normally.
struct FuzzFiles {
    std::string input = FolderForFiles() + "/abi-fuzz-" + std::to_string(getpid()) + ".ab1";
    std::string output = FolderForFiles() + "/abi-fuzz-" + std::to_string(getpid()) + "-out.ab1";

    ~FuzzFiles()
    {
        std::error_code ignored;
        std::filesystem::remove(input, ignored);
        std::filesystem::remove(output, ignored);
    }
};

const FuzzFiles& Files()
{
    static const FuzzFiles files;
    return files;
}

const std::string& InputPath()
{
    return Files().input;
}

const std::string& OutputPath()
{
    return Files().output;
}

void TouchEverything(const CAbi& abi)
{
    WORD a, c, g, t, location;
    char letter;
    for (int i = 0; i < abi.GetSampleCount(); ++i)
        abi.GetSample(i, a, c, g, t);
    for (int i = 0; i < abi.GetRawDataCount(); ++i)
        abi.GetRawData(i, a, c, g, t);
    for (int i = 0; i < abi.GetVcptCount(); ++i)
        abi.GetVcptData(i, a, c, g, t);
    for (int i = 0; i < abi.GetBaseCount(); ++i)
        abi.GetBase(i, location, letter);
    AbiPeak_parameters peak;
    for (int i = 0; i < abi.GetPeakListCount(); ++i)
        abi.GetPeakInfo(i, peak);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    CAbi stats;
    unsigned analysed = 0, raw = 0;
    if (!stats.GetFileStats(InputPath(), analysed, raw) && (analysed != 0 || raw != 0))
        std::abort();

    CAbi abi;
    if (!abi.Read(InputPath()))
        return 0;
    TouchEverything(abi);
    if (!abi.IsSequenceFile() && !abi.IsFragmentFile())
        return 0;
    if (!abi.Write(OutputPath()))
        std::abort();
    CAbi again;
    if (!again.Read(OutputPath()))
        std::abort();
    if (again.GetSampleCount() != abi.GetSampleCount() || again.GetRawDataCount() != abi.GetRawDataCount())
        std::abort();
    return 0;
}
