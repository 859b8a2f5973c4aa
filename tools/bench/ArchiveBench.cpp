// Archive throughput into and out of a memory file, for the two shapes stored objects have:
// runs of numbers (trace points, calibration tables) and runs of short strings (names, ids).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

using platform::Archive;
using platform::MemFile;

constexpr int NumberCount = 256 * 1024;
constexpr int StringCount = 64 * 1024;

// Each record: a 32-bit, a 16-bit and a double, as in a typed peak table.
void WriteNumbers(Archive& archive)
{
    for (int index = 0; index < NumberCount; ++index) {
        archive << static_cast<LONG>(index) << static_cast<WORD>(index & 0xFFFF) << index * 0.5;
    }
}

std::vector<std::string> MakeNames()
{
    std::vector<std::string> names;
    names.reserve(StringCount);
    for (int index = 0; index < StringCount; ++index) {
        // Mostly short names, now and then one past 255 bytes (the three-byte prefix).
        names.push_back(index % 100 == 0 ? std::string(300, 'n') : "Sample_" + std::to_string(index) + ".A1");
    }
    return names;
}

std::vector<BYTE> Store(void (*write)(Archive&, const std::vector<std::string>&), const std::vector<std::string>& names)
{
    MemFile file;
    Archive archive(file, Archive::store);
    write(archive, names);
    archive.Close();
    return file.Detach();
}

void WriteNames(Archive& archive, const std::vector<std::string>& names)
{
    archive.WriteCount(static_cast<DWORD>(names.size()));
    for (const std::string& name : names) {
        archive << name;
    }
}

void StoreNumbers(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        MemFile file;
        Archive archive(file, Archive::store);
        WriteNumbers(archive);
        archive.Close();
        bytes = static_cast<std::size_t>(file.GetLength());
        benchmark::DoNotOptimize(file.GetData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(StoreNumbers);

void LoadNumbers(benchmark::State& state)
{
    MemFile source;
    {
        Archive archive(source, Archive::store);
        WriteNumbers(archive);
    }
    const std::vector<BYTE> bytes = source.Detach();
    for (auto _ : state) {
        MemFile file;
        file.AttachReadOnly(bytes.data(), bytes.size());
        Archive archive(file, Archive::load);
        LONG sum = 0;
        for (int index = 0; index < NumberCount; ++index) {
            LONG number = 0;
            WORD word = 0;
            double real = 0;
            archive >> number >> word >> real;
            sum += number + word + static_cast<LONG>(real);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadNumbers);

void StoreStrings(benchmark::State& state)
{
    const std::vector<std::string> names = MakeNames();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<BYTE> stored = Store(WriteNames, names);
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(StoreStrings);

void LoadStrings(benchmark::State& state)
{
    const std::vector<BYTE> bytes = Store(WriteNames, MakeNames());
    for (auto _ : state) {
        MemFile file;
        file.AttachReadOnly(bytes.data(), bytes.size());
        Archive archive(file, Archive::load);
        const DWORD count = archive.ReadCount();
        std::string name;
        std::size_t total = 0;
        for (DWORD index = 0; index < count; ++index) {
            archive >> name;
            total += name.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * StringCount);
}
BENCHMARK(LoadStrings);

} // namespace
