#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inc/InstrumentPacket.h"
#include "run/simulator/PlaybackWriter.h"
#include "run/simulator/SimDataFiles.h"
#include "run/simulator/SimScanRecord.h"
#include "run/simulator/tests/SimFixture.h"

namespace {

bool DataReady(const std::vector<std::uint8_t>& statusAnswer)
{
    return statusAnswer.size() == 16 && (statusAnswer[1] & 0x02) != 0; // bit 9
}

std::vector<SimScanRecord> Records(const std::vector<std::uint8_t>& answer)
{
    std::vector<SimScanRecord> records(answer.size() / sizeof(SimScanRecord));
    std::memcpy(records.data(), answer.data(), records.size() * sizeof(SimScanRecord));
    return records;
}

// Polls until data is ready (at most `limit` polls); the number of polls taken.
int PollUntilReady(SimulatedInstrument& sim, int limit = 20)
{
    for (int poll = 1; poll <= limit; ++poll) {
        if (DataReady(sim.Poll())) {
            return poll;
        }
    }
    return -1;
}

void WriteLines(const std::filesystem::path& path, const std::string& header, const std::vector<std::string>& lines)
{
    std::ofstream file(path, std::ios::binary);
    file << header << "\r\n";
    for (const auto& line : lines) {
        file << line << "\r\n";
    }
}

std::string DyeLine(int scan, int fields = 32)
{
    std::string line;
    for (int field = 0; field < fields; ++field) {
        line += std::to_string(2 * (1000 * scan + field)) + "\t";
    }
    return line;
}

} // namespace

TEST(SimDataTest, DataReadyCadenceAndTheAnswersToU)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    EXPECT_EQ(sim.Send("U"), std::vector<std::uint8_t>{kNak5EndOfData});
    sim.Send("00072");
    EXPECT_EQ(PollUntilReady(sim), 6);
    const auto packet = sim.Send("U");
    ASSERT_EQ(packet.size(), 1440u);
    const auto records = Records(packet);
    EXPECT_EQ(+records[0].sequence, 0u);
    EXPECT_EQ(+records[79].sequence, 79u);
    EXPECT_EQ(+records[9].capillary, 1);
    EXPECT_EQ(+records[0].dye[0], 4984 * 5 / 100);
    EXPECT_EQ(+records[0].dye[1], 7358 * 5 / 100);
    EXPECT_EQ(+records[8].dye[0], 5224 * 5 / 100); // the next scan moves one entry on
    EXPECT_EQ(+records[0].temperature, 34);
    EXPECT_EQ(sim.Send("U"), std::vector<std::uint8_t>{kNak4NoData});
    EXPECT_EQ(PollUntilReady(sim), 5);
    // Unanswered, bit 9 stays set and the moments go on every 5 ticks.
    EXPECT_EQ(PollUntilReady(sim), 1);

    sim.Send("00073");
    EXPECT_EQ(sim.Send("U"), std::vector<std::uint8_t>{kNak5EndOfData});
    EXPECT_TRUE(sim.instrument->Status().Test(7));
    sim.Poll();
    sim.Poll();
    EXPECT_TRUE(sim.instrument->Status().Test(7));
    sim.Poll();
    EXPECT_FALSE(sim.instrument->Status().Test(7));
}

TEST(SimDataTest, HighVoltageRampsAndSetsTheCurrentOfSyntheticScans)
{
    SimulatedInstrument sim(FreshSimulatorFolder());
    auto& data = sim.instrument->Data();
    data.SetVoltageTarget(10000, 4);
    const long levels[] = {2500, 5000, 7500, 10000};
    const char* voltageItem[] = {"2.50", "2.50", "7.50", "7.50"};
    for (int poll = 0; poll < 4; ++poll) {
        sim.Poll();
        EXPECT_EQ(sim.instrument->Voltage().level, levels[poll]);
        EXPECT_EQ(sim.Send("\\0055"), BytesOfText(voltageItem[poll]));
    }

    data.ResetVoltage();
    data.SetVoltageTarget(1100, 1);
    sim.Send("00072");
    ASSERT_GT(PollUntilReady(sim), 0);
    EXPECT_EQ(sim.instrument->Voltage().current, 11);
    const auto records = Records(sim.Send("U"));
    ASSERT_EQ(records.size(), 80u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(+records[k].capillaryCurrent, k < 3 ? 16 : 8) << k;
        EXPECT_EQ(+records[k].totalCurrent, 11);
        EXPECT_EQ(+records[k].voltage, 11);
    }
}

