// Reads arbitrary bytes as the simulator's recorded data files (the first byte splits the input
// into the dye file and the current file) and plays packets until both files have ended. Every
// packet holds 80 records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "FuzzHome.h"
#include "run/simulator/SimDataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto folder = FuzzHome() / "playback";
    std::filesystem::create_directories(folder);
    const std::size_t split = std::min<std::size_t>(size - 1, data[0] * 16u);
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::ofstream(folder / CSimDataFiles::kCurrentFileName, std::ios::binary).write(bytes, static_cast<std::streamsize>(split));
    std::ofstream(folder / CSimDataFiles::kDyeFileName, std::ios::binary)
        .write(bytes + split, static_cast<std::streamsize>(size - 1 - split));
    CSimDataFiles files(folder);
    if (!files.Usable()) {
        return 0;
    }
    for (int packet = 0; packet < 64; ++packet) {
        if (files.ReadScans().records.size() != 80) {
            std::abort();
        }
    }
    files.Rewind();
    files.ReadScans();
    return 0;
}
