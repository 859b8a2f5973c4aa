// fragsim's ABIF files read back identically through the trace reader, the tag-level reader and
// Biopython.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "platform/base/TempFile.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/testing/PeerRequirement.h"
#include "system/toolbelt/traces/Abi.h"
#include "system/toolbelt/traces/AbifDirectory.h"
#include "fragsim/AbifOutput.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// The peer's "dataN v v v ..." lines.
std::map<int, std::vector<unsigned>> BiopythonData(const std::string& file, const std::string& output)
{
    std::map<int, std::vector<unsigned>> data;
    const std::string script = std::string(VAZ_TESTDATA_DIR) + "/peers/abi_peer.py";
    std::optional<platform::ChildProcess> child = platform::Spawn(kPython, {script, file, output});
    if (!child || child->WaitForExit(120000) != 0)
        return data;
    std::ifstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("data", 0) != 0)
            continue;
        std::istringstream fields(line.substr(4));
        int number = 0;
        fields >> number;
        std::vector<unsigned>& values = data[number];
        unsigned value = 0;
        while (fields >> value)
            values.push_back(value);
    }
    return data;
}

TEST(AbifOutputTest, ThreeReadersGiveTheModelsClippedChannels)
{
    fragsim::Model model = fragsim::Preset("hostile", 21, 3000);
    const fragsim::Run run = fragsim::Simulate(model);
    platform::TempFolder folder("fragsim-abif-");
    const std::string path = folder.PathOf("run.fsa");
    ASSERT_EQ(fragsim::WriteAbif(run, path), 1);

    std::vector<std::vector<unsigned>> expected(8);
    for (std::size_t t = 0; t < run.data[0].size(); ++t) {
        for (std::size_t c = 0; c < 4; ++c)
            expected[c].push_back(fragsim::AbifValue(run.data[c][t]));
        expected[4].push_back(fragsim::AbifValue(run.voltage[t]));
        expected[5].push_back(fragsim::AbifValue(run.current[t] * 100.0));
        expected[6].push_back(fragsim::AbifValue(run.power[t]));
        expected[7].push_back(fragsim::AbifValue(run.temperature[t] * 10.0));
    }
    // The clipped peak of the hostile run reaches the top of the file's range.
    EXPECT_EQ(*std::max_element(expected[1].begin(), expected[1].end()), 65535u);

    CAbi abi;
    ASSERT_EQ(abi.Read(path), 1);
    EXPECT_EQ(abi.IsFragmentFile(), 1);
    ASSERT_EQ(abi.GetRawDataCount(), 3000);
    ASSERT_EQ(abi.GetVcptCount(), 3000);
    for (int t = 0; t < 3000; ++t) {
        WORD v[4], w[4];
        abi.GetRawData(t, v[0], v[1], v[2], v[3]);
        abi.GetVcptData(t, w[0], w[1], w[2], w[3]);
        for (std::size_t k = 0; k < 4; ++k) {
            ASSERT_EQ(v[k], expected[k][static_cast<std::size_t>(t)]) << "DATA " << k + 1 << " scan " << t;
            ASSERT_EQ(w[k], expected[4 + k][static_cast<std::size_t>(t)]) << "DATA " << k + 5 << " scan " << t;
        }
    }

    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const AbifDirectory directory(bytes);
    for (int number = 1; number <= 8; ++number) {
        std::vector<unsigned> tagged;
        for (std::int16_t value : directory.Shorts("DATA", number))
            tagged.push_back(static_cast<std::uint16_t>(value));
        EXPECT_EQ(tagged, expected[static_cast<std::size_t>(number - 1)]) << "DATA " << number;
    }

    SKIP_OR_FAIL_WITHOUT(std::filesystem::exists(kPython), std::string("Biopython is missing for ") + kPython);
    const std::map<int, std::vector<unsigned>> peer = BiopythonData(path, folder.PathOf("peer.txt"));
    ASSERT_FALSE(peer.empty()) << "Biopython could not read " << path;
    for (int number = 1; number <= 8; ++number)
        EXPECT_EQ(peer.at(number), expected[static_cast<std::size_t>(number - 1)]) << "DATA " << number;
}

TEST(AbifOutputTest, ValuesAreClippedToSixteenBits)
{
    EXPECT_EQ(fragsim::AbifValue(-3.0), 0u);
    EXPECT_EQ(fragsim::AbifValue(131070.0), 65535u);
    EXPECT_EQ(fragsim::AbifValue(500.4), 500u);
    EXPECT_EQ(fragsim::AbifValue(500.5), 501u);
    const fragsim::Run five = fragsim::Simulate(fragsim::Preset("five-dye", 1, 500));
    EXPECT_EQ(fragsim::WriteAbif(five, "/nonexistent/five.fsa"), 0);
}

} // namespace
