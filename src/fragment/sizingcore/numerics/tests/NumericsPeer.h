#pragma once
// Runs testdata/peers/numerics_peer.py under Debian's interpreter (numpy, scipy) on numbers the
// caller hands over and returns the peer's result arrays, one per output line. Used by the
// numerics tests (for results) and benchmarks (for the peer's time). VAZ_TESTDATA_DIR names the
// testdata folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/ipc/ChildProcess.h"

namespace numerics_peer {

inline constexpr const char* Python = "/usr/bin/python3";

inline bool RunsToSuccess(const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(Python, arguments);
    if (!child || child->WaitForExit(120000) != 0)
        return false;
    DWORD code = 1;
    return child->GetExitCode(code) && code == 0;
}

inline bool Available()
{
    static const bool available = std::filesystem::exists(Python) &&
                                  RunsToSuccess({"-c", "import numpy, scipy.special"});
    return available;
}

// The peer's output lines as arrays of doubles; empty when the peer failed. With `timing` the
// one line holds the peer's mean seconds for one computation instead.
inline std::vector<std::vector<double>> Run(const std::string& command,
                                            const std::vector<double>& input, bool timing = false)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("numerics-peer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path in = folder / (command + ".in");
    const std::filesystem::path out = folder / (command + ".out");
    {
        std::ofstream stream(in);
        stream.precision(17);
        for (double value : input)
            stream << value << '\n';
    }
    std::vector<std::vector<double>> rows;
    std::vector<std::string> arguments{std::string(VAZ_TESTDATA_DIR) + "/peers/numerics_peer.py"};
    if (timing)
        arguments.push_back("time");
    arguments.insert(arguments.end(), {command, in.string(), out.string()});
    if (RunsToSuccess(arguments)) {
        std::ifstream stream(out);
        std::string line;
        while (std::getline(stream, line)) {
            std::istringstream numbers(line);
            std::vector<double> row;
            std::string token;
            while (numbers >> token)
                row.push_back(std::strtod(token.c_str(), nullptr));
            rows.push_back(row);
        }
    }
    std::filesystem::remove_all(folder);
    return rows;
}

} // namespace numerics_peer
