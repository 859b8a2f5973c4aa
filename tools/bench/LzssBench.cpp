// LZSS throughput on raw-data-like blocks: four interleaved 16-bit dye channels of smooth
// peaks over a drifting baseline, with a little noise, as the sample-data store compresses them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "system/toolbelt/traces/LzssCompressor.h"

namespace {

constexpr std::size_t kBlockBytes = 5 * 1024 * 1024;

std::vector<BYTE> MakeRawTraces() {
    constexpr int kDyes = 4;
    const std::size_t scans = kBlockBytes / (kDyes * 2);
    std::mt19937 generator(2024);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<BYTE> bytes;
    bytes.reserve(kBlockBytes);
    for (std::size_t scan = 0; scan < scans; ++scan) {
        for (int dye = 0; dye < kDyes; ++dye) {
            const double baseline = 400.0 + 150.0 * std::sin(static_cast<double>(scan) / 9000.0 + dye);
            // A peak every 12 scans or so, each dye taking its turn.
            const double phase = std::fmod(static_cast<double>(scan) + dye * 3.0, 12.0) - 6.0;
            const double peak = 1800.0 * std::exp(-phase * phase / 4.0);
            const int value = static_cast<int>(baseline + peak + noise(generator));
            const auto sample = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
            bytes.push_back(static_cast<BYTE>(sample & 0xFF));
            bytes.push_back(static_cast<BYTE>(sample >> 8));
        }
    }
    return bytes;
}

const std::vector<BYTE>& RawTraces() {
    static const std::vector<BYTE> traces = MakeRawTraces();
    return traces;
}

void BM_LzssCompress(benchmark::State& state) {
    const std::vector<BYTE>& input = RawTraces();
    CLZSS_Compressor compressor;
    DWORD compressedLength = 0;
    for (auto _ : state) {
        BYTE* output = nullptr;
        compressor.CompressBlock(output, compressedLength, input.data(), static_cast<DWORD>(input.size()));
        benchmark::DoNotOptimize(output);
        std::free(output);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
    state.counters["ratio"] = static_cast<double>(compressedLength) / static_cast<double>(input.size());
}
BENCHMARK(BM_LzssCompress)->Unit(benchmark::kMillisecond);

void BM_LzssExpand(benchmark::State& state) {
    const std::vector<BYTE>& original = RawTraces();
    CLZSS_Compressor compressor;
    BYTE* compressed = nullptr;
    DWORD compressedLength = 0;
    compressor.CompressBlock(compressed, compressedLength, original.data(), static_cast<DWORD>(original.size()));
    for (auto _ : state) {
        BYTE* output = nullptr;
        DWORD outputLength = 0;
        compressor.DecompressBlock(output, outputLength, compressed, compressedLength);
        benchmark::DoNotOptimize(output);
        std::free(output);
    }
    std::free(compressed);
    // Measured in bytes produced, so both directions compare on the raw size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(original.size()));
}
BENCHMARK(BM_LzssExpand)->Unit(benchmark::kMillisecond);

}  // namespace