TEST(SimDataTest, RecordedFilesPlayBackThenFiller)
{
    const auto folder = FreshSimulatorFolder();
    std::vector<std::string> dye;
    std::vector<std::string> current;
    for (int scan = 0; scan < 5; ++scan) {
        dye.push_back(DyeLine(scan, scan == 3 ? 31 : 32));
        current.push_back("12\t12\t12\t12\t12\t12\t12\t12\t80\t35\t");
    }
    WriteLines(folder / CSimDataFiles::kDyeFileName, "dyes", dye);
    WriteLines(folder / CSimDataFiles::kCurrentFileName, "currents", current);

    SimulatedInstrument sim(folder);
    sim.Send("00075");
    sim.instrument->Data().SetDataKind(1);
    ASSERT_GT(PollUntilReady(sim), 0);
    const auto records = Records(sim.Send("U"));
    ASSERT_EQ(records.size(), 80u);
    for (int scan = 0; scan < 10; ++scan) {
        for (int k = 0; k < 8; ++k) {
            const SimScanRecord& record = records[scan * 8 + k];
            SCOPED_TRACE(std::to_string(scan) + "/" + std::to_string(k));
            EXPECT_EQ(+record.sequence, static_cast<std::uint32_t>(scan * 8 + k));
            EXPECT_EQ(+record.capillary, k);
            EXPECT_EQ(+record.dataKind, 1);
            const bool recorded = scan < 5;
            EXPECT_EQ(+record.temperature, recorded ? 35 : 40);
            EXPECT_EQ(+record.capillaryCurrent, recorded ? 96 : 0);
            EXPECT_EQ(+record.totalCurrent, recorded ? 96 : 0);
            EXPECT_EQ(+record.voltage, recorded ? 80 : 0);
            for (int d = 0; d < 4; ++d) {
                const int expected = recorded && scan != 3 ? 1000 * scan + k * 4 + d : 0;
                EXPECT_EQ(+record.dye[d], expected);
            }
        }
    }
    ASSERT_GT(PollUntilReady(sim), 0);
    const auto filler = Records(sim.Send("U"));
    ASSERT_EQ(filler.size(), 80u);
    EXPECT_EQ(+filler[0].sequence, 80u);
    EXPECT_EQ(+filler[0].temperature, 40);
    EXPECT_EQ(+filler[79].dye[3], 0);
}

TEST(SimDataTest, CurrentLinesSetTheVoltageItem)
{
    const auto folder = FreshSimulatorFolder();
    std::vector<std::string> dye(12, DyeLine(1));
    std::vector<std::string> current(12, "12\t12\t12\t12\t12\t12\t12\t12\t80\t35");
    WriteLines(folder / CSimDataFiles::kDyeFileName, "dyes", dye);
    WriteLines(folder / CSimDataFiles::kCurrentFileName, "currents", current);
    SimulatedInstrument sim(folder);
    sim.Send("00075");
    sim.instrument->Data().SetDataKind(1);
    ASSERT_GT(PollUntilReady(sim), 0);
    sim.Send("U");
    EXPECT_EQ(sim.Send("\\0055"), BytesOfText("8.0"));
    EXPECT_EQ(sim.Send("\\0057"), BytesOfText("96"));
}

