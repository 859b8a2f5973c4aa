// Trace file throughput: whole files read and written per second and the bytes they carry, for a
// sequencing file of the size a capillary run exports (about 16,000 raw scans, 12,000 analysed
// points and 800 bases).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "system/toolbelt/traces/Abi.h"
#include "system/toolbelt/traces/Scf.h"

namespace {

constexpr int kRawScans = 16000;
constexpr int kAnalysedPoints = 12000;
constexpr int kBases = 800;

std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))).string();
}

WORD Trace(int scan, int dye)
{
    const double phase = std::fmod(scan + dye * 3.0, 12.0) - 6.0;
    return static_cast<WORD>(300.0 + 1500.0 * std::exp(-phase * phase / 4.0));
}

void FillAbiSequencingFile(CAbi& abi)
{
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    abi.SetTraceOrder("ACGT");
    abi.SetSampleName("bench sample");
    abi.SetMachineName("bench instrument");
    abi.InitRawDataSizeAndArray(kRawScans);
    abi.InitSampleSizeAndArray(kAnalysedPoints);
    abi.InitVcptDataSizeAndArray(kRawScans / 14);
    abi.InitBaseSizeAndArray(kBases);
    for (int scan = 0; scan < kRawScans; ++scan)
        abi.SetRawData(scan, Trace(scan, 0), Trace(scan, 1), Trace(scan, 2), Trace(scan, 3));
    for (int point = 0; point < kAnalysedPoints; ++point)
        abi.SetSample(point, Trace(point, 3), Trace(point, 2), Trace(point, 1), Trace(point, 0));
    for (int base = 0; base < kBases; ++base)
        abi.SetBase(base, static_cast<WORD>(base * 15), "ACGT"[base % 4]);
}

void ReportFiles(benchmark::State& state, const std::string& path)
{
    state.SetItemsProcessed(state.iterations()); // items per second: files per second
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_AbiWrite(benchmark::State& state)
{
    CAbi abi;
    FillAbiSequencingFile(abi);
    const std::string path = BenchPath("vaz-bench-write.ab1");
    for (auto _ : state) {
        if (!abi.Write(path))
            state.SkipWithError("writing the ABI file failed");
    }
    ReportFiles(state, path);
    std::filesystem::remove(path);
}
// Wall-clock rates: a write ends with flushing the file to disk, which takes little CPU time.
BENCHMARK(BM_AbiWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The file the reading benchmarks read; false (and the benchmark marked) when it cannot be written.
bool WriteAbiBenchFile(benchmark::State& state, const std::string& path)
{
    CAbi abi;
    FillAbiSequencingFile(abi);
    if (abi.Write(path))
        return true;
    state.SkipWithError("writing the ABI file failed");
    return false;
}

void BM_AbiRead(benchmark::State& state)
{
    const std::string path = BenchPath("vaz-bench-read.ab1");
    if (!WriteAbiBenchFile(state, path))
        return;
    for (auto _ : state) {
        CAbi abi;
        if (!abi.Read(path))
            state.SkipWithError("reading the ABI file failed");
        benchmark::DoNotOptimize(abi.GetSampleCount());
    }
    ReportFiles(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_AbiRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AbiFileStats(benchmark::State& state)
{
    const std::string path = BenchPath("vaz-bench-stats.ab1");
    if (!WriteAbiBenchFile(state, path))
        return;
    for (auto _ : state) {
        CAbi abi;
        unsigned analysed = 0, raw = 0;
        if (!abi.GetFileStats(path, analysed, raw))
            state.SkipWithError("reading the ABI directory failed");
        benchmark::DoNotOptimize(analysed);
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove(path);
}
BENCHMARK(BM_AbiFileStats)->Unit(benchmark::kMicrosecond)->UseRealTime();

// SCF: the same run as a sequencing export writes it, in version 2.10 (argument 210) or 3.00 (300,
// channel after channel with second differences), with the private raw-data section.
void FillScfFile(CScf& scf, int version)
{
    if (version == 210)
        scf.SetVersion210();
    else
        scf.SetVersion300();
    scf.InitBaseSizeAndArray(kBases);
    for (int base = 0; base < kBases; ++base)
        scf.SetBase(base, static_cast<unsigned>(base * 15), 40, 3, 2, 1, "ACGT"[base % 4]);
    scf.InitSampleSizeAndArray(kAnalysedPoints, 1, 1);
    for (int point = 0; point < kAnalysedPoints; ++point)
        scf.SetSample(point, Trace(point, 3), Trace(point, 2), Trace(point, 1), Trace(point, 0));
    scf.InitRawDataSizeAndArray(kRawScans, 4, 2);
    for (int scan = 0; scan < kRawScans; ++scan)
        scf.SetRawData(scan, Trace(scan, 0), Trace(scan, 1), Trace(scan, 2), Trace(scan, 3));
    scf.AddComment("NAME=bench sample");
    scf.SetBarcode("bench barcode");
}

void BM_ScfWrite(benchmark::State& state)
{
    CScf scf;
    FillScfFile(scf, static_cast<int>(state.range(0)));
    const std::string path = BenchPath("vaz-bench-write.scf");
    for (auto _ : state) {
        if (!scf.Write(path))
            state.SkipWithError("writing the SCF file failed");
    }
    ReportFiles(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScfWrite)->Arg(210)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_ScfRead(benchmark::State& state)
{
    const std::string path = BenchPath("vaz-bench-read.scf");
    {
        CScf scf;
        FillScfFile(scf, static_cast<int>(state.range(0)));
        if (!scf.Write(path)) {
            state.SkipWithError("writing the SCF file failed");
            return;
        }
    }
    for (auto _ : state) {
        CScf scf;
        if (!scf.Read(path))
            state.SkipWithError("reading the SCF file failed");
        benchmark::DoNotOptimize(scf.GetSampleSize());
    }
    ReportFiles(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScfRead)->Arg(210)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

