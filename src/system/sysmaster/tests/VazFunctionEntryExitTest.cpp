#include "system/sysmaster/VazFunctionEntryExit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/Roots.h"
#include "platform/testing/FileSizeLimit.h"
#include "system/sysmaster/SystemManager.h"

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteLines(const std::filesystem::path& path, int count)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= count; ++i) {
        file << "line " << i << "\r\n";
    }
}

// Each test traces into a log directory of its own; the operating state goes back to 0 after it.
class VazFunctionEntryExitTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        directory_ = platform::WritableRoot() / "trace-test" / test->name();
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        systemManager_.GetLogDirectory(savedDirectory_);
        ASSERT_TRUE(systemManager_.SetLogDirectory(directory_.string().c_str()));
        trace_ = directory_ / VazFunctionEntryExit::FileName;
    }
    void TearDown() override
    {
        systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
        systemManager_.SetLogDirectory(savedDirectory_.c_str());
    }

    CSystemManager systemManager_;
    std::string savedDirectory_;
    std::filesystem::path directory_;
    std::filesystem::path trace_;
};

TEST_F(VazFunctionEntryExitTest, StateZeroTouchesNoFile)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
    {
        VazFunctionEntryExit trace("LoadPlate", 12, 1);
        EXPECT_EQ(trace.GetFunctionText(), "LoadPlate:12");
        EXPECT_EQ(trace.GetLogFilePath(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(trace_));
}

TEST_F(VazFunctionEntryExitTest, EntryAndExitLinesNameTheFunction)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_1);
    {
        VazFunctionEntryExit plain("LoadPlate", 0, 0);
        VazFunctionEntryExit numbered("SaveRun", 12, 0);
        EXPECT_EQ(ReadFile(trace_), "ENTRY POINT - LoadPlate\r\nENTRY POINT - SaveRun:12\r\n");
    }
    EXPECT_EQ(ReadFile(trace_), "ENTRY POINT - LoadPlate\r\nENTRY POINT - SaveRun:12\r\n"
                                "EXIT POINT - SaveRun:12\r\nEXIT POINT - LoadPlate\r\n");
}

TEST_F(VazFunctionEntryExitTest, TheStateIsAskedAgainAtTheExit)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_2);
    {
        VazFunctionEntryExit trace("LoadPlate", 0, 0);
        systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
    }
    EXPECT_EQ(ReadFile(trace_), "ENTRY POINT - LoadPlate\r\n");
}

TEST_F(VazFunctionEntryExitTest, AFileOfMoreThanAHundredAndOneLinesStartsAfresh)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_1);
    WriteLines(trace_, 101);
    {
        VazFunctionEntryExit trace("Kept", 0, 0);
    }
    EXPECT_THAT(ReadFile(trace_), testing::StartsWith("line 1\r\n"));
    EXPECT_THAT(ReadFile(trace_), testing::EndsWith("line 101\r\nENTRY POINT - Kept\r\nEXIT POINT - Kept\r\n"));

    WriteLines(trace_, 102);
    {
        VazFunctionEntryExit trace("Fresh", 0, 0);
    }
    EXPECT_EQ(ReadFile(trace_), "ENTRY POINT - Fresh\r\nEXIT POINT - Fresh\r\n");
}

TEST_F(VazFunctionEntryExitTest, ARestartThatCannotBeWrittenKeepsTheOldTrace)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_1);
    WriteLines(trace_, 102);
    const std::string old = ReadFile(trace_);
    // Files may not grow past 8 bytes: the fresh file's first line does not fit, while the old
    // file is only appended to at the exit, which fails too.
    ASSERT_TRUE(platform::testing_support::RunWithFileSizeLimit(8, [] {
        VazFunctionEntryExit trace("Fresh", 0, 0);
        return true;
    }));
    EXPECT_EQ(ReadFile(trace_), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), {}), 1) << "no temporary file is left";
}

TEST_F(VazFunctionEntryExitTest, WithoutALogDirectoryNothingIsWritten)
{
    systemManager_.SetSystemOperatingState(SYSTEM_OPERATING_STATE_1);
    ASSERT_TRUE(systemManager_.SetLogDirectory(""));
    {
        VazFunctionEntryExit trace("LoadPlate", 0, 1);
        EXPECT_EQ(trace.GetLogFilePath(), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory_));
}

TEST_F(VazFunctionEntryExitTest, LinesAreCountedAfterTheFirst)
{
    EXPECT_EQ(VazFunctionEntryExit::GetNumberOfLines((directory_ / "missing.log").string()), 0u);
    WriteLines(directory_ / "empty.log", 0);
    EXPECT_EQ(VazFunctionEntryExit::GetNumberOfLines((directory_ / "empty.log").string()), 0u);
    WriteLines(directory_ / "one.log", 1);
    EXPECT_EQ(VazFunctionEntryExit::GetNumberOfLines((directory_ / "one.log").string()), 0u);
    WriteLines(directory_ / "five.log", 5);
    EXPECT_EQ(VazFunctionEntryExit::GetNumberOfLines((directory_ / "five.log").string()), 4u);
    EXPECT_EQ(VazFunctionEntryExit::GetNumberOfLines(directory_.string()), 0u); // a folder
}

} // namespace
