// Feeds arbitrary command packets to the simulated instrument, each preceded by its length
// byte, with a status poll after every packet so that the countdowns and the data generator
// move. Every answer must stay within the sizes the packets allow; only an item query may be
// empty (an item whose value text is empty, such as item 83 while the capillary date is lost).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzHome.h"
#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimInstrument.h"
#include "run/simulator/SimStoredItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto folder = FuzzHome() / "simulator";
    CSimStoredItems stored(folder, false, true, "2026 01 01 00:00:00");
    CSimDebugSettings debug(folder);
    CSimInstrument instrument(false, true, &stored, debug, folder);
    const std::uint8_t poll[] = {'R'};
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const auto answer = instrument.Process(std::span(data + at + 1, length));
        // Only an item query may answer nothing: an item whose value text is empty.
        const bool itemQuery = length >= 1 && length <= 5 && data[at + 1] == '\\';
        if ((answer.empty() && !itemQuery) || answer.size() > 16384) {
            std::abort();
        }
        const std::size_t status = instrument.Process(poll).size();
        if (status != 16 && status != 1) {
            std::abort();
        }
        at += length + 1;
    }
    return 0;
}
