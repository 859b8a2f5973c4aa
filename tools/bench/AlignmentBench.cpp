// Alignment throughput: 800-base reads against a 3 kb reference and against a 60 kb vector
// record, as alignments per second and dynamic-programming cells per second, with and without
// word anchors. EMBOSS needle (a full-matrix affine aligner) aligns the same pairs in the same run;
// the last lines print both cell rates and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ipc/ChildProcess.h"
#include "sequencing/vozivivo/VazAlignment.h"

namespace {

constexpr int kReadLength = 800;
constexpr int kReads = 8;
constexpr const char* kNeedle = "/usr/bin/needle";

std::string RandomBases(std::mt19937& random, int length)
{
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (int index = 0; index < length; ++index) {
        text.push_back("ACGT"[random() % 4]);
    }
    return text;
}

// A read of the reference with about 2 % substitutions, insertions and deletions.
std::string ReadOf(std::mt19937& random, const std::string& reference)
{
    const size_t start = random() % (reference.size() - kReadLength);
    std::string read;
    for (size_t index = start; read.size() < static_cast<size_t>(kReadLength); ++index) {
        const unsigned roll = random() % 150;
        if (roll == 0) {
            continue;
        }
        read.push_back(roll == 1 ? "ACGT"[random() % 4] : reference[index % reference.size()]);
        if (roll == 2) {
            read.push_back("ACGT"[random() % 4]);
        }
    }
    return read;
}

struct Workload {
    std::string reference;
    std::vector<std::string> reads;
};

const Workload& WorkloadOf(int referenceLength)
{
    static Workload small, large;
    Workload& workload = referenceLength == 3000 ? small : large;
    if (workload.reference.empty()) {
        std::mt19937 random(static_cast<unsigned>(referenceLength));
        workload.reference = RandomBases(random, referenceLength);
        for (int index = 0; index < kReads; ++index) {
            workload.reads.push_back(ReadOf(random, workload.reference));
        }
    }
    return workload;
}

void AlignAll(benchmark::State& state, int referenceLength, int anchoring)
{
    const Workload& workload = WorkloadOf(referenceLength);
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = anchoring;
    CVazAlignment aligner;
    AlignmentPath path;
    for (auto _ : state) {
        for (const std::string& read : workload.reads) {
            if (aligner.ComputeSeqAlignment(parameters, workload.reference, read, path) != 0) {
                state.SkipWithError("alignment failed");
            }
            benchmark::DoNotOptimize(path.GetCount());
        }
    }
    const double alignments = static_cast<double>(state.iterations()) * kReads;
    state.counters["alignments/s"] = benchmark::Counter(alignments, benchmark::Counter::kIsRate);
    state.counters["cells/s"] =
        benchmark::Counter(alignments * kReadLength * referenceLength, benchmark::Counter::kIsRate);
}

void BM_Align3kbAnchored(benchmark::State& state) { AlignAll(state, 3000, 1); }
void BM_Align3kbPlain(benchmark::State& state) { AlignAll(state, 3000, 0); }
void BM_Align60kbAnchored(benchmark::State& state) { AlignAll(state, 60000, 1); }
void BM_Align60kbPlain(benchmark::State& state) { AlignAll(state, 60000, 0); }
BENCHMARK(BM_Align3kbAnchored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Align3kbPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Align60kbAnchored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Align60kbPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

// Seconds that needle takes to align the reference with every read (one run, all reads); empty
// when needle is not installed or fails.
std::optional<double> NeedleSeconds(const Workload& workload, int reads)
{
    if (!std::filesystem::exists(kNeedle)) {
        return std::nullopt;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("alignment-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream reference(folder / "reference.fa");
        reference << ">reference\n" << workload.reference << "\n";
        std::ofstream out(folder / "reads.fa");
        for (int index = 0; index < reads; ++index) {
            out << ">read" << index << "\n" << workload.reads[static_cast<size_t>(index)] << "\n";
        }
    }
    // The same scores as the aligner's defaults in whole units: match 1, mismatch -2, a gap of
    // k bases -1 - 3k (needle charges open for the first base, extend for each further one).
    std::ofstream((folder / "matrix").string()) << "   A  C  G  T\nA  1 -2 -2 -2\nC -2  1 -2 -2\nG -2 -2  1 -2\nT -2 -2 -2  1\n";
    const std::vector<std::string> arguments = {
        "-asequence", (folder / "reference.fa").string(), "-bsequence", (folder / "reads.fa").string(),
        "-datafile", (folder / "matrix").string(), "-gapopen", "4", "-gapextend", "3",
        "-outfile", (folder / "out.needle").string(), "-auto"};
    const auto start = std::chrono::steady_clock::now();
    std::optional<platform::ChildProcess> child = platform::Spawn(kNeedle, arguments);
    DWORD code = 1;
    const bool ok = child && child->WaitForExit(3600000) == 0 && child->GetExitCode(code) && code == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(folder);
    if (!ok) {
        return std::nullopt;
    }
    return seconds;
}

double AlignerSeconds(const Workload& workload, int reads)
{
    CAlignmentParameters parameters;
    parameters.bWordAnchoring = 0;
    CVazAlignment aligner;
    AlignmentPath path;
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < reads; ++index) {
        aligner.ComputeSeqAlignment(parameters, workload.reference, workload.reads[static_cast<size_t>(index)], path);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CompareWithNeedle(int referenceLength, int reads)
{
    const Workload& workload = WorkloadOf(referenceLength);
    const double cells = static_cast<double>(reads) * kReadLength * referenceLength;
    const std::optional<double> needle = NeedleSeconds(workload, reads);
    const double ours = AlignerSeconds(workload, reads);
    if (!needle) {
        std::printf("%d bases: needle not available; aligner %.3g cells/s\n", referenceLength, cells / ours);
        return;
    }
    std::printf("%d-base reference, %d reads of %d: aligner %.3g cells/s, needle %.3g cells/s, ratio %.2fx\n",
                referenceLength, reads, kReadLength, cells / ours, cells / *needle, *needle / ours);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithNeedle(3000, kReads);
    CompareWithNeedle(60000, 2);
    return 0;
}
