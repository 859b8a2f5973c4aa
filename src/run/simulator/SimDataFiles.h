#pragma once
// Playback of recorded data: "wynvdata.ori" (32 dye values a line, 8 capillaries x 4 dyes) and
// "wynvdata.cvt" (8 capillary currents, the high voltage in 100 V, the temperature), text lines
// ending in CR LF after one header line, fields separated by TAB. Each pair of lines is one scan
// of 8 records; past the end of a file its filler line stands in.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "run/simulator/SimScanRecord.h"

class CSimDataFiles {
public:
    static constexpr const char* kDyeFileName = "wynvdata.ori";
    static constexpr const char* kCurrentFileName = "wynvdata.cvt";
    static constexpr std::size_t kMaxLine = 256;
    static constexpr std::size_t kScansPerPacket = 10;
    static constexpr std::size_t kPreloadScans = 4200;

    explicit CSimDataFiles(const std::filesystem::path& folder);

    // False when either file could not be opened: the simulator then makes synthetic data.
    bool Usable() const { return error_ == 0; }

    struct Packet {
        std::vector<SimScanRecord> records; // 8 per scan
        bool good = false;
        long averageVoltage = 0; // 100 V units
        long averageTotalCurrent = 0;
    };
    // The next 10 scans; `sequence` numbers the records on.
    Packet ReadScans();
    void Rewind();

    // Multi-instrument mode: reads the first 4200 scans into memory and closes both files;
    // ReadScans then plays them, and filler scans after them.
    void Preload();
    bool Preloaded() const { return preloaded_; }
    bool LineError() const { return lineError_; }

private:
    struct Source {
        std::ifstream file;
        std::uint64_t length = 0;
        std::uint64_t position = 0;
        bool ended = false;
        std::size_t windowSize = 0;
        std::size_t headerBytes = 0;
        std::string filler;
    };

    bool Open(Source& source, const std::filesystem::path& path, std::size_t windowSize, std::size_t headerBytes,
              std::string filler);
    void SkipHeader(Source& source);
    // The field lines of this packet from one file: each a parsed line, or empty on a bad line.
    std::vector<std::vector<long>> TakeLines(Source& source, std::size_t fields, bool& windowFailed);

    Source dye_;
    Source current_;
    std::uint32_t error_ = 0;
    std::uint32_t fillerSequence_ = 0;
    bool lineError_ = false;
    bool preloaded_ = false;
    std::vector<SimScanRecord> preload_;
    std::size_t playPosition_ = 0;
};

// Parses one line of TAB-separated decimal integers (a TAB after the last is allowed): exactly
// `fields` values, else empty.
std::vector<long> ParsePlaybackLine(std::string_view line, std::size_t fields);
