#pragma once
// A simulator folder of its own per test, with an optional "debugsim.ini", and the instrument
// built on it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Roots.h"
#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimInstrument.h"
#include "run/simulator/SimStoredItems.h"

inline std::filesystem::path FreshSimulatorFolder()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = platform::WritableRoot() / "simtests" / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteDebugSettings(const std::filesystem::path& folder, const std::string& keys)
{
    std::ofstream(folder / CSimDebugSettings::kFileName) << "[DEBUG_SIMULATOR]\r\n" << keys;
}

struct SimulatedInstrument {
    explicit SimulatedInstrument(const std::filesystem::path& folder, bool largeModel = false)
        : stored(folder, largeModel, false, ""), debug(folder),
          instrument(std::make_unique<CSimInstrument>(largeModel, false, &stored, debug, folder))
    {
    }

    std::vector<std::uint8_t> Send(std::string_view packet)
    {
        return instrument->Process({reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()});
    }
    std::vector<std::uint8_t> Poll() { return Send("R"); }

    CSimStoredItems stored;
    CSimDebugSettings debug;
    std::unique_ptr<CSimInstrument> instrument;
};

inline std::vector<std::uint8_t> BytesOfText(std::string_view text)
{
    return {text.begin(), text.end()};
}
