// The playback writer program run on a real trace: what it writes reads back through the
// simulator's recorded-data reader as the raw channels another reader (Biopython) finds in the
// same file.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ipc/ChildProcess.h"
#include "run/simulator/SimDataFiles.h"
#include "run/simulator/tests/SimFixture.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";
// A raw four-dye trace of another writer: raw DATA1-4 in the file order "GATC".
constexpr const char* kTraceFile = "/usr/share/EMBOSS/test/data/abiview.abi";

DWORD RunToExit(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(program, arguments);
    if (!child || child->WaitForExit(120000) != WAIT_OBJECT_0) {
        return STILL_ACTIVE;
    }
    DWORD code = STILL_ACTIVE;
    child->GetExitCode(code);
    return code;
}

DWORD RunSimPlayback(const std::vector<std::string>& arguments)
{
    return RunToExit(std::filesystem::path(VAZ_BINARY_DIR) / "bin" / "simplayback", arguments);
}

// The raw channels DATA1 to DATA4 as the peer reader finds them.
std::vector<std::vector<unsigned>> PeerRawChannels(const std::filesystem::path& folder)
{
    const auto output = folder / "peer.txt";
    const std::string script = std::string(VAZ_TESTDATA_DIR) + "/peers/abi_peer.py";
    if (RunToExit(kPython, {script, kTraceFile, output.string()}) != 0) {
        return {};
    }
    std::map<std::string, std::vector<unsigned>> fields;
    std::ifstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream values(line);
        std::string name;
        values >> name;
        for (unsigned value = 0; values >> value;) {
            fields[name].push_back(value);
        }
    }
    return {fields["data1"], fields["data2"], fields["data3"], fields["data4"]};
}

} // namespace

TEST(SimPlaybackToolTest, ATraceComesBackThroughTheRecordedDataReader)
{
    const auto folder = FreshSimulatorFolder();
    const auto channels = PeerRawChannels(folder);
    ASSERT_EQ(channels.size(), 4u);
    ASSERT_FALSE(channels[0].empty()) << "the peer reader could not read " << kTraceFile;
    const std::size_t scans = channels[0].size();

    ASSERT_EQ(RunSimPlayback({"--folder", folder.string(), "--current", "10", "--voltage", "120", "--temperature",
                              "30", kTraceFile}),
              0u);

    CSimDataFiles files(folder);
    ASSERT_TRUE(files.Usable());
    std::size_t scan = 0;
    while (scan < scans) {
        const CSimDataFiles::Packet packet = files.ReadScans();
        ASSERT_TRUE(packet.good) << "scan " << scan;
        ASSERT_EQ(packet.records.size(), CSimDataFiles::kScansPerPacket * kSimCapillaries);
        for (std::size_t i = 0; i < packet.records.size() && scan < scans; ++i) {
            const SimScanRecord& record = packet.records[i];
            const std::size_t capillary = i % kSimCapillaries;
            SCOPED_TRACE("scan " + std::to_string(scan) + ", capillary " + std::to_string(capillary));
            ASSERT_EQ(+record.capillary, capillary);
            EXPECT_EQ(+record.dataKind, 1);
            EXPECT_EQ(+record.capillaryCurrent, 80);
            EXPECT_EQ(+record.voltage, 120);
            EXPECT_EQ(+record.temperature, 30);
            for (std::size_t dye = 0; dye < 4; ++dye) {
                // Only the first capillary has a trace; the others play zeros.
                ASSERT_EQ(+record.dye[dye], capillary == 0 ? channels[dye][scan] : 0u) << "dye " << dye;
            }
            if (capillary + 1 == kSimCapillaries) {
                ++scan;
            }
        }
    }
    EXPECT_FALSE(files.LineError());
}

TEST(SimPlaybackToolTest, BadInputWritesNothing)
{
    const auto folder = FreshSimulatorFolder();
    std::ofstream(folder / "not-a-trace.ab1") << "plain text";
    const std::string notATrace = (folder / "not-a-trace.ab1").string();
    EXPECT_EQ(RunSimPlayback({"--folder", folder.string(), notATrace}), 1u);
    EXPECT_EQ(RunSimPlayback({"--folder", folder.string()}), 2u);
    EXPECT_EQ(RunSimPlayback({"--folder", folder.string(), "--voltage", "256", kTraceFile}), 2u);
    EXPECT_EQ(RunSimPlayback({"--folder", folder.string(), "--speed", "2", kTraceFile}), 2u);
    EXPECT_EQ(RunSimPlayback({"--folder", folder.string(), kTraceFile, kTraceFile, kTraceFile, kTraceFile,
                              kTraceFile, kTraceFile, kTraceFile, kTraceFile, kTraceFile}),
              2u);
    EXPECT_FALSE(std::filesystem::exists(folder / CSimDataFiles::kDyeFileName));
    EXPECT_FALSE(std::filesystem::exists(folder / CSimDataFiles::kCurrentFileName));
}
