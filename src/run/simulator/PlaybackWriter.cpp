#include "run/simulator/PlaybackWriter.h"

#include <algorithm>

#include "platform/base/AtomicWrite.h"
#include "run/simulator/SimDataFiles.h"
#include "run/simulator/SimScanRecord.h"

namespace {
constexpr std::uint32_t kMaxRawValue = 65535;
} // namespace

std::string WritePlaybackFiles(const std::filesystem::path& folder, const std::vector<PlaybackTrace>& traces,
                               const PlaybackConditions& conditions)
{
    if (traces.size() > kSimCapillaries) {
        return "at most 8 traces, one per capillary";
    }
    std::size_t scans = 0;
    for (const PlaybackTrace& trace : traces) {
        scans = std::max(scans, trace.scans.size());
        for (const auto& scan : trace.scans) {
            if (std::any_of(scan.begin(), scan.end(), [](std::uint32_t value) { return value > kMaxRawValue; })) {
                return "a raw value above 65535 cannot be played back";
            }
        }
    }
    std::string dyes = "Raw dye data of 8 capillaries\r\n";
    std::string currents = "Currents, high voltage, temperature\r\n";
    std::string currentLine;
    for (std::size_t k = 0; k < kSimCapillaries; ++k) {
        currentLine += std::to_string(conditions.capillaryCurrent) + "\t";
    }
    currentLine += std::to_string(conditions.voltage) + "\t" + std::to_string(conditions.temperature) + "\t\r\n";
    for (std::size_t scan = 0; scan < scans; ++scan) {
        for (std::size_t k = 0; k < kSimCapillaries; ++k) {
            for (std::size_t dye = 0; dye < 4; ++dye) {
                const bool has = k < traces.size() && scan < traces[k].scans.size();
                dyes += std::to_string(has ? 2 * traces[k].scans[scan][dye] : 0) + "\t";
            }
        }
        dyes += "\r\n";
        currents += currentLine;
    }
    if (!platform::WriteFileAtomically(folder / CSimDataFiles::kDyeFileName, dyes) ||
        !platform::WriteFileAtomically(folder / CSimDataFiles::kCurrentFileName, currents)) {
        return "the data files could not be written in " + folder.string();
    }
    return {};
}