TEST(SimDataTest, PlaybackLinesAreParsedWithinTheirBounds)
{
    EXPECT_EQ(ParsePlaybackLine("1\t2\t3", 3), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(ParsePlaybackLine("1\t2\t3\t", 3), (std::vector<long>{1, 2, 3}));
    EXPECT_TRUE(ParsePlaybackLine("1\t2", 3).empty());
    EXPECT_TRUE(ParsePlaybackLine("1\tx\t3", 3).empty());
    EXPECT_TRUE(ParsePlaybackLine("1\t\t3", 3).empty());
    EXPECT_TRUE(ParsePlaybackLine("1\t2\t99999999999", 3).empty());
}

TEST(SimDataTest, WrittenTracesComeBackUnchangedInTheDataAnswers)
{
    const auto folder = FreshSimulatorFolder();
    std::vector<PlaybackTrace> traces(3);
    for (std::size_t k = 0; k < traces.size(); ++k) {
        for (std::uint32_t scan = 0; scan < 23 + 4 * k; ++scan) {
            traces[k].scans.push_back({scan * 7 + static_cast<std::uint32_t>(k), 65535 - scan, 1000 * static_cast<std::uint32_t>(k), scan % 3});
        }
    }
    ASSERT_EQ(WritePlaybackFiles(folder, traces, PlaybackConditions{12, 80, 35}), "");
    traces[0].scans.push_back({65536, 0, 0, 0});
    EXPECT_NE(WritePlaybackFiles(folder, traces, {}), "");
    traces[0].scans.pop_back();
    EXPECT_NE(WritePlaybackFiles(folder, std::vector<PlaybackTrace>(9), {}), "");

    SimulatedInstrument sim(folder);
    sim.Send("00075");
    sim.instrument->Data().SetDataKind(1);
    std::vector<SimScanRecord> played;
    for (int packet = 0; packet < 4; ++packet) {
        ASSERT_GT(PollUntilReady(sim), 0);
        const auto records = Records(sim.Send("U"));
        ASSERT_EQ(records.size(), 80u);
        played.insert(played.end(), records.begin(), records.end());
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
        const std::size_t scan = i / 8;
        const std::size_t k = i % 8;
        SCOPED_TRACE(std::to_string(scan) + "/" + std::to_string(k));
        EXPECT_EQ(+played[i].sequence, i);
        EXPECT_EQ(+played[i].capillary, k);
        EXPECT_EQ(+played[i].dataKind, 1);
        for (std::size_t dye = 0; dye < 4; ++dye) {
            const bool has = k < traces.size() && scan < traces[k].scans.size();
            EXPECT_EQ(+played[i].dye[dye], has ? traces[k].scans[scan][dye] : 0u);
        }
        // Past the longest trace (31 scans) come filler scans.
        EXPECT_EQ(+played[i].temperature, scan < 31 ? 35 : 40);
    }
}

TEST(SimDataTest, MultiInstrumentModePlaysPreloadedScansWithoutTheFiles)
{
    const auto folder = FreshSimulatorFolder();
    std::vector<PlaybackTrace> traces(1);
    for (std::uint32_t scan = 0; scan < 12; ++scan) {
        traces[0].scans.push_back({scan + 1, 2, 3, 4});
    }
    ASSERT_EQ(WritePlaybackFiles(folder, traces, {}), "");
    CSimDataFiles files(folder);
    files.Preload();
    ASSERT_TRUE(files.Preloaded());
    std::filesystem::remove(folder / CSimDataFiles::kDyeFileName);
    std::filesystem::remove(folder / CSimDataFiles::kCurrentFileName);

    const auto first = files.ReadScans();
    EXPECT_EQ(+first.records[8].dye[0], 2);
    const auto second = files.ReadScans();
    EXPECT_EQ(+second.records[8].dye[0], 12); // scan 11
    EXPECT_EQ(+second.records[16].dye[0], 0); // past the recorded scans
    for (std::size_t packet = 2; packet < CSimDataFiles::kPreloadScans / 10; ++packet) {
        files.ReadScans();
    }
    const auto filler = files.ReadScans();
    EXPECT_EQ(+filler.records[0].sequence, 0u);
    EXPECT_EQ(+filler.records[7].capillary, 7);
    EXPECT_EQ(+filler.records[7].temperature, 40);
    EXPECT_EQ(+filler.records[7].dataKind, 1);
    files.Rewind();
    EXPECT_EQ(files.ReadScans().records[0].dye[0], 1);
}
