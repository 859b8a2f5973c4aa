#pragma once
// Writes the simulator's recorded data files from up to eight raw four-dye traces, one per
// capillary: "wynvdata.ori" with every dye value doubled (the simulator halves what it reads)
// and "wynvdata.cvt" with the same currents, voltage and temperature on every scan.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PlaybackTrace {
    // Raw channel values, scan by scan, in the order of the default channel definition.
    std::vector<std::array<std::uint32_t, 4>> scans;
};

struct PlaybackConditions {
    int capillaryCurrent = 12; // per capillary, as the instrument reports it before x 8
    int voltage = 80;          // units of 100 V
    int temperature = 35;      // degrees
};

// Empty on success, else what went wrong (more than eight traces, a value above 65535, a file
// that could not be written). Both files are replaced whole.
std::string WritePlaybackFiles(const std::filesystem::path& folder, const std::vector<PlaybackTrace>& traces,
                               const PlaybackConditions& conditions);
