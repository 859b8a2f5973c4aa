// fragsim: writes one synthetic fragment run as text files.
//   fragsim --preset NAME --seed N [--scans N] --out DIR
// DIR receives channels.csv (scan and one column per channel), traces.csv (current, voltage,
// power, temperature), truth.csv (every true peak) and, for four channels, sample.fsa (ABIF).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fragsim/AbifOutput.h"
#include "fragsim/FragmentModel.h"

namespace {

int Usage()
{
    std::fputs("usage: fragsim --preset NAME --seed N [--scans N] --out DIR\n"
               "presets: clean realistic hostile blank excessive-noise five-dye\n",
               stderr);
    return 2;
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string ChannelsCsv(const fragsim::Run& run)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    out << "scan";
    for (int c = 0; c < run.channels; ++c)
        out << ",channel" << c + 1;
    out << "\r\n";
    for (std::int32_t t = 0; t < run.settings.scans; ++t) {
        out << t;
        for (int c = 0; c < run.channels; ++c)
            out << ',' << run.data[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)];
        out << "\r\n";
    }
    return out.str();
}

std::string TracesCsv(const fragsim::Run& run)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(8);
    out << "scan,current,voltage,power,temperature\r\n";
    for (std::size_t t = 0; t < run.current.size(); ++t)
        out << t << ',' << run.current[t] << ',' << run.voltage[t] << ',' << run.power[t] << ','
            << run.temperature[t] << "\r\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::string preset, out;
    std::uint64_t seed = 0;
    std::int32_t scans = 8000;
    bool haveSeed = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        try {
            if (option == "--preset") {
                preset = value;
            } else if (option == "--seed") {
                seed = std::stoull(value);
                haveSeed = true;
            } else if (option == "--scans") {
                scans = std::stoi(value);
            } else if (option == "--out") {
                out = value;
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (argc % 2 == 0 || preset.empty() || out.empty() || !haveSeed || scans <= 0)
        return Usage();
    try {
        const fragsim::Run run = fragsim::Simulate(fragsim::Preset(preset, seed, scans));
        const std::filesystem::path dir(out);
        std::filesystem::create_directories(dir);
        WriteFile(dir / "channels.csv", ChannelsCsv(run));
        WriteFile(dir / "traces.csv", TracesCsv(run));
        WriteFile(dir / "truth.csv", fragsim::TruthCsv(run));
        if (run.channels == 4 && !fragsim::WriteAbif(run, (dir / "sample.fsa").string()))
            throw std::runtime_error("cannot write " + (dir / "sample.fsa").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
