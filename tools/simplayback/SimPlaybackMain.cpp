// simplayback: turns up to eight raw four-dye traces (ABI files, one per capillary) into the
// simulator's recorded data files.
//   simplayback [--folder DIR] [--current N] [--voltage N] [--temperature N] TRACE...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Roots.h"
#include "run/simulator/PlaybackWriter.h"
#include "system/toolbelt/traces/Abi.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: simplayback [--folder DIR] [--current N] [--voltage N] [--temperature N] "
                         "TRACE...\n");
    return 2;
}

bool ParseNumber(const char* text, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 255) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The raw data blocks DATA1 to DATA4 in their own order, whatever letters the file gives them.
bool ReadTrace(const std::string& path, PlaybackTrace& trace)
{
    CAbi abi;
    if (abi.Read(path) == 0) {
        return false;
    }
    const std::string order = abi.GetTraceOrder();
    const int count = abi.GetRawDataCount();
    for (int index = 0; index < count; ++index) {
        WORD byLetter[4] = {};
        abi.GetRawData(index, byLetter[0], byLetter[1], byLetter[2], byLetter[3]);
        std::array<std::uint32_t, 4> scan{};
        for (std::size_t block = 0; block < 4; ++block) {
            const char letter = block < order.size() ? order[block] : "ACGT"[block];
            const std::size_t slot = std::string_view("ACGT").find(letter);
            scan[block] = slot == std::string_view::npos ? byLetter[block] : byLetter[slot];
        }
        trace.scans.push_back(scan);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder = platform::WritableRoot() / "simulator";
    PlaybackConditions conditions;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--folder" && hasValue) {
            folder = argv[++i];
        } else if (argument == "--current" && hasValue) {
            if (!ParseNumber(argv[++i], conditions.capillaryCurrent)) {
                return Usage();
            }
        } else if (argument == "--voltage" && hasValue) {
            if (!ParseNumber(argv[++i], conditions.voltage)) {
                return Usage();
            }
        } else if (argument == "--temperature" && hasValue) {
            if (!ParseNumber(argv[++i], conditions.temperature)) {
                return Usage();
            }
        } else if (argument.starts_with("--")) {
            return Usage();
        } else {
            paths.emplace_back(argument);
        }
    }
    if (paths.empty() || paths.size() > 8) {
        return Usage();
    }
    std::vector<PlaybackTrace> traces(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReadTrace(paths[i], traces[i])) {
            std::fprintf(stderr, "simplayback: %s is not a readable trace\n", paths[i].c_str());
            return 1;
        }
    }
    const std::string error = WritePlaybackFiles(folder, traces, conditions);
    if (!error.empty()) {
        std::fprintf(stderr, "simplayback: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
