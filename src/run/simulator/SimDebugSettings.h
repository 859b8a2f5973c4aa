#pragma once
// The fault-injection settings "debugsim.ini" (section "DEBUG_SIMULATOR") in the simulator's
// folder: countdowns in ticks for simulated faults, the duration table and the plate barcodes.
// A missing file or key gives the default, which switches the fault off.
#include <array>
#include <filesystem>
#include <string>

class CSimDebugSettings {
public:
    static constexpr int kFirstItem = 1000;
    static constexpr int kLastItem = 1012;
    static constexpr const char* kFileName = "debugsim.ini";

    explicit CSimDebugSettings(std::filesystem::path folder);

    // Items 1000 to 1012.
    void ReadAll();
    // Items 1011 and 1012 only.
    void ReadBarcodes();

    bool Has(int item) const { return item >= kFirstItem && item <= kLastItem; }
    const std::string& Text(int item) const { return values_[item - kFirstItem]; }
    long Value(int item) const;

private:
    void Read(int item);

    std::filesystem::path folder_;
    std::array<std::string, kLastItem - kFirstItem + 1> values_;
};
