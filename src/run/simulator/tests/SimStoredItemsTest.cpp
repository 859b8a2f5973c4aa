#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/AtomicWrite.h"
#include "run/simulator/SimItemModel.h"
#include "run/simulator/tests/SimFixture.h"

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(SimStoredItemsTest, FirstStartCreatesTheFileAndWritesItAtTheEnd)
{
    const auto folder = FreshSimulatorFolder();
    CSimStoredItems stored(folder, false, false, "");
    EXPECT_TRUE(std::filesystem::exists(stored.FilePath()));
    EXPECT_EQ(std::filesystem::file_size(stored.FilePath()), 0u);
    {
        SimulatedInstrument sim(folder);
        EXPECT_EQ(sim.Send("+0094\x08" "2026 12 18 05:30:00"), std::vector<std::uint8_t>{0xA0});
        // A fresh file: the date goes into every date item.
        EXPECT_EQ(sim.Send("\\0091"), BytesOfText("2026 12 18 05:30:00"));
    }
    const std::string bytes = ReadAll(stored.FilePath());
    ASSERT_EQ(bytes.size(), 2048u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("0079\0", 5));
    EXPECT_EQ(bytes.substr(5, 19), "2026 12 18 05:30:00");
    EXPECT_EQ(bytes.substr(38 * 28, 10), std::string("0056\0" "11800", 10));
    EXPECT_EQ(bytes.substr(1178), std::string(2048 - 1178, '\0'));
    // Item 35 went down once: the simulator ran less than an hour.
    EXPECT_EQ(bytes.substr(38 * 26 + 5, 4), std::string("999\0", 4));

    // A second start finds the records: the date packet sets only item 94.
    SimulatedInstrument again(folder);
    again.Send("+0094\x08" "2030 01 01 00:00:00");
    EXPECT_EQ(again.Send("\\0091"), BytesOfText("2026 12 18 05:30:00"));
}

TEST(SimStoredItemsTest, ALaterInitializeReopensTheFileAsFresh)
{
    const auto folder = FreshSimulatorFolder();
    SimulatedInstrument sim(folder);
    sim.Send("+0094\x08" "2026 12 18 05:30:00");
    // UnInitialize saves and closes the file; the next Initialize opens it again on load and
    // takes it as fresh although it now holds records.
    sim.instrument.reset();
    ASSERT_EQ(std::filesystem::file_size(sim.stored.FilePath()), 2048u);
    sim.instrument = std::make_unique<CSimInstrument>(false, false, &sim.stored, sim.debug, folder);
    EXPECT_EQ(sim.Send("\\0091"), BytesOfText("2026 12 18 05:30:00"));
    EXPECT_EQ(sim.Send("+0094\x08" "2030 01 01 00:00:00"), std::vector<std::uint8_t>{0xA0});
    EXPECT_EQ(sim.Send("\\0091"), BytesOfText("2030 01 01 00:00:00"));
    sim.instrument.reset();

    // The object alone: open at construction means not fresh, a load after a save means fresh.
    CSimStoredItems stored(folder, false, false, "");
    EXPECT_FALSE(stored.Load());
    EXPECT_FALSE(stored.Load());
    ASSERT_TRUE(stored.Save());
    EXPECT_TRUE(stored.Load());
    EXPECT_EQ(stored.Get(91), "2030 01 01 00:00:00");
    EXPECT_FALSE(stored.Load());
}

TEST(SimStoredItemsTest, RecordsOutOfOrderAreSkippedAndModelFixUpsApply)
{
    const auto folder = FreshSimulatorFolder();
    CSimStoredItems writer(folder, false, false, "");
    writer.Set(82, "My Gel");
    writer.Set(56, "15000");
    writer.Set(108, "123");
    std::string image = writer.Image();
    image.replace(38 * 3, 4, "0082");
    image.replace(38 * 4 + 5, 6, std::string("Other\0", 6));
    ASSERT_TRUE(platform::WriteFileAtomically(writer.FilePath(), image));

    CSimStoredItems reader(folder, false, false, "");
    EXPECT_FALSE(reader.Load());
    EXPECT_EQ(reader.Get(82), "Other");
    EXPECT_EQ(reader.Get(81), "402216"); // row 3 was skipped; the model sets it anyway
    EXPECT_EQ(reader.Get(56), "11800");
    EXPECT_EQ(reader.Get(108), "11800");
}

TEST(SimStoredItemsTest, MultiInstrumentModeUsesNoFileAndAnswersTheConstructionTime)
{
    const auto folder = FreshSimulatorFolder();
    CSimStoredItems stored(folder, true, true, "2026 12 18 05:00:00");
    EXPECT_FALSE(stored.Load());
    EXPECT_FALSE(std::filesystem::exists(stored.FilePath()));
    EXPECT_EQ(stored.Get(83), "2026 12 18 05:00:00");
    EXPECT_EQ(stored.Get(108), "20000");
}

TEST(SimStoredItemsTest, ProcessKilledWhileWritingLeavesAWholeFile)
{
    const auto folder = FreshSimulatorFolder();
    CSimStoredItems first(folder, false, false, "");
    first.Set(82, "First");
    ASSERT_TRUE(first.Save());
    const std::string before = ReadAll(first.FilePath());

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        CSimStoredItems writer(folder, false, false, "");
        for (int round = 0;; ++round) {
            writer.Set(82, "Second " + std::to_string(round % 2));
            writer.Save();
        }
    }
    usleep(30000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::string after = ReadAll(first.FilePath());
    ASSERT_EQ(after.size(), 2048u);
    CSimStoredItems reader(folder, false, false, "");
    ASSERT_TRUE(reader.LoadFrom(after));
    const std::string gel = reader.Get(82);
    EXPECT_TRUE(gel == "First" || gel == "Second 0" || gel == "Second 1") << gel;
    EXPECT_TRUE(after == before || gel != "First");
}
