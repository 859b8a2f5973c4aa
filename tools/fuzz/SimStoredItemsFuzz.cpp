// Reads arbitrary bytes as the simulator's stored-items file: every row must read back at most
// 32 characters, and the file written again must be 2048 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzHome.h"
#include "run/simulator/SimStoredItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSimStoredItems stored(FuzzHome() / "stored", size % 2 == 0, true, "");
    stored.LoadFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int item : {79, 80, 81, 82, 83, 56, 101, 108, 140}) {
        if (stored.Get(item).size() > CSimStoredItems::kValueLength) {
            std::abort();
        }
    }
    if (stored.Image().size() != CSimStoredItems::kFileSize) {
        std::abort();
    }
    return 0;
}
